/*
 * Checks how the channel's totals reach the labels, the earnings and the unlocks. Several tests
 * build the channel model, write totals straight into the stats and call UpdateUI, which sums the
 * monetization streams into TotalEarnings, fills the labels and unlocks panels in one pass. The
 * rest cover adding a finished video and the object's life: the frame's delay before the first
 * display, the single shared Instance, and what is left when that goes.
 */
#include <gtest/gtest.h>

#include <climits>

#include "tests/game/PC/VidnookApp/ChannelFixture.h"

namespace {

class StatsManagerFixture : public ChannelFixture {};

TEST_F(StatsManagerFixture, LabelsShowTheTotalsAndEarningsInWholeDC) {
    Build();
    model.stats->TotalViews = 12345;
    model.stats->TotalSubs = 999;
    model.stats->TotalVideos = 4;
    model.stats->TotalEarnings = 1234.56f;
    model.stats->UpdateUI();
    EXPECT_EQ(Text(model.stats->lifetimeViewsText), "12345");
    EXPECT_EQ(Text(model.stats->lifetimeSubsText), "999");
    EXPECT_EQ(Text(model.stats->lifetimeVideosText), "4");
    EXPECT_EQ(Text(model.stats->lifetimeEarningsText), "1235 DC");
}

// The total is set before the object starts; after the first step the label still reads "0" and
// after the second it shows 7.
TEST_F(StatsManagerFixture, FirstDisplayWaitsAFrameAfterStart) {
    world.Instantiate([&](engine::World& w, engine::SceneObject*) {
        engine::SceneObject* root = w.CreateObject("VidnookWindow");
        model = scenes::BuildVidnookModel(w, root);
        model.stats->TotalViews = 7;
        return root;
    });
    world.Step(0.02f);
    EXPECT_EQ(Text(model.stats->lifetimeViewsText), "0");
    world.Step(0.02f);
    EXPECT_EQ(Text(model.stats->lifetimeViewsText), "7");
}

// While the streams sum to 0, a restored total is kept. Once they have earned, their sum replaces
// it: 12.5 + 0.5 gives 13, not 88 + 13.
TEST_F(StatsManagerFixture, RestoredEarningsStandUntilTheStreamsHaveEarned) {
    Build();
    model.stats->TotalEarnings = 88.0f;
    model.stats->UpdateUI();
    EXPECT_FLOAT_EQ(model.stats->TotalEarnings, 88.0f);
    M().MerchandiseEarnings = 12.5f;
    M().AdRevenueEarnings = 0.5f;
    model.stats->UpdateUI();
    EXPECT_FLOAT_EQ(model.stats->TotalEarnings, 13.0f);
    EXPECT_EQ(Text(model.stats->lifetimeEarningsText), "13 DC");
}

// Only one label is bound and no streams exist, so UpdateUI must skip what is missing and keep the
// earnings at 3.
TEST_F(StatsManagerFixture, WithoutMonetizationTheLabelsStillUpdate) {
    StatsManager* stats = nullptr;
    engine::Label* subs = nullptr;
    world.Instantiate([&](engine::World& w, engine::SceneObject*) {
        engine::SceneObject* o = w.CreateObject("Stats");
        stats = o->AddComponent<StatsManager>();
        subs = w.CreateObject("Subs", o)->AddComponent<engine::Label>();
        stats->lifetimeSubsText = subs;
        return o;
    });
    world.Step(0.02f);
    stats->TotalSubs = 50;
    stats->TotalEarnings = 3.0f;
    stats->UpdateUI();
    EXPECT_EQ(subs->text, "50");
    EXPECT_FLOAT_EQ(stats->TotalEarnings, 3.0f);
}

TEST_F(StatsManagerFixture, CrossingAThresholdUnlocksInTheSameCall) {
    Build();
    model.stats->TotalSubs = 1000;
    model.stats->UpdateUI();
    EXPECT_TRUE(M().unlockedPanels[0]->ActiveSelf());
}

// No step runs in between, so the duplicate already counts as gone when Instantiate returns, and
// Instance still names the first.
TEST_F(StatsManagerFixture, ASecondInstanceRemovesItsOwnObject) {
    Build();
    engine::SceneObject* extra = nullptr;
    world.Instantiate([&](engine::World& w, engine::SceneObject*) {
        extra = w.CreateObject("SecondStats");
        extra->AddComponent<StatsManager>();
        return extra;
    });
    engine::Handle<engine::SceneObject> handle = extra;
    EXPECT_FALSE(handle);
    EXPECT_TRUE(StatsManager::Instance.Is(model.stats));
}

TEST_F(StatsManagerFixture, InstanceGoesEmptyWithItsObject) {
    Build();
    world.Destroy(&model.stats->Owner());
    world.Step(0.02f);
    EXPECT_FALSE(StatsManager::Instance);
    M().UpdateLockedPanels(); // every stream counts as locked
    EXPECT_TRUE(M().lockedPanels[0]->ActiveSelf());
}

// The first argument is the subscribers and the second the views: the subscribers go from 0 to 10,
// while INT_MAX - 1 + 5 stops at INT_MAX. The call counts one video.
TEST_F(StatsManagerFixture, AddVideoStatsSaturatesAndIgnoresEarnings) {
    Build();
    model.stats->TotalViews = INT_MAX - 1;
    model.stats->AddVideoStats(10, 5, 99.0f);
    EXPECT_EQ(model.stats->TotalViews, INT_MAX);
    EXPECT_EQ(model.stats->TotalSubs, 10);
    EXPECT_EQ(model.stats->TotalVideos, 1);
    EXPECT_FLOAT_EQ(model.stats->TotalEarnings, 0.0f);
}

} // namespace
