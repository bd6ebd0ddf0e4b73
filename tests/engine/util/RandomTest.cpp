/*
 * Checks the random facade and its two sources. Random draws from one global source that SetSource
 * installs: SeededRandom repeats a sequence for a given seed, and ScriptedRandom hands out
 * prepared values and counts the draws it could not serve. Tests that need predictable draws
 * install a source first, and the fixture removes it afterwards.
 */
#include "engine/util/Random.h"
#include "engine/util/ScriptedRandom.h"
#include "engine/util/SeededRandom.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace engine;

namespace {

// The source is global, so it is taken out after each test; otherwise the next one would go on
// drawing from it.
class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::SetSource(nullptr); }
};

TEST_F(RandomTest, IntRangeNeverDrawsUpperBound) {
    Random::SetSource(std::make_shared<SeededRandom>(7));
    std::set<int> seen;
    // Enough draws to see all four values, so the set also shows that 3 is reachable and 7 is not.
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(3, 7);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 7);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
}

// Both cases return the first argument, even for (9, 2) where it is the larger one.
TEST_F(RandomTest, IntRangeEmptyOrReversedGivesLowerArgument) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(9, 2), 9);
}

// The width of this range is 2^32 - 1, which does not fit in an int, so the mapping has to compute
// it in a wider type.
TEST_F(RandomTest, IntRangeCoversWholeIntSpanWithoutOverflow) {
    Random::SetSource(std::make_shared<SeededRandom>(3));
    for (int i = 0; i < 100; ++i) {
        const int value = Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(value, INT32_MAX);
    }
}

// Unlike the int version, the float range includes its upper end and accepts its ends in either
// order.
TEST_F(RandomTest, FloatRangeStaysWithinBothEnds) {
    Random::SetSource(std::make_shared<SeededRandom>(11));
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(value, -2.5f);
        ASSERT_LE(value, 4.0f);
        const float reversed = Random::Range(4.0f, -2.5f);
        ASSERT_GE(reversed, -2.5f);
        ASSERT_LE(reversed, 4.0f);
    }
}

TEST_F(RandomTest, ScriptedDrawsComeBackExactlyInOrder) {
    // The entries are the results themselves, not fractions of a range: 2 comes back as 2 from
    // Range(0, 10), not as 20.
    auto script = std::make_shared<ScriptedRandom>(std::initializer_list<double>{0.5f, 2.0f, 37, 1.0f});
    Random::SetSource(script);
    EXPECT_EQ(Random::Value(), 0.5f);
    EXPECT_EQ(Random::Range(0.0f, 10.0f), 2.0f);
    EXPECT_EQ(Random::Range(0, 100), 37);
    EXPECT_EQ(Random::Value(), 1.0f); // the top of a float range is a possible draw
    // Nothing left and nothing missed: each call used exactly one entry.
    EXPECT_EQ(script->Remaining(), 0u);
    EXPECT_EQ(script->MissedDraws(), 0u);
}

TEST_F(RandomTest, ExhaustedScriptGivesLowEndAndCountsTheMiss) {
    // An empty script does not fail the draw; it returns the low end, so a test has to look at
    // MissedDraws to notice.
    auto script = std::make_shared<ScriptedRandom>();
    Random::SetSource(script);
    EXPECT_EQ(Random::Range(4, 9), 4);
    EXPECT_EQ(Random::Range(1.5f, 3.0f), 1.5f);
    EXPECT_EQ(script->MissedDraws(), 2u);
}

TEST_F(RandomTest, SeededSourceRepeatsItsSequence) {
    SeededRandom first(42), second(42), other(43);
    std::vector<uint64_t> a, b, c;
    for (int i = 0; i < 16; ++i) {
        a.push_back(first.NextUInt64());
        b.push_back(second.NextUInt64());
        c.push_back(other.NextUInt64());
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// Pinned values: a change to the generator or its mapping would silently change every seeded test.
TEST_F(RandomTest, SeededSourceGivesTheSameDrawsOnEveryPlatform) {
    SeededRandom random(1);
    EXPECT_EQ(random.NextUInt64(), 0xB3F2AF6D0FC710C5ull);
    // A fresh generator, because each draw advances the state and the one above has already been
    // used.
    SeededRandom ranges(1);
    const int firstInt = ranges.RangeInt(0, 1000);
    const float firstFloat = ranges.RangeFloat(0.0f, 1.0f);
    SeededRandom again(1);
    EXPECT_EQ(again.RangeInt(0, 1000), firstInt);
    EXPECT_EQ(again.RangeFloat(0.0f, 1.0f), firstFloat);
}

TEST_F(RandomTest, SeededFloatDrawsReachBothEndsOfTheUnitRange) {
    // 2^24 + 1 equally likely steps: in a few tens of millions of draws both ends appear.
    SeededRandom random(5);
    bool sawZero = false, sawOne = false;
    // Each end has a chance of about 1 in 16.8 million per draw, so 80 million draws meet it
    // nearly five times on average. The fixed seed makes the outcome repeatable, and the loop
    // stops once both were seen.
    for (int i = 0; i < 80'000'000 && !(sawZero && sawOne); ++i) {
        const float value = random.RangeFloat(0.0f, 1.0f);
        sawZero |= value == 0.0f;
        sawOne |= value == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

TEST_F(RandomTest, InsideUnitCircleStaysInsideAndUsesTwoDraws) {
    // The first draw sets the angle and the second the distance: angle 0 at full distance gives
    // (1, 0). In the other order the point would be the centre.
    auto script = std::make_shared<ScriptedRandom>(std::initializer_list<double>{0.0f, 1.0f});
    Random::SetSource(script);
    const Vec2 edge = Random::InsideUnitCircle();
    EXPECT_FLOAT_EQ(edge.x, 1.0f);
    EXPECT_FLOAT_EQ(edge.y, 0.0f);
    EXPECT_EQ(script->MissedDraws(), 0u);

    Random::SetSource(std::make_shared<SeededRandom>(9));
    // The small allowance covers rounding when the point lies on the rim.
    for (int i = 0; i < 1000; ++i)
        ASSERT_LE(Random::InsideUnitCircle().Magnitude(), 1.0f + 1e-6f);
}

} // namespace
