#pragma once
// Moving 32-bit floats through JSON numbers (held as doubles) so that they come back bit for bit and are
// written in their shortest form: 0.1f is written "0.1", not "0.10000000149011612".
#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

// JSON has no NaN or infinity: those are written as 0, which every reader takes without complaint.
inline double FloatToJsonNumber(float value) {
    if (!std::isfinite(value)) return 0.0;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    const auto parsed = std::from_chars(text, written.ptr, shortest);
    // The shortest decimal read as a double turns back into the same float in all but freak cases;
    // those get the float's exact double value, which is longer to write but just as faithful.
    if (parsed.ec == std::errc() && static_cast<float>(shortest) == value) return shortest;
    return static_cast<double>(value);
}

// False (out untouched) for NaN, infinities and numbers far outside the float range. Numbers just past the
// largest float that still round to it are accepted.
inline bool JsonNumberToFloat(double number, float& out) {
    // Half a float step above the largest float: anything below rounds to that float, not to infinity.
    constexpr double limit = 3.4028235677973366e38;
    if (!(std::fabs(number) < limit)) return false;
    out = static_cast<float>(number);
    return true;
}

inline double DoubleToJsonNumber(double value) {
    return std::isfinite(value) ? value : 0.0;
}

} // namespace engine
