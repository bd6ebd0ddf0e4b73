#include "engine/util/SeededRandom.h"

#include <algorithm>

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// Steps of the unit interval for float draws: 2^24 + 1 evenly spaced values from 0 to 1, so both ends
// come up and every value is exact in a float.
constexpr uint64_t UnitSteps = 1ull << 24;

} // namespace

SeededRandom::SeededRandom(uint64_t seed) {
    // SplitMix spreads any seed (0 included) over the whole state, which must never be all zeros.
    for (uint64_t& word : state)
        word = SplitMix64(seed);
}

// xoshiro256**: small, fast and well tested; its output does not depend on the standard library.
uint64_t SeededRandom::NextUInt64() {
    const uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

// Rejection keeps every value equally likely; a modulo alone would favour the low ones.
uint64_t SeededRandom::UniformBelow(uint64_t bound) {
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t draw;
    do {
        draw = NextUInt64();
    } while (draw >= limit);
    return draw % bound;
}

int SeededRandom::RangeInt(int a, int b) {
    if (a >= b) return a;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(UniformBelow(span)));
}

float SeededRandom::RangeFloat(float a, float b) {
    const float t = static_cast<float>(UniformBelow(UnitSteps + 1)) / static_cast<float>(UnitSteps);
    // Written as a weighted sum so that t = 0 gives a and t = 1 gives b exactly.
    const float value = a * (1.0f - t) + b * t;
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

} // namespace engine
