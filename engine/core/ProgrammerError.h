#pragma once
// Mistakes in the calling code rather than in data or input: a static lookup with no world, a dead
// handle dereferenced, a component added to a destroyed object. Each names itself and the place it was
// found (the caller's file and line where one is known, and the call stack in debug builds).
//
// Debug and sanitizer builds stop at once, so the mistake is seen where it is made. Release builds log
// it and return wherever the caller can go on safely; where it cannot (there is no object to hand back),
// FatalProgrammerError logs and stops in every build instead of running into undefined behaviour.
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// The caller's file, line and function, taken where a default argument is evaluated. The compilers'
// builtins rather than std::source_location, which the clang of the fuzz build does not have.
struct SourcePlace {
    const char* file = "";
    unsigned lineNumber = 0;
    const char* function = "";

    static constexpr SourcePlace current(const char* file = __builtin_FILE(),
                                         unsigned line = __builtin_LINE(),
                                         const char* function = __builtin_FUNCTION()) {
        return {file, line, function};
    }
    constexpr const char* file_name() const { return file; }
    constexpr unsigned line() const { return lineNumber; }
    constexpr const char* function_name() const { return function; }
};

// True in debug and sanitizer builds.
bool ProgrammerErrorsStop();

void ProgrammerError(std::string_view what, SourcePlace where = SourcePlace::current());
[[noreturn]] void FatalProgrammerError(std::string_view what, SourcePlace where = SourcePlace::current());

// The readable name of a type, for the messages ("PayApp", "engine::Label", not a mangled name).
std::string TypeName(const std::type_info& type);

} // namespace engine
