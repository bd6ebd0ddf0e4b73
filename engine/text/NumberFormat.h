#pragma once
// Number to text in the current culture (Culture::Current()): its decimal separator and minus sign, never a
// group separator. Rounding is half away from zero. Fixed point rounds the exact value of the binary
// number, so 0.125 F2 gives "0.13" while 2.675 F2 gives "2.67" (2.675 is stored as 2.67499999...). A
// custom pattern rounds the number as written to the digits its type holds for certain (15 significant
// digits for a double, 7 for a float), so 1.15 "0.0" gives "1.2" and 2.675 "0.00" gives "2.68"; integers
// keep every digit. A result that shows as zero never carries a minus sign.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Fixed point with `decimals` digits after the separator (clamped to 0..99): the "F0".."F9" of format
// strings.
std::string FormatFixed(double value, int decimals);
std::string FormatFixed(int64_t value, int decimals);
// Fixed point of the exact decimal units × 10^-scale (e.g. millionths with scale 6), rounded half away from
// zero on the decimal as written, so 1005000 at scale 6 with 2 decimals gives "1.01" where the double 1.005
// would give "1.00". `scale` and `decimals` are clamped to 0..99.
std::string FormatFixedDecimal(int64_t units, int scale, int decimals);

// Custom numeric patterns made of '0' (a digit always shown), '#' (a digit shown when it matters) and one
// '.', e.g. "0.0", "0.00", "#.##", "000". Other patterns fall back to FormatShortest.
std::string FormatCustom(double value, std::string_view pattern);
std::string FormatCustom(float value, std::string_view pattern);
std::string FormatCustom(int64_t value, std::string_view pattern);
bool IsCustomNumberPattern(std::string_view pattern);

// The shortest text that reads back as the same number, like the default text of a number: plain digits up to
// 17 significant digits for a double (9 for a float), scientific ("1E+20", "1E-05") beyond that or below
// 1e-4.
std::string FormatShortest(double value);
std::string FormatShortest(float value);

// Decimal digits padded with zeros to at least `minDigits` (the "D2" of format strings); culture minus sign.
std::string FormatInteger(int64_t value, int minDigits = 1);
std::string FormatUnsigned(uint64_t value, int minDigits = 1);

// Digits grouped by three with ',' whatever the culture (the "N0" of format strings), for the game's own
// fixed texts such as "Unlocks at 10,000 subscribers"; the culture's minus sign.
std::string FormatGrouped(int64_t value);

// Culture-independent decimal text of a 64-bit integer, and its strict reverse: the whole text must be an
// optional '-' and digits, and a value out of range fails.
std::string FormatInt64(int64_t value);
bool ParseInt64(std::string_view text, int64_t& out);

} // namespace engine
