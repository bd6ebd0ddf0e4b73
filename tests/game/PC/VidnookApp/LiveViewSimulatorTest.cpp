/*
 * Checks the simulated viewer count of a video by controlling the random numbers behind it. The
 * constructor takes its draws in a fixed order (viral or not, noise offset, pattern, events), and
 * each later step draws one width per event, so a scripted source gives results that can be worked
 * out by hand. Some tests run the simulation as a routine in a world, one report per game second,
 * while others call StepCount directly and pass the previous count back in. Seeded sources cover
 * the wide sweeps, where bounds are checked and not exact values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/util/Random.h"
#include "engine/util/ScriptedRandom.h"
#include "engine/util/SeededRandom.h"
#include "game/PC/VidnookApp/LiveViewSimulator.h"
#include "game/PC/VidnookApp/VideoConfigs.h"

namespace {

// Has no behaviour of its own; a routine needs a component to run on.
class Host : public engine::Component {};

class LiveViewFixture : public ::testing::Test {
protected:
    // The random source is global, so a script left in place would feed its remaining draws to the
    // next test.
    void TearDown() override { engine::Random::SetSource(nullptr); }

    // Installs a fresh script in place of the current source and returns it. Remaining shows draws
    // the code did not take and MissedDraws shows draws taken beyond the script; both at 0 means
    // the number of draws was exactly right.
    std::shared_ptr<engine::ScriptedRandom> Script(std::initializer_list<double> draws) {
        auto s = std::make_shared<engine::ScriptedRandom>(draws);
        engine::Random::SetSource(s);
        return s;
    }

    // Runs the simulation in game time, one frame per second, until its routine ends.
    std::vector<int32_t> RunToEnd(const LiveViewSimulator& sim) {
        std::vector<int32_t> reports;
        Host* host = world.CreateObject("host")->AddComponent<Host>();
        engine::RoutineHandle run =
            host->StartRoutine(sim.Simulate([&](int32_t n) { reports.push_back(n); }));
        // The longest video here lasts 3600 s, so 4000 one-second frames are enough and a routine
        // that does not end fails the check below instead of hanging.
        for (int i = 0; i < 4000 && run.IsRunning(); ++i)
            world.Step(1.0f);
        EXPECT_FALSE(run.IsRunning());
        return reports;
    }

    engine::World world;
};

// One surge at the middle of a 10 s video of a channel of a million subscribers, steady-growth shape.
// At elapsed 0, 4 and 8 the noise field sits on whole-number points, where it reads 0.5: no noise.
TEST_F(LiveViewFixture, ScriptedRunGivesHandComputedCountsAndTakesDrawsInOrder) {
    struct Case {
        const char* name;
        std::vector<double> viralDraws;
        float multiplier;
        int32_t at0, at4, at8;
    };
    // A first draw of 0.9 is above the chance, so no multiplier is drawn; 0.1 is below it, and the
    // 2.0 that follows makes a multiplier of 3. The count at 0 scales with it, 5925 * 3 = 17775,
    // but the one at 4 does not: 68737 and not 112881. The later columns cannot be had by
    // multiplying.
    const Case cases[] = {
        {"not viral", {0.9}, 1.0f, 5925, 37627, 25192},
        {"viral", {0.1, 2.0}, 3.0f, 17775, 68737, 75562},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto script = std::make_shared<engine::ScriptedRandom>();
        for (double d : c.viralDraws)
            script->Push(d);
        // offset, pattern SteadyGrowth, no extra events, one event at 0.5, a surge of 2.0.
        for (double d : {37.0, 4.0, 0.9, 1.0, 0.5, 0.1, 2.0})
            script->Push(d);
        engine::Random::SetSource(script);
        const VideoConfig& row = VideoConfigs::configs[0];
        LiveViewSimulator sim(1000000, row.videoDuration, row.growthFactor, row.viralityChance,
                              row.randomRange);
        EXPECT_EQ(script->Remaining(), 0u);
        EXPECT_EQ(script->MissedDraws(), 0u);
        EXPECT_EQ(sim.ViralMultiplier(), c.multiplier);
        EXPECT_EQ(sim.Pattern(), ViewershipPattern::SteadyGrowth);
        ASSERT_EQ(sim.Events().size(), 1u);

        // Ten steps with one event take ten draws. The eleventh report repeats the tenth and draws
        // nothing.
        for (int i = 0; i < 10; ++i)
            script->Push(0.1); // one width per event per second
        const std::vector<int32_t> reports = RunToEnd(sim);
        EXPECT_EQ(script->MissedDraws(), 0u);
        EXPECT_EQ(script->Remaining(), 0u);
        ASSERT_EQ(reports.size(), 11u);
        EXPECT_EQ(reports[0], c.at0);
        EXPECT_EQ(reports[4], c.at4);
        EXPECT_EQ(reports[8], c.at8);
        EXPECT_EQ(reports[10], reports[9]);
    }
}

TEST_F(LiveViewFixture, ConstructionBoundsItsInputs) {
    // Not viral, offset, pattern, no events (one draw against half the chance, then the count).
    auto script = Script({0.99, 10.0, 0.0, 0.99, 0.0});
    // Inputs at or below their limits: no subscribers still give an audience of 5, a duration of 0
    // becomes 0.1 so that dividing by it works, and a negative random range becomes 0.
    LiveViewSimulator sim(0, 0.0f, 0.6f, 0.4f, -20.0f);
    EXPECT_EQ(script->Remaining(), 0u) << "a non-viral video draws no multiplier";
    EXPECT_EQ(script->MissedDraws(), 0u);
    EXPECT_EQ(sim.BaseAudience(), 5.0f);
    EXPECT_EQ(sim.ViralMultiplier(), 1.0f);
    EXPECT_EQ(sim.RandomRange(), 0.0f);
    EXPECT_EQ(sim.VideoDuration(), 0.1f);
    EXPECT_TRUE(sim.Events().empty());

    Script({0.99, 10.0, 0.0, 0.99, 0.0});
    LiveViewSimulator negative(-100, 10.0f, 0.6f, 0.4f, 10.0f);
    EXPECT_EQ(negative.BaseAudience(), 5.0f) << "a negative channel has the smallest audience, not NaN";
}

// A first pattern draw of 1 means a late peak, which is kept up to and including 300 s. Above that
// a second draw picks from a list without it, so 0, 1, 2 and 3 there give Standard, Volatile,
// ViralSpike and Comeback. The last case draws 5 at once, which is not a late peak and so takes no
// second draw.
TEST_F(LiveViewFixture, LongVideosRedrawALatePeak) {
    struct Case {
        float duration;
        std::vector<double> patternDraws;
        ViewershipPattern expected;
    };
    const Case cases[] = {
        {300.0f, {1.0}, ViewershipPattern::LatePeak},
        {301.0f, {1.0, 0.0}, ViewershipPattern::Standard},
        {600.0f, {1.0, 1.0}, ViewershipPattern::Volatile},
        {1800.0f, {1.0, 2.0}, ViewershipPattern::ViralSpike},
        {3600.0f, {1.0, 3.0}, ViewershipPattern::Comeback},
        {3600.0f, {5.0}, ViewershipPattern::Comeback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        auto script = std::make_shared<engine::ScriptedRandom>();
        // 0.99 is above the viral chance of 0.28, so the next draw is already the noise offset.
        script->Push(0.99).Push(1.0);
        for (double d : c.patternDraws)
            script->Push(d);
        // No extra events and a count of 0, which ends the constructor's draws.
        script->Push(0.99).Push(0.0);
        engine::Random::SetSource(script);
        LiveViewSimulator sim(100, c.duration, 0.3f, 0.28f, 30.0f);
        EXPECT_EQ(sim.Pattern(), c.expected);
        EXPECT_EQ(script->Remaining(), 0u);
        EXPECT_EQ(script->MissedDraws(), 0u);
    }
}

TEST_F(LiveViewFixture, ReportsOncePerSecondThenTheLastCountAgain) {
    struct Case {
        float duration;
        size_t reports;
    };
    // One report for each second started, then a repeat. 2.5 s reports at 0, 1 and 2 and once
    // more, so 4; durations of 0 and -5 become 0.1 s, which gives 1 + 1 = 2.
    for (const Case& c :
         {Case{10.0f, 11}, Case{0.0f, 2}, Case{-5.0f, 2}, Case{2.5f, 4}, Case{3600.0f, 3601}}) {
        SCOPED_TRACE(c.duration);
        // No events, so the run draws nothing at all.
        auto script = Script({0.99, 3.0, 0.0, 0.99, 0.0});
        LiveViewSimulator sim(5000, c.duration, 0.5f, 0.37f, 15.0f);
        const std::vector<int32_t> reports = RunToEnd(sim);
        // Has to stop the test on failure, because the next line indexes from the end of the list.
        ASSERT_EQ(reports.size(), c.reports);
        EXPECT_EQ(reports[c.reports - 1], reports[c.reports - 2]);
        EXPECT_EQ(script->MissedDraws(), 0u) << "no events means no width draws";
    }
}

TEST_F(LiveViewFixture, FirstReportComesAtOnceAndTheNextAfterASecond) {
    Script({0.99, 3.0, 0.0, 0.99, 0.0});
    LiveViewSimulator sim(5000, 30.0f, 0.5f, 0.37f, 15.0f);
    std::vector<int32_t> reports;
    Host* host = world.CreateObject("host")->AddComponent<Host>();
    host->StartRoutine(sim.Simulate([&](int32_t n) { reports.push_back(n); }));
    // Starting the routine runs it up to its first wait, so a count is there before any frame has
    // passed.
    EXPECT_EQ(reports.size(), 1u);
    world.Step(0.5f);
    EXPECT_EQ(reports.size(), 1u);
    world.Step(0.5f);
    EXPECT_EQ(reports.size(), 2u);
    // The routine belongs to the host and not to the simulator, so the host is what ends it.
    host->StopAllRoutines();
    world.Step(1.0f);
    EXPECT_EQ(reports.size(), 2u) << "stopping the caller's routines stops the simulation";
}

// Every row with the channel at 0, a thousand and a million subscribers, over many seeds: counts are
// never negative and never fall in the first tenth of the video.
TEST_F(LiveViewFixture, CountsStayNonNegativeAndNeverFallEarlyOverManySeeds) {
    const int32_t channels[] = {0, 1000, 1000000, INT_MAX};
    for (int row = 0; row < VideoConfigs::Count; ++row) {
        const VideoConfig& c = VideoConfigs::configs[row];
        for (int32_t subs : channels) {
            // A long video needs one step per second, so it gets fewer seeds to keep the sweep
            // quick.
            const int seeds = c.videoDuration > 600.0f ? 20 : 300;
            for (int seed = 0; seed < seeds; ++seed) {
                // The seed depends just on the row, the channel and the loop's seed, so a failure
                // can be replayed from the values in its message.
                engine::Random::SetSource(std::make_shared<engine::SeededRandom>(
                    uint64_t(seed) * 977 + uint64_t(row) * 31 + uint64_t(subs)));
                LiveViewSimulator sim(subs, c.videoDuration, c.growthFactor, c.viralityChance, c.randomRange);
                int32_t last = 0;
                for (float elapsed = 0.0f; elapsed < sim.VideoDuration(); elapsed += 1.0f) {
                    // The previous count is an input of the step, so it must be carried along in
                    // order for the result to match a real run.
                    const int32_t count = sim.StepCount(elapsed, last);
                    ASSERT_GE(count, 0) << "row " << row << " subs " << subs << " seed " << seed;
                    // For a 10 s video this covers just the step at 0, since 1/10 is not below
                    // 0.1; for an hour it covers the first 360 steps.
                    if (elapsed / sim.VideoDuration() < 0.1f) {
                        ASSERT_GE(count, last) << "row " << row << " subs " << subs << " seed " << seed;
                    }
                    last = count;
                }
            }
        }
    }
}

TEST_F(LiveViewFixture, EveryLengthRunsHeadlessToItsFinalReport) {
    engine::Random::SetSource(std::make_shared<engine::SeededRandom>(7));
    for (int row = 0; row < VideoConfigs::Count; ++row) {
        const VideoConfig& c = VideoConfigs::configs[row];
        for (int32_t subs : {0, 1000, 1000000}) {
            SCOPED_TRACE(testing::Message() << "row " << row << " subs " << subs);
            LiveViewSimulator sim(subs, c.videoDuration, c.growthFactor, c.viralityChance, c.randomRange);
            const std::vector<int32_t> reports = RunToEnd(sim);
            // One report per second plus the final repeat; this holds because the table's
            // durations are whole seconds.
            ASSERT_EQ(reports.size(), static_cast<size_t>(c.videoDuration) + 1);
            for (int32_t n : reports)
                ASSERT_GE(n, 0);
            // The largest possible audience stays well inside the count's range.
            for (int32_t n : reports)
                ASSERT_LT(n, 100000000);
        }
    }
}

TEST_F(LiveViewFixture, HugeEventsSaturateInsteadOfOverflowing) {
    // A surge far beyond any table value: the count clamps at the int range.
    Script({0.0, 3.5, 0.0, 4.0, 0.0, 3.0, 0.5, 0.0, 1e30, 0.5, 0.0, 1e30, 0.5, 0.0, 1e30});
    LiveViewSimulator sim(INT_MAX, 10.0f, 1.0f, 1.0f, 10.0f);
    ASSERT_EQ(sim.Events().size(), 3u);
    // Construction used up the first script, so the three widths come from a new one.
    engine::Random::SetSource(
        std::make_shared<engine::ScriptedRandom>(std::initializer_list<double>{1.0, 1.0, 1.0}));
    EXPECT_EQ(sim.StepCount(5.0f, 0), INT_MAX);
    // An infinite surge gives an infinite raw count, and one so narrow that its bell reads 0 gives NaN:
    // both count as no viewers.
    for (double width : {1.0, 1e-10}) {
        SCOPED_TRACE(width);
        // 1e39 is beyond the range of a float and becomes infinity. The event's centre is at 5 s
        // and the count is taken at 1 s: with width 1 the bell is above 0 and the result infinite,
        // with 1e-10 it reads 0 and infinity times 0 is NaN.
        Script({0.99, 3.0, 4.0, 0.0, 1.0, 0.5, 0.0, 1e39});
        LiveViewSimulator endless(1000, 10.0f, 0.6f, 0.5f, 10.0f);
        ASSERT_EQ(endless.Events().size(), 1u);
        ASSERT_TRUE(std::isinf(endless.Events()[0].strength));
        Script({width});
        EXPECT_EQ(endless.StepCount(1.0f, 0), 0);
    }
}

} // namespace
