/*
 * Samples the noise function to check its range, its smoothness, its repeatability and its answer
 * to coordinates no grid cell can hold.
 */
#include "engine/util/Perlin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Perlin;

namespace {

TEST(PerlinTest, StaysWithinZeroToOneAndUsesTheRange) {
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            const float value = Perlin::Noise(i * 0.173f - 17.0f, j * 0.219f + 3.0f);
            low = std::fmin(low, value);
            high = std::fmax(high, value);
        }
    }
    // The gradients keep the raw value within -1..1, so the lifted value never leaves 0..1.
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    // A constant 0.5 would pass the two checks above, so the samples must also reach both outer
    // quarters.
    EXPECT_LT(low, 0.25f);
    EXPECT_GT(high, 0.75f);
}

TEST(PerlinTest, IsDeterministicAndSmooth) {
    EXPECT_EQ(Perlin::Noise(12.34f, -5.67f), Perlin::Noise(12.34f, -5.67f));
    // The walk crosses whole numbers, where grid cells meet and a jump would show.
    for (float x = -3.0f; x < 3.0f; x += 0.05f) {
        const float here = Perlin::Noise(x, 0.37f);
        const float next = Perlin::Noise(x + 0.001f, 0.37f);
        ASSERT_LT(std::fabs(next - here), 0.01f) << x;
    }
    EXPECT_NE(Perlin::Noise(0.3f, 0.3f), Perlin::Noise(5.7f, 1.3f));
}

TEST(PerlinTest, ExtremeCoordinatesGiveFiniteValues) {
    const float inf = std::numeric_limits<float>::infinity();
    // NaN and infinity have no cell, so the result is the middle of the range.
    EXPECT_EQ(Perlin::Noise(std::nanf(""), 1.0f), 0.5f);
    EXPECT_EQ(Perlin::Noise(inf, 1.0f), 0.5f);
    EXPECT_TRUE(std::isfinite(Perlin::Noise(3e38f, -3e38f)));
    EXPECT_TRUE(std::isfinite(Perlin::Noise(-1e9f + 0.5f, 2e9f)));
}

} // namespace
