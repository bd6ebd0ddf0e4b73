#pragma once
// Mistakes in the calling code rather than in data or input: a static lookup with no world, a dead
// handle dereferenced, a component added to a destroyed object. Each names itself and the place it was
// found (the caller's file and line where one is known, and the call stack in debug builds).
//
// Debug and sanitizer builds stop at once, so the mistake is seen where it is made. Release builds log
// it and return wherever the caller can go on safely; where it cannot (there is no object to hand back),
// FatalProgrammerError logs and stops in every build instead of running into undefined behaviour.
#include <source_location>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// True in debug and sanitizer builds.
bool ProgrammerErrorsStop();

void ProgrammerError(std::string_view what, std::source_location where = std::source_location::current());
[[noreturn]] void FatalProgrammerError(std::string_view what,
                                       std::source_location where = std::source_location::current());

// The readable name of a type, for the messages ("game::PayApp", not a mangled name).
std::string TypeName(const std::type_info& type);

} // namespace engine
