#include "engine/util/Perlin.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

constexpr int Period = 256;

// A fixed shuffle of 0..255, made by our own small generator so the table is ours and never changes.
std::array<uint8_t, Period * 2> MakePermutation() {
    std::array<uint8_t, Period * 2> table{};
    for (int i = 0; i < Period; ++i)
        table[i] = static_cast<uint8_t>(i);
    uint32_t state = 0x2545F491u;
    for (int i = Period - 1; i > 0; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const int j = static_cast<int>(state % static_cast<uint32_t>(i + 1));
        std::swap(table[i], table[j]);
    }
    for (int i = 0; i < Period; ++i)
        table[Period + i] = table[i];
    return table;
}

const std::array<uint8_t, Period * 2>& Permutation() {
    static const auto table = MakePermutation();
    return table;
}

// Eight directions: the axes and the diagonals.
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

// 6t^5 - 15t^4 + 10t^3: flat first and second derivatives at the cell edges, so no creases show.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// The cell index wrapped into the table; fmod keeps huge coordinates from overflowing an int.
int WrapCell(double cell) {
    const double wrapped = std::fmod(cell, static_cast<double>(Period));
    return (static_cast<int>(wrapped) + Period) % Period;
}

} // namespace

float Perlin::Noise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const double cellX = std::floor(static_cast<double>(x));
    const double cellY = std::floor(static_cast<double>(y));
    const float fx = static_cast<float>(x - cellX);
    const float fy = static_cast<float>(y - cellY);
    const int xi = WrapCell(cellX);
    const int yi = WrapCell(cellY);

    const auto& p = Permutation();
    const int aa = p[p[xi] + yi];
    const int ab = p[p[xi] + yi + 1];
    const int ba = p[p[xi + 1] + yi];
    const int bb = p[p[xi + 1] + yi + 1];

    const float u = Fade(fx);
    const float v = Fade(fy);
    const float bottom = Mix(Gradient(aa, fx, fy), Gradient(ba, fx - 1.0f, fy), u);
    const float top = Mix(Gradient(ab, fx, fy - 1.0f), Gradient(bb, fx - 1.0f, fy - 1.0f), u);
    // The raw value lies within about -1..1; halve and lift it into 0..1.
    return (Mix(bottom, top, v) + 1.0f) * 0.5f;
}

} // namespace engine
