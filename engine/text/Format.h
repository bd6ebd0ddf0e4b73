#pragma once
// The game's format strings: "{0}" is the first argument, "{1}" the second, each with an optional
// ",width" (padding with spaces; negative pads on the right) and ":specifier":
//   numbers:  F0..F99 fixed point, Dn zero-padded integer, N0 an integer grouped by three with ',', a custom
//   pattern such as "0.0" (NumberFormat.h);
//             none: integers as plain digits, floats and doubles in their shortest round-trip form;
//   DateTime: O round-trip ISO 8601, any other specifier a custom date pattern ("HH:mm"), none the
//             culture's general form;
//   text:     as is; bool: "True" / "False".
// All numbers and dates use the current culture. "{{" and "}}" are literal braces. A placeholder that cannot
// be filled (unclosed, bad index, index past the arguments, a specifier the argument cannot take) stays as
// written.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "engine/text/DateFormat.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/DateTime.h"

namespace engine {

// One argument of Format. It may refer to the caller's text, so it lives only for the call it is made for.
class FormatArg {
public:
    FormatArg(bool v) : value(v) {}
    FormatArg(char v) : value(v) {}
    template <std::signed_integral T>
    requires(!std::same_as<T, char>) FormatArg(T v) : value(static_cast<int64_t>(v)) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : value(static_cast<uint64_t>(v)) {}
    FormatArg(float v) : value(v) {}
    FormatArg(double v) : value(v) {}
    FormatArg(const char* text) : value(std::string_view(text == nullptr ? "" : text)) {}
    FormatArg(std::string_view text) : value(text) {}
    FormatArg(const std::string& text) : value(std::string_view(text)) {}
    FormatArg(const DateTime& time) : value(time) {}

    // False when the specifier does not apply to this kind of argument (such as "D2" for a double).
    bool Append(std::string& out, std::string_view specifier) const;

private:
    std::variant<bool, char, int64_t, uint64_t, float, double, std::string_view, DateTime> value;
};

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);

} // namespace engine
