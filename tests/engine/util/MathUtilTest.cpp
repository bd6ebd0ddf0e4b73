/*
 * Pins the edge cases of the numeric helpers: halves, NaN, infinity, values beyond the integer
 * range and steps that would overshoot. The helpers are plain functions without shared state, so
 * the tests are independent of each other. Converting an out-of-range or NaN float to an integer
 * is undefined in C++, so the saturated results checked here are a promise of the helpers and not
 * of the language.
 */
#include "engine/util/MathUtil.h"

#include <gtest/gtest.h>

#include <limits>

using namespace engine;

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathUtilTest, RoundToIntSendsHalvesToEvenNeighbour) {
    // Halves go to the even side: 1.5 and 2.5 both give 2. The value just below 0.5 catches the
    // shortcut of adding 0.5 and flooring, since that sum rounds to 1.0 in float.
    const struct {
        float in;
        int out;
    } cases[] = {{0.5f, 0},          {1.5f, 2},           {2.5f, 2},        {3.5f, 4},       {-0.5f, 0},
                 {-1.5f, -2},        {-2.5f, -2},         {0.49999997f, 0}, {2.5000002f, 3}, {-2.7f, -3},
                 {1e10f, INT32_MAX}, {-1e10f, INT32_MIN}, {Inf, INT32_MAX}, {NaN, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt(c.in), c.out) << c.in;
}

TEST(MathUtilTest, FloorAndCeilRoundTowardTheirSide) {
    EXPECT_EQ(FloorToInt(-0.1f), -1);
    EXPECT_EQ(FloorToInt(2.9f), 2);
    EXPECT_EQ(CeilToInt(-0.9f), 0);
    EXPECT_EQ(CeilToInt(2.1f), 3);
    EXPECT_EQ(FloorToInt(NaN), 0);
    EXPECT_EQ(CeilToInt(3e9f), INT32_MAX);
}

TEST(MathUtilTest, SaturatingConversionsClampAndMapNaNToZero) {
    constexpr double DInf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(SaturatingToInt(std::nan("")), 0);
    EXPECT_EQ(SaturatingToInt(DInf), INT32_MAX);
    EXPECT_EQ(SaturatingToInt(-DInf), INT32_MIN);
    EXPECT_EQ(SaturatingToInt(2147483647.9), INT32_MAX);
    EXPECT_EQ(SaturatingToInt(-2147483648.9), INT32_MIN);
    // Cuts towards zero: flooring would give -8.
    EXPECT_EQ(SaturatingToInt(-7.9), -7);
    EXPECT_EQ(SaturatingToInt64(std::nan("")), 0);
    EXPECT_EQ(SaturatingToInt64(1e19), INT64_MAX);
    EXPECT_EQ(SaturatingToInt64(-1e19), INT64_MIN);
    // Above 2^53 doubles skip integers, but this one is exactly representable and must come
    // through unchanged.
    EXPECT_EQ(SaturatingToInt64(637000000000000000.0), 637000000000000000);
}

TEST(MathUtilTest, ApproximatelyScalesWithMagnitude) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.0001f));
    // The tolerance grows with the values: 0.5 apart is equal at a million, while 0.0001 apart is
    // not at 1.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    // Near zero only a minute difference passes: the smallest subnormal float does, 1e-30 does
    // not.
    EXPECT_TRUE(Approximately(0.0f, 1e-45f));
    EXPECT_FALSE(Approximately(0.0f, 1e-30f));
}

TEST(MathUtilTest, LerpClampsItsWeightButUnclampedDoesNot) {
    EXPECT_EQ(Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    // 2 + (4 - 2) * 1.5 = 5, beyond the end where Lerp stops at 4.
    EXPECT_EQ(LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Lerp(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 2.0f), Color(1, 1, 1, 1));
    EXPECT_EQ(Lerp(Vec3(0, 0, 0), Vec3(2, 4, 6), 0.5f), Vec3(1, 2, 3));
}

TEST(MathUtilTest, MoveTowardsStepsAndNeverOvershoots) {
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);

    EXPECT_EQ(MoveTowards(Vec2(0, 0), Vec2(3, 4), 10.0f), Vec2(3, 4));
    // The target is 5 away, so a step of 2.5 goes half the way along the line, not 2.5 on each
    // axis.
    const Vec2 step = MoveTowards(Vec2(0, 0), Vec2(3, 4), 2.5f);
    EXPECT_FLOAT_EQ(step.x, 1.5f);
    EXPECT_FLOAT_EQ(step.y, 2.0f);
    // Start and target coincide, so the direction has length zero; dividing by it would give NaN.
    EXPECT_EQ(MoveTowards(Vec3(1, 1, 1), Vec3(1, 1, 1), 0.0f), Vec3(1, 1, 1));
}

TEST(MathUtilTest, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Sign(-0.1f), -1.0f);
    // The result is never 0 here, so Sign cannot be used to detect zero.
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(5.0f), 1.0f);
}

} // namespace
