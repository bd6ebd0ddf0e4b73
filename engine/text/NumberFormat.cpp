/*
 * Converts numbers to text by working on strings of decimal digits instead of doing arithmetic on
 * the value. Most formatters build a DecimalText, round or pad its digits, and pass it to Render,
 * which adds the culture's minus sign and decimal separator last. Fixed point starts from the
 * exact binary value, custom patterns from a limited number of significant digits, and integers
 * from their plain digits. The shortest form assembles its own text because it may need an
 * exponent. NaN and infinity must be filtered out before digits are extracted, since they have
 * none.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/text/Culture.h"

namespace engine {
namespace {

// Also caps the zero padding of integers, not just fraction digits.
constexpr int MaxDecimals = 99;
// The two round-trip counts set how many integer digits FormatShortestOf writes out before it
// switches to an exponent.
constexpr int DoubleRoundTripDigits = 17;
constexpr int FloatRoundTripDigits = 9;
// The significant digits each type holds for certain: custom patterns round this decimal form.
constexpr int DoubleSureDigits = 15;
constexpr int FloatSureDigits = 7;

// A number as plain digit strings, before the culture's symbols are put in.
struct DecimalText {
    bool negative = false;
    // The default "0" is relied on: SignificantDecimal leaves it in place for magnitudes below 1.
    std::string integerDigits = "0";
    std::string fractionDigits;
};

// True for an empty string as well, which Render needs for numbers without a fraction and for an
// integer part ApplyCustom has cleared.
bool IsAllZeros(const std::string& digits) {
    return digits.find_first_not_of('0') == std::string::npos;
}

// The sign is decided here, after rounding: -0.001 with two decimals arrives as "0" and "00" with
// negative still set, and comes out as "0.00".
std::string Render(const DecimalText& number) {
    const Culture& culture = Culture::Current();
    std::string out;
    if (number.negative && !(IsAllZeros(number.integerDigits) && IsAllZeros(number.fractionDigits))) {
        out += culture.MinusSign();
    }
    out += number.integerDigits;
    if (!number.fractionDigits.empty()) {
        out += culture.DecimalSeparator();
        out += number.fractionDigits;
    }
    return out;
}

// Returns nullopt for finite values, so callers can test it first and go on to the digit
// functions.
std::optional<std::string> NonFiniteText(double value) {
    if (std::isnan(value)) return std::string("NaN");
    if (std::isinf(value)) return (value < 0 ? Culture::Current().MinusSign() : std::string()) + "∞";
    return std::nullopt;
}

std::string DigitsOf(uint64_t magnitude) {
    char buffer[24];
    // to_chars writes no terminating zero, so the end comes from result.ptr. The largest uint64_t
    // has 20 digits and fits the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    return std::string(buffer, result.ptr);
}

uint64_t MagnitudeOf(int64_t value) {
    // Subtracting in unsigned arithmetic handles INT64_MIN, whose magnitude 2^63 does not fit an
    // int64_t; negating the signed value would overflow.
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Every decimal digit of a finite double: a binary fraction always ends in decimal, after at most 1074
// places.
DecimalText ExactDecimal(double value) {
    int exponent = 0;
    std::frexp(value, &exponent);
    // value = m * 2^(exponent - 53) with a 53-bit m, so 53 - exponent fraction digits hold it exactly.
    const int places = std::clamp(53 - exponent, 0, 1074);
    char buffer[1500]; // up to 309 integer digits, the point and 1074 fraction digits
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, places);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));

    DecimalText number;
    number.negative = std::signbit(value);
    // With zero places the text has no point: find returns npos, the whole text becomes the
    // integer part and the fraction stays empty.
    const size_t point = text.find('.');
    number.integerDigits = std::string(text.substr(0, point));
    if (point != std::string_view::npos) number.fractionDigits = std::string(text.substr(point + 1));
    return number;
}

// The digits of to_chars' scientific text ("d.ddde+XX") and the power of ten of the first digit.
struct ScientificDigits {
    std::string digits;
    int exponent = 0;
};

// Turns "1.25e-07" into digits "125" and exponent -7. The text must contain an 'e', which the
// scientific format guarantees for finite values.
ScientificDigits ReadScientific(std::string_view text) {
    const size_t e = text.find('e');
    ScientificDigits out{std::string(text.substr(0, e)), 0};
    out.digits.erase(std::remove(out.digits.begin(), out.digits.end(), '.'), out.digits.end());
    std::string_view exponentText = text.substr(e + 1);
    // from_chars does not accept a leading '+', so it is removed first.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), out.exponent);
    return out;
}

// A finite value to `digits` significant decimal digits (rounded to nearest), as plain digit strings.
DecimalText SignificantDecimal(double value, int digits) {
    // The scientific format puts one digit before the point, hence digits - 1. Rounding here first
    // turns 1.15, stored slightly below that, back into 1.15000000000000, so the later cut to one
    // decimal gives 1.2.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, digits - 1);
    const ScientificDigits scientific =
        ReadScientific(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
    const std::string& mantissa = scientific.digits;
    const int exponent = scientific.exponent;

    DecimalText number;
    number.negative = std::signbit(value);
    const int integerCount = exponent + 1;
    const int count = static_cast<int>(mantissa.size());
    // For 0.05 the exponent is -2 and integerCount is -1, so one zero goes before the mantissa and
    // the fraction starts "05".
    if (integerCount <= 0) {
        number.fractionDigits = std::string(static_cast<size_t>(-integerCount), '0') + mantissa;
    } else if (integerCount >= count) {
        // For 1e20 with 15 digits, integerCount is 21, so six zeros fill up the integer part.
        number.integerDigits = mantissa + std::string(static_cast<size_t>(integerCount - count), '0');
    } else {
        number.integerDigits = mantissa.substr(0, static_cast<size_t>(integerCount));
        number.fractionDigits = mantissa.substr(static_cast<size_t>(integerCount));
    }
    return number;
}

// Rounds the magnitude half away from zero to `decimals` fraction digits, padding with zeros when short.
void RoundFraction(DecimalText& number, size_t decimals) {
    std::string& fraction = number.fractionDigits;
    if (fraction.size() <= decimals) {
        fraction.append(decimals - fraction.size(), '0');
        return;
    }
    // The first dropped digit alone decides: a '5' rounds up whatever follows it, and the sign
    // plays no part.
    const bool roundUp = fraction[decimals] >= '5';
    fraction.resize(decimals);
    if (!roundUp) return;

    std::string digits = number.integerDigits + fraction;
    size_t i = digits.size();
    // Carries through trailing nines across the point. For 9.996 at two decimals, "999" becomes
    // "000", a 1 is put in front, and "1000" splits into "10" and "00". The split counts from the
    // right so that the extra digit lands in the integer part.
    while (i > 0 && digits[i - 1] == '9')
        digits[--i] = '0';
    if (i == 0)
        digits.insert(digits.begin(), '1');
    else
        ++digits[i - 1];
    number.integerDigits = digits.substr(0, digits.size() - decimals);
    fraction = digits.substr(digits.size() - decimals);
}

// After parsing, minFractionDigits is never above maxFractionDigits. The number of '#' before the
// point is not kept, since integer digits are not cut.
struct CustomPattern {
    size_t minIntegerDigits = 0;
    size_t minFractionDigits = 0;
    size_t maxFractionDigits = 0;
};

// "#.0#" gives 0 integer digits, at least 1 and at most 2 fraction digits. A second '.' falls into
// the fraction part and is refused there like any other character.
std::optional<CustomPattern> ParseCustomPattern(std::string_view pattern) {
    if (pattern.empty()) return std::nullopt;
    const size_t point = pattern.find('.');
    const std::string_view integerPart = pattern.substr(0, point);
    const std::string_view fractionPart =
        point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);

    CustomPattern parsed;
    for (const char c : integerPart) {
        if (c == '0')
            ++parsed.minIntegerDigits;
        else if (c != '#')
            return std::nullopt;
    }
    for (size_t i = 0; i < fractionPart.size(); ++i) {
        if (fractionPart[i] == '0')
            parsed.minFractionDigits = i + 1; // a '0' also forces every place before it
        else if (fractionPart[i] != '#')
            return std::nullopt;
    }
    parsed.maxFractionDigits = std::min<size_t>(fractionPart.size(), MaxDecimals);
    parsed.minFractionDigits = std::min(parsed.minFractionDigits, parsed.maxFractionDigits);
    parsed.minIntegerDigits = std::min<size_t>(parsed.minIntegerDigits, MaxDecimals);
    return parsed;
}

// Float must stay the argument's own type, because to_chars picks the shortest digits for the type
// it is given; std::fabs keeps a float a float.
template <typename Float> std::string FormatShortestOf(Float value, int roundTripDigits) {
    if (const auto text = NonFiniteText(value)) return *text;
    // Also catches -0.0, which therefore shows no sign.
    if (value == 0) return "0";

    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const ScientificDigits scientific =
        ReadScientific(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
    const std::string& digits = scientific.digits;
    const int exponent = scientific.exponent;

    const Culture& culture = Culture::Current();
    std::string out = value < 0 ? culture.MinusSign() : std::string();
    const int digitCount = static_cast<int>(digits.size());
    const int scale = exponent + 1; // digits before the decimal point
    // For a double, 1e16 has scale 17 and stays plain, while 1e20 has scale 21 and gets an
    // exponent. At the small end 0.0001 has scale -3 and stays plain; 0.00001 has -4 and becomes
    // "1E-05".
    if (scale > std::max(digitCount, roundTripDigits) || scale < -3) {
        out += digits[0];
        if (digitCount > 1) out += culture.DecimalSeparator() + digits.substr(1);
        out += 'E';
        out += exponent < 0 ? culture.MinusSign() : "+";
        const std::string exponentDigits = DigitsOf(static_cast<uint64_t>(std::abs(exponent)));
        // The exponent has at least two digits; one of three digits is written as it is.
        out += std::string(exponentDigits.size() < 2 ? 1 : 0, '0') + exponentDigits;
    } else if (scale <= 0) {
        // 0.05 has digits "5" and scale -1, so one zero stands between the separator and the
        // digit.
        out += "0" + culture.DecimalSeparator() + std::string(static_cast<size_t>(-scale), '0') + digits;
    } else if (scale >= digitCount) {
        // 1500 has digits "15" and scale 4, so two zeros are added.
        out += digits + std::string(static_cast<size_t>(scale - digitCount), '0');
    } else {
        out += digits.substr(0, static_cast<size_t>(scale)) + culture.DecimalSeparator() +
               digits.substr(static_cast<size_t>(scale));
    }
    return out;
}

// minDigits counts digits only: -5 with 2 gives "-05", with the sign outside the width.
std::string PaddedInteger(bool negative, uint64_t magnitude, int minDigits) {
    DecimalText number;
    number.negative = negative;
    number.integerDigits = DigitsOf(magnitude);
    const size_t width = static_cast<size_t>(std::clamp(minDigits, 1, MaxDecimals));
    if (number.integerDigits.size() < width)
        number.integerDigits.insert(0, width - number.integerDigits.size(), '0');
    return Render(number);
}

} // namespace

std::string FormatFixed(double value, int decimals) {
    if (const auto text = NonFiniteText(value)) return *text;
    DecimalText number = ExactDecimal(value);
    RoundFraction(number, static_cast<size_t>(std::clamp(decimals, 0, MaxDecimals)));
    return Render(number);
}

// Needs no rounding, only zeros after the separator, and keeps all digits of values a double could
// not hold exactly.
std::string FormatFixed(int64_t value, int decimals) {
    DecimalText number;
    number.negative = value < 0;
    number.integerDigits = DigitsOf(MagnitudeOf(value));
    number.fractionDigits.assign(static_cast<size_t>(std::clamp(decimals, 0, MaxDecimals)), '0');
    return Render(number);
}

std::string FormatFixedDecimal(int64_t units, int scale, int decimals) {
    const size_t places = static_cast<size_t>(std::clamp(scale, 0, MaxDecimals));
    std::string digits = DigitsOf(MagnitudeOf(units));
    // Guarantees one digit before the point and keeps digits.size() - places from wrapping below
    // zero. With 5 units at scale 2, "5" becomes "005", which splits into "0" and "05".
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    DecimalText number;
    number.negative = units < 0;
    number.integerDigits = digits.substr(0, digits.size() - places);
    number.fractionDigits = digits.substr(digits.size() - places);
    RoundFraction(number, static_cast<size_t>(std::clamp(decimals, 0, MaxDecimals)));
    return Render(number);
}

namespace {

// Fills a custom pattern from the number's digits: rounds to its places, drops optional zeros, pads
// the integer part.
std::string ApplyCustom(DecimalText number, const CustomPattern& pattern) {
    // Rounding comes before trimming, because it can create new trailing zeros: 2.999 with "0.##"
    // becomes 3.00 and then "3".
    RoundFraction(number, pattern.maxFractionDigits);
    std::string& fraction = number.fractionDigits;
    while (fraction.size() > pattern.minFractionDigits && fraction.back() == '0')
        fraction.pop_back();
    std::string& integer = number.integerDigits;
    // Without a '0' before the point, 0.5 in "#.##" loses its leading zero, and a value that
    // rounds to zero gives an empty string.
    if (integer == "0" && pattern.minIntegerDigits == 0) integer.clear();
    if (integer.size() < pattern.minIntegerDigits)
        integer.insert(0, pattern.minIntegerDigits - integer.size(), '0');
    return Render(number);
}

template <typename Float> std::string FormatCustomOf(Float value, std::string_view pattern, int sureDigits) {
    const std::optional<CustomPattern> parsed = ParseCustomPattern(pattern);
    // This fallback comes first, which is fine for NaN and infinity because FormatShortest handles
    // them itself.
    if (!parsed) return FormatShortest(value);
    if (const auto text = NonFiniteText(value)) return *text;
    return ApplyCustom(SignificantDecimal(value, sureDigits), *parsed);
}

} // namespace

std::string FormatCustom(double value, std::string_view pattern) {
    return FormatCustomOf(value, pattern, DoubleSureDigits);
}

std::string FormatCustom(float value, std::string_view pattern) {
    return FormatCustomOf(value, pattern, FloatSureDigits);
}

// An integer has no fraction digits to round, so the pattern can only add zeros: 5 with "0.0"
// gives "5.0".
std::string FormatCustom(int64_t value, std::string_view pattern) {
    const std::optional<CustomPattern> parsed = ParseCustomPattern(pattern);
    if (!parsed) return FormatInteger(value);
    DecimalText number;
    number.negative = value < 0;
    number.integerDigits = DigitsOf(MagnitudeOf(value));
    return ApplyCustom(number, *parsed);
}

// Format's number helpers ask this before calling FormatCustom, so there a bad pattern is refused
// instead of reaching the fallback.
bool IsCustomNumberPattern(std::string_view pattern) {
    return ParseCustomPattern(pattern).has_value();
}

std::string FormatShortest(double value) {
    return FormatShortestOf(value, DoubleRoundTripDigits);
}
std::string FormatShortest(float value) {
    return FormatShortestOf(value, FloatRoundTripDigits);
}

std::string FormatInteger(int64_t value, int minDigits) {
    return PaddedInteger(value < 0, MagnitudeOf(value), minDigits);
}

std::string FormatGrouped(int64_t value) {
    std::string text = FormatInteger(value);
    // Skips the culture's minus sign, whatever its length in bytes.
    const size_t first = text.find_first_of("0123456789");
    // Works from the right so that positions still to be visited do not shift: "1234567" becomes
    // "1234,567", then "1,234,567". The bound keeps a comma from landing before the first digit.
    for (size_t end = text.size(); end > first + 3; end -= 3)
        text.insert(end - 3, ",");
    return text;
}

std::string FormatUnsigned(uint64_t value, int minDigits) {
    return PaddedInteger(false, value, minDigits);
}

std::string FormatInt64(int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Leaves out untouched on failure. from_chars accepts neither spaces nor '+' in front, and stops
// quietly at the first other character, so the end pointer must be checked to refuse "12a".
bool ParseInt64(std::string_view text, int64_t& out) {
    if (text.empty()) return false;
    int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    out = value;
    return true;
}

} // namespace engine
