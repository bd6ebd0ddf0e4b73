/*
 * Builds one line of text from a message and the caller's place, then either prints it with a call
 * stack and aborts, or only logs it and returns. The build type decides for ProgrammerError;
 * FatalProgrammerError stops in all of them.
 */
#include "engine/core/ProgrammerError.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>

#include "engine/io/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define FLATCAST_SANITIZED 1
#else
#include <execinfo.h>
#include <unistd.h>
#define FLATCAST_SANITIZED 0
#endif

namespace engine {

namespace {

std::string Describe(std::string_view what, const SourcePlace& where) {
    std::string text = "Programmer error: ";
    text += what;
    text += " (at ";
    text += where.file_name();
    text += ':';
    text += std::to_string(where.line());
    text += " in ";
    text += where.function_name();
    text += ')';
    return text;
}

[[noreturn]] void Stop(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
#if FLATCAST_SANITIZED
    __sanitizer_print_stack_trace();
#else
    // backtrace_symbols_fd writes straight to the descriptor without allocating the strings, so it
    // suits a process about to abort. Stacks deeper than 64 frames are cut there.
    void* frames[64];
    const int count = backtrace(frames, 64);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
#endif
    std::fflush(stderr);
    std::abort();
}

} // namespace

bool ProgrammerErrorsStop() {
#if !defined(NDEBUG) || FLATCAST_SANITIZED
    return true;
#else
    return false;
#endif
}

void ProgrammerError(std::string_view what, SourcePlace where) {
    const std::string text = Describe(what, where);
    if (ProgrammerErrorsStop()) Stop(text);
    Log::Error("[Core] " + text);
}

void FatalProgrammerError(std::string_view what, SourcePlace where) {
    const std::string text = Describe(what, where);
    // Logged first because Stop writes only to stderr and does not return.
    Log::Error("[Core] " + text);
    Stop(text);
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler hands back malloc'ed memory, hence the std::free deleter; if it fails, the raw
    // type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

} // namespace engine
