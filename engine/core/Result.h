#pragma once
// The answer to "is this input good?": the value read from it, or one line saying why it is not.
// Everything that reads data from outside the code (a command line, a file, a script, a setting)
// answers this way; a mistake in the calling code is a ProgrammerError instead.
//
//     Result<Mode> ParseMode(std::string_view word) {
//         if (word == "ok") return Mode::Ok;
//         return Fail("unknown mode \"" + std::string(word) + "\"");
//     }
//     auto mode = ParseMode(text);
//     if (!mode) return Fail("--ads: " + mode.Error());
//     Use(*mode);
//
// (std::expected says the same, but the library of the clang that builds the fuzzers lacks it.)
#include <optional>
#include <string>
#include <utility>

#include "engine/core/ProgrammerError.h"

namespace engine {

// Why an input is bad; converts to a failed Result of any type.
struct Failure {
    std::string why;
};

inline Failure Fail(std::string why) {
    return Failure{std::move(why)};
}

template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.why)) {}

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }

    // Reading the value of a failed result is a mistake in the caller.
    T& Value() & { return Checked(); }
    const T& Value() const& { return const_cast<Result*>(this)->Checked(); }
    T&& Value() && { return std::move(Checked()); }
    T& operator*() & { return Checked(); }
    const T& operator*() const& { return Value(); }
    T* operator->() { return &Checked(); }
    const T* operator->() const { return &Value(); }

    T ValueOr(T fallback) const& { return value_ ? *value_ : std::move(fallback); }

    // Empty when Ok.
    const std::string& Error() const { return error_; }

private:
    T& Checked() {
        if (!value_) FatalProgrammerError("read the value of a failed Result: " + error_);
        return *value_;
    }

    std::optional<T> value_;
    std::string error_;
};

// A check or an action that has no value to hand back: success, or why not.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), error_(std::move(failure.why)) {}

    bool Ok() const { return !failed_; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return error_; }

private:
    bool failed_ = false;
    std::string error_;
};

} // namespace engine
