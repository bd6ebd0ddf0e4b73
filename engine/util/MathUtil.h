#pragma once
// Float helpers of the game's 32-bit arithmetic: rounding to integers without overflow, comparisons,
// clamping, interpolation and stepping toward a target.
#include "engine/core/Vec.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

inline constexpr float PI = 3.14159265358979f;

// Truncates toward zero; NaN gives 0 and values beyond the int range give its nearest end.
inline int SaturatingToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

inline int64_t SaturatingToInt64(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is the first double past the int64 range; -2^63 is exactly its lowest value.
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// Counters built up from file values or long sessions stop at the ends of the int range rather than wrap.
inline int32_t SaturatingAdd(int32_t a, int64_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0.
inline int RoundToInt(float value) {
    // nearbyint follows the current rounding mode, which is round-half-to-even unless someone changed it;
    // computing it by hand keeps the result independent of that.
    const double v = value;
    double rounded = std::floor(v);
    const double fraction = v - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    return SaturatingToInt(rounded);
}

inline int FloorToInt(float value) {
    return SaturatingToInt(std::floor(static_cast<double>(value)));
}
inline int CeilToInt(float value) {
    return SaturatingToInt(std::ceil(static_cast<double>(value)));
}

// Equal within a millionth of the larger magnitude, or within a few of the smallest float steps near 0.
inline bool Approximately(float a, float b) {
    constexpr float nearZero = 1.401298e-45f * 8.0f;
    const float scale = 1e-6f * std::fmax(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::fmax(scale, nearZero);
}

template <class T> constexpr T Clamp(T value, T low, T high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    t = Clamp01(t);
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t)};
}

constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t)};
}

constexpr Color Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}

// Steps from current toward target by at most maxDelta and never past it.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

namespace detail {
template <class V> V MoveTowardsPoint(V current, V target, float maxDelta) {
    const V offset = target - current;
    const float distance = offset.Magnitude();
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + offset * (maxDelta / distance);
}
} // namespace detail

inline Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    return detail::MoveTowardsPoint(current, target, maxDelta);
}

inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    return detail::MoveTowardsPoint(current, target, maxDelta);
}

// Zero counts as positive, so a facing or walking direction never collapses to 0.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

} // namespace engine
