/*
 * Expands format strings by scanning the pattern once and copying everything that is not a
 * placeholder. The text between a '{' and the next '}' is parsed into an index, a width and a
 * specifier, and the chosen argument then writes itself through a visitor over its stored type.
 * Integers, floating-point numbers and dates each have a helper that picks the matching formatter
 * for the specifier. Failure travels back as false or nullopt, and the scan then keeps the brace
 * as ordinary text, so a bad pattern raises no error.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "engine/text/Unicode.h"

namespace engine {
namespace {

// The digit limits keep ReadNumber far from overflow and let the width fit an int. A digit past
// the limit stays unread, and ParsePlaceholder then rejects the whole item.
constexpr size_t MaxIndexDigits = 6;
constexpr size_t MaxWidthDigits = 4;
constexpr int DefaultFixedDecimals = 2;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A standard numeric specifier: one letter and an optional precision of up to two digits ("F2", "D", "R").
struct StandardSpecifier {
    char letter = 0;    // upper case
    int precision = -1; // -1 when not given
};

// Returns nullopt for anything not shaped like a letter plus digits, which sends "0.0" on to the
// custom pattern check. The size limit caps the precision at 99.
std::optional<StandardSpecifier> ParseStandardSpecifier(std::string_view specifier) {
    if (specifier.empty() || specifier.size() > 3) return std::nullopt;
    const char letter = specifier[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
    StandardSpecifier parsed;
    // Clearing bit 0x20 turns an ASCII lower-case letter into upper case, so "f2" and "F2" act
    // alike.
    parsed.letter = static_cast<char>(letter & ~0x20);
    for (const char c : specifier.substr(1)) {
        if (!IsDigit(c)) return std::nullopt;
        // The first digit replaces the -1 marker and later ones shift it: "D12" goes -1, 1, 12.
        // "F0" therefore stays distinct from "F".
        parsed.precision = (parsed.precision < 0 ? 0 : parsed.precision * 10) + (c - '0');
    }
    return parsed;
}

int FixedDecimals(const StandardSpecifier& specifier) {
    return specifier.precision < 0 ? DefaultFixedDecimals : specifier.precision;
}

template <typename Integer> bool AppendInteger(std::string& out, Integer value, std::string_view specifier) {
    if (specifier.empty()) {
        out += std::is_signed_v<Integer> ? FormatInteger(static_cast<int64_t>(value))
                                         : FormatUnsigned(static_cast<uint64_t>(value));
        return true;
    }
    if (const auto standard = ParseStandardSpecifier(specifier)) {
        if (standard->letter == 'D') {
            // Both "D" (-1) and "D0" ask for at least one digit.
            const int digits = std::max(standard->precision, 1);
            out += std::is_signed_v<Integer> ? FormatInteger(static_cast<int64_t>(value), digits)
                                             : FormatUnsigned(static_cast<uint64_t>(value), digits);
            return true;
        }
        // FormatGrouped takes an int64_t, so larger unsigned values are refused here, as are "N"
        // and "N2".
        if (standard->letter == 'N' && standard->precision == 0 &&
            (std::is_signed_v<Integer> || static_cast<uint64_t>(value) <= INT64_MAX)) {
            out += FormatGrouped(static_cast<int64_t>(value));
            return true;
        }
        if (standard->letter == 'F') {
            // An unsigned value above INT64_MAX would turn negative in the int64_t overload, so it
            // goes through double instead.
            const bool fitsSigned = std::is_signed_v<Integer> || static_cast<uint64_t>(value) <= INT64_MAX;
            out += fitsSigned ? FormatFixed(static_cast<int64_t>(value), FixedDecimals(*standard))
                              : FormatFixed(static_cast<double>(value), FixedDecimals(*standard));
            return true;
        }
        // Final for every other letter: a custom pattern holds only '0', '#' and '.', so it could
        // not match either.
        return false;
    }
    if (!IsCustomNumberPattern(specifier)) return false;
    const bool fitsSigned = std::is_signed_v<Integer> || static_cast<uint64_t>(value) <= INT64_MAX;
    out += fitsSigned ? FormatCustom(static_cast<int64_t>(value), specifier)
                      : FormatCustom(static_cast<double>(value), specifier);
    return true;
}

// The value keeps its own type on the way to FormatShortest and FormatCustom, because their float
// overloads work with fewer digits. Widened to double, 0.1f would print as 0.10000000149011612.
template <typename Float> bool AppendFloat(std::string& out, Float value, std::string_view specifier) {
    if (specifier.empty()) {
        out += FormatShortest(value);
        return true;
    }
    if (const auto standard = ParseStandardSpecifier(specifier)) {
        if (standard->letter == 'F') {
            out += FormatFixed(static_cast<double>(value), FixedDecimals(*standard));
            return true;
        }
        if ((standard->letter == 'R' || standard->letter == 'G') && standard->precision < 0) {
            out += FormatShortest(value);
            return true;
        }
        return false;
    }
    if (!IsCustomNumberPattern(specifier)) return false;
    out += FormatCustom(value, specifier);
    return true;
}

// Does not refuse any specifier: whatever is not empty or "O" is handed to FormatDate as a
// pattern.
bool AppendDate(std::string& out, const DateTime& time, std::string_view specifier) {
    if (specifier.empty())
        out += FormatGeneralDate(time);
    else if (specifier == "O" || specifier == "o")
        out += FormatRoundTrip(time);
    else
        out += FormatDate(time, specifier);
    return true;
}

// The inside of a placeholder: index[,width][:specifier].
struct Placeholder {
    size_t index = 0;
    int width = 0;
    std::string_view specifier;
};

// Moves i past the digits it reads. Without a digit at i it returns nullopt and leaves i where it
// was.
std::optional<size_t> ReadNumber(std::string_view text, size_t& i, size_t maxDigits) {
    const size_t start = i;
    size_t number = 0;
    while (i < text.size() && IsDigit(text[i]) && i - start < maxDigits)
        number = number * 10 + (text[i++] - '0');
    if (i == start) return std::nullopt;
    return number;
}

void SkipSpaces(std::string_view text, size_t& i) {
    while (i < text.size() && text[i] == ' ')
        ++i;
}

// Reads left to right, so "0,-8:F1" gives index 0, width -8 and specifier "F1". Spaces are
// accepted after the index and around the width, but not before the index.
std::optional<Placeholder> ParsePlaceholder(std::string_view item) {
    Placeholder parsed;
    size_t i = 0;
    const auto index = ReadNumber(item, i, MaxIndexDigits);
    if (!index) return std::nullopt;
    parsed.index = *index;
    SkipSpaces(item, i);
    if (i < item.size() && item[i] == ',') {
        ++i;
        SkipSpaces(item, i);
        const bool leftAligned = i < item.size() && item[i] == '-';
        if (leftAligned) ++i;
        const auto width = ReadNumber(item, i, MaxWidthDigits);
        if (!width) return std::nullopt;
        parsed.width = leftAligned ? -static_cast<int>(*width) : static_cast<int>(*width);
        SkipSpaces(item, i);
    }
    if (i < item.size() && item[i] == ':') {
        // Takes all the rest, further colons included, so "0:HH:mm" yields "HH:mm". The view
        // points into the caller's pattern.
        parsed.specifier = item.substr(i + 1);
        i = item.size();
    }
    if (i != item.size()) return std::nullopt;
    return parsed;
}

// Measures with CodePointCount instead of the byte size, and leaves text that already fills the
// width uncut.
void Pad(std::string& text, int width) {
    const size_t wanted = static_cast<size_t>(width < 0 ? -width : width);
    const size_t length = CodePointCount(text);
    if (length >= wanted) return;
    if (width < 0)
        text.append(wanted - length, ' ');
    else
        text.insert(0, wanted - length, ' ');
}

std::optional<std::string> FillPlaceholder(std::string_view item, std::initializer_list<FormatArg> args) {
    const std::optional<Placeholder> placeholder = ParsePlaceholder(item);
    // The index must be checked first, since begin()[index] has no bounds check of its own.
    if (!placeholder || placeholder->index >= args.size()) return std::nullopt;
    // A separate string lets Pad measure this argument alone, and a failed Append leaves nothing
    // half-written in the result.
    std::string text;
    if (!args.begin()[placeholder->index].Append(text, placeholder->specifier)) return std::nullopt;
    Pad(text, placeholder->width);
    return text;
}

} // namespace

// Bool, char and text ignore the specifier and succeed. Keep one overload per stored type: without
// the float one, the call would still compile by promoting to double and print different digits.
bool FormatArg::Append(std::string& out, std::string_view specifier) const {
    struct Visitor {
        std::string& out;
        std::string_view specifier;
        bool operator()(bool v) const {
            out += v ? "True" : "False";
            return true;
        }
        bool operator()(char v) const {
            out += v;
            return true;
        }
        bool operator()(int64_t v) const { return AppendInteger(out, v, specifier); }
        bool operator()(uint64_t v) const { return AppendInteger(out, v, specifier); }
        bool operator()(float v) const { return AppendFloat(out, v, specifier); }
        bool operator()(double v) const { return AppendFloat(out, v, specifier); }
        bool operator()(std::string_view v) const {
            out += v;
            return true;
        }
        bool operator()(const DateTime& v) const { return AppendDate(out, v, specifier); }
    };
    return std::visit(Visitor{out, specifier}, value);
}

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}", while "{{{0}}}"
        // gives the first argument inside braces.
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            // The first '}' ends the item, so a specifier cannot contain one.
            const size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos) {
                if (const auto text = FillPlaceholder(pattern.substr(i + 1, close - i - 1), args)) {
                    out += *text;
                    i = close + 1;
                    continue;
                }
            }
        }
        // Anything that is not a placeholder we can fill is kept as written, one character at a time, so a
        // placeholder that follows a stray brace ("{a{0}") is still filled.
        out += c;
        ++i;
    }
    return out;
}

} // namespace engine
