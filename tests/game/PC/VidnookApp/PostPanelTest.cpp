/*
 * Follows one video from its start through the viewer reports to its end, and checks what the
 * channel is credited with. Live figures grow inside the panel while the video runs, and reach the
 * statistics and monetization only when it completes or is ended early; closing or leaving drops
 * them. Tests that need exact numbers stop the simulation and send reports by hand, with scripted
 * random draws. The others step the world past the video's length and compare the channel's growth
 * with the panel's own figures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/util/MathUtil.h"
#include "engine/util/ScriptedRandom.h"
#include "tests/game/PC/VidnookApp/PostPanelFixture.h"

namespace {

using Access = PostPanelTestAccess;

// Minutes do not turn into hours, so 3600 s reads 60:00, and 3599.5 is rounded up to the same
// text. A negative time reads as zero.
TEST(PostPanelRemaining, MinutesAndSecondsOfTheTimeLeftRoundedUp) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{95.2f, "01:36"}, {10.0f, "00:10"},   {0.01f, "00:01"},  {0.0f, "00:00"},
                 {-3.0f, "00:00"}, {3600.0f, "60:00"}, {3599.5f, "60:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(PostPanelController::FormatRemaining(c.seconds), c.text) << c.seconds;
}

TEST_F(PostPanelFixture, TheStartHandlesTheFirstViewerReport) {
    Build();
    Post(0);
    EXPECT_TRUE(panel->IsPlaying());
    EXPECT_TRUE(panel->PanelVisible());
    EXPECT_TRUE(panel->panelRoot->ActiveSelf());
    EXPECT_EQ(panel->canvasGroup->alpha, 1.0f);
    // The first report counts in full as a rise from zero, so the displayed views equal the last
    // count. Subscribers are 0.0919 of the views, rounded down.
    const int views = panel->DisplayedViews();
    EXPECT_EQ(views, panel->LastViewCount());
    EXPECT_EQ(panel->DisplayedSubs(), engine::FloorToInt(0.0919f * static_cast<float>(views)));
    EXPECT_EQ(Text(panel->viewsText), "Views: " + std::to_string(views));
    EXPECT_EQ(Text(panel->remainingTimeText), "00:10");
    EXPECT_FALSE(panel->adsWatchedText->Owner().ActiveSelf()) << "a channel below every threshold";
}

TEST_F(PostPanelFixture, ViewsAddEveryRiseAndStreamsCountOnlyIfUnlockedAtStart) {
    Build();
    // With 150 subscribers, the thresholds of 100 unlock three streams while the one at 100000
    // stays locked. Both must be set before Post, because the start decides which streams count.
    monetization->unlockSubs = {100, 100, 100000, 100};
    stats->TotalSubs = 150;
    monetization->TotalAffiliateClicks = 5000000; // the channel's level does not set the live rate
    Post(0);
    // From here on only the reports below change the figures. The values read next are the
    // baseline, since the start has already counted one report.
    Access::StopSimulation(*panel);
    const int base = panel->DisplayedViews();
    const int start = panel->LastViewCount();
    const int ads = panel->LiveAdsWatched();
    const int items = panel->LiveMerchItemsSold();
    const int clicks = panel->LiveAffiliateClicks();
    auto script = std::make_shared<engine::ScriptedRandom>();
    engine::Random::SetSource(script);

    // Each rise draws ads, then items: rises of 1 never round up to one, a rise of 5 always gives 2 ads.
    script->Push(0.4f).Push(0.008f);
    Access::Report(*panel, start + 1);
    EXPECT_EQ(panel->LiveAdsWatched(), ads);
    EXPECT_EQ(panel->LiveMerchItemsSold(), items);
    // 5 * 0.3 = 1.5 and 5 * 0.4 = 2.0 both round to 2 ads, 4 in all. The item draws stay near 0.01
    // and add nothing.
    script->Push(0.3f).Push(0.002f);
    Access::Report(*panel, start + 6);
    script->Push(0.4f).Push(0.002f);
    Access::Report(*panel, start + 11);
    EXPECT_EQ(panel->LiveAdsWatched(), ads + 4);
    EXPECT_EQ(panel->LiveAffiliateClicks(), clicks) << "0.02 of a rise of 5 rounds to 0";

    // 100, 80, 100: a fall adds nothing and draws nothing; the rise back adds again.
    script->Push(0.35f).Push(0.005f);
    Access::Report(*panel, start + 100);
    EXPECT_EQ(panel->DisplayedViews(), base + 100);
    EXPECT_EQ(panel->LiveAffiliateClicks(), clicks + 2) << "0.02 of a rise of 89";
    Access::Report(*panel, start + 80);
    // A draw from the empty script would be counted as missed, so zero here shows that the fall
    // asked for no random number.
    EXPECT_EQ(script->MissedDraws(), 0u);
    EXPECT_EQ(panel->DisplayedViews(), base + 100);
    script->Push(0.35f).Push(0.005f);
    Access::Report(*panel, start + 100);
    EXPECT_EQ(panel->DisplayedViews(), base + 120);
    EXPECT_EQ(panel->DisplayedSubs(), engine::FloorToInt(0.0919f * static_cast<float>(base + 120)));
    EXPECT_EQ(Text(panel->adsWatchedText), "Ads Watched: " + std::to_string(panel->LiveAdsWatched()));
    EXPECT_EQ(Text(panel->merchItemsSoldText), "Items Sold: " + std::to_string(panel->LiveMerchItemsSold()));
    EXPECT_TRUE(panel->affiliateLiveClicksText->Owner().ActiveSelf());
    EXPECT_TRUE(panel->merchItemsSoldText->Owner().ActiveSelf());
    // Values left over would mean that a rise drew less often than twice.
    EXPECT_EQ(script->Remaining(), 0u);
}

TEST_F(PostPanelFixture, AStreamUnlockedDuringTheVideoDoesNotCountLive) {
    Build();
    Post(0);
    Access::StopSimulation(*panel);
    // The channel had no subscribers when the video started. Reaching 50000 now unlocks streams
    // for the channel, but the running video keeps what it found at its start.
    stats->TotalSubs = 50000;
    stats->UpdateUI();
    Access::Report(*panel, panel->LastViewCount() + 500);
    EXPECT_EQ(panel->LiveAdsWatched(), 0);
    EXPECT_EQ(panel->LiveAffiliateClicks(), 0);
    EXPECT_FALSE(panel->adsWatchedText->Owner().ActiveSelf());
}

// Shown or sent to the background, a finished video adds exactly its own figures to the channel, once.
TEST_F(PostPanelFixture, CompletionCreditsTheChannelOnceShownOrInTheBackground) {
    Build();
    // Low thresholds and the refresh before Post have the streams open at the start, so there is
    // revenue to credit.
    monetization->unlockSubs = {10, 10, 100000, 10};
    stats->TotalSubs = 5000;
    stats->UpdateUI();
    int completed = 0;
    panel->onVideoCompleted.Add([&] { ++completed; });

    for (bool background : {false, true}) {
        SCOPED_TRACE(background ? "background" : "shown");
        // The totals are read anew on each pass, because the second video adds to what the first
        // one left.
        const int subs = stats->TotalSubs;
        const int views = stats->TotalViews;
        const int videos = stats->TotalVideos;
        const int ads = monetization->AdsWatched;
        Post(0);
        if (background) panel->Back();
        // The video of row 0 lasts 10 s; the extra half second makes sure that its end is handled.
        StepSeconds(10.5f);
        ASSERT_FALSE(panel->IsPlaying());
        EXPECT_TRUE(panel->VideoCompleted());
        EXPECT_EQ(stats->TotalVideos, videos + 1);
        EXPECT_EQ(stats->TotalViews, views + panel->DisplayedViews());
        EXPECT_EQ(stats->TotalSubs, subs + panel->DisplayedSubs());
        EXPECT_EQ(monetization->AdsWatched, ads + panel->LiveAdsWatched());
        // Without this, the equality above would also hold if no ads had been counted at all.
        EXPECT_GT(panel->LiveAdsWatched(), 0);
        EXPECT_FLOAT_EQ(stats->TotalEarnings, monetization->GetTotalEarnings());
        EXPECT_GT(stats->TotalEarnings, 0.0f);
        EXPECT_EQ(Text(panel->remainingTimeText), background ? "00:10" : "00:00")
            << "a hidden panel keeps its last shown time";

        // Nothing changes after the end, even with the panel left open.
        const int after = panel->DisplayedViews();
        StepSeconds(3.0f);
        EXPECT_EQ(panel->DisplayedViews(), after);
        EXPECT_EQ(stats->TotalVideos, videos + 1);
    }
    EXPECT_EQ(completed, 2);
}

TEST_F(PostPanelFixture, WithoutMonetizationOnlyTheStatisticsGrow) {
    Build(false);
    Post(1);
    StepSeconds(30.5f, 0.1f);
    EXPECT_EQ(stats->TotalVideos, 1);
    EXPECT_EQ(stats->TotalViews, panel->DisplayedViews());
    EXPECT_EQ(stats->TotalEarnings, 0.0f);
    EXPECT_EQ(panel->LiveAdsWatched(), 0);
}

// Posting while another session runs (a resumed video without its button) must not leave both running.
TEST_F(PostPanelFixture, ASecondStartEndsTheRunningSession) {
    Build();
    int completed = 0;
    panel->onVideoCompleted.Add([&] { ++completed; });
    Post(0);
    StepSeconds(5.0f);
    Post(0);
    // 12 s is enough for the second video of 10 s, and the first would have ended within it too.
    // One completion, and views equal to the panel's current ones, show that the first session was
    // dropped without credit.
    StepSeconds(12.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(stats->TotalVideos, 1);
    EXPECT_EQ(stats->TotalViews, panel->DisplayedViews());
}

TEST_F(PostPanelFixture, BackReopenCloseExitAndEndEarly) {
    Build();
    int backs = 0, closes = 0, completions = 0;
    panel->onBack.Add([&] { ++backs; });
    panel->onPanelClosed.Add([&] { ++closes; });
    panel->onVideoCompleted.Add([&] { ++completions; });

    panel->Reopen();
    EXPECT_FALSE(panel->PanelVisible()) << "nothing to reopen";

    // Row 2 lasts 60 s, long enough to hide, reopen and close the panel before it ends.
    Post(2);
    StepSeconds(2.0f);
    panel->Back();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(panel->canvasGroup->alpha, 0.0f);
    const std::string frozen = Text(panel->viewsText);
    StepSeconds(5.0f);
    EXPECT_EQ(Text(panel->viewsText), frozen);
    panel->Reopen();
    // Time ran on in the background: 2 + 5 + 1.1 = 8.1 s of 60. The label, frozen while hidden,
    // has caught up by now.
    StepSeconds(1.1f);
    EXPECT_EQ(Text(panel->viewsText), "Views: " + std::to_string(panel->DisplayedViews()));
    EXPECT_NEAR(panel->videoProgressBar->Value(), 8.1f / 60.0f, 0.01f);

    // Closing drops the video: no credit, and nothing moves any more.
    panel->Close();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(panel->IsPlaying());
    const int views = panel->DisplayedViews();
    // About 52 s of the video were left, so a session still running would finish and be credited
    // within these 60 s.
    StepSeconds(60.0f, 0.25f);
    EXPECT_EQ(panel->DisplayedViews(), views);
    EXPECT_EQ(stats->TotalVideos, 0);
    EXPECT_EQ(completions, 0);

    // Ending early counts what the video reached.
    Post(2);
    StepSeconds(3.0f);
    panel->EndVideoEarly();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(stats->TotalVideos, 1);
    EXPECT_EQ(stats->TotalViews, panel->DisplayedViews());
    EXPECT_EQ(panel->videoProgressBar->Value(), 1.0f);
    EXPECT_EQ(Text(panel->remainingTimeText), "00:00");
    panel->EndVideoEarly();
    EXPECT_EQ(completions, 1) << "only while playing";

    // Back after the end closes the panel.
    panel->Back();
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(panel->PanelVisible());

    // Exit during a video closes the panel like Close does: the event is raised, but the video
    // count stays at 1.
    Post(2);
    panel->Exit();
    EXPECT_EQ(closes, 3);
    EXPECT_FALSE(panel->panelRoot->ActiveSelf());
    EXPECT_EQ(stats->TotalVideos, 1);
}

TEST_F(PostPanelFixture, TheBounceBoxStaysOnTheScreenAndReflects) {
    Build();
    Post(7);
    const engine::RectTransform* box = panel->bounceBox.Get();
    EXPECT_EQ(box->Owner().Parent(), &panel->videoScreen->Owner());
    EXPECT_EQ(box->sizeDelta, (engine::Vec2{40, 40})) << "a box without a size gets the default";
    EXPECT_NEAR(panel->BounceVelocity().Magnitude(), 300.0f, 0.01f);
    const engine::Vec2 start = box->anchoredPosition;
    // The start keeps 50 units from the edges of a screen that reaches 480 to each side of its
    // centre.
    EXPECT_GE(start.x, -480 + 50 - 0.01f);
    EXPECT_LE(start.x, 480 - 50 + 0.01f);
    bool reflected = false;
    const engine::Vec2 v0 = panel->BounceVelocity();
    // 400 steps of 0.05 s at speed 300 make a path of 6000 units, far longer than the screen, so
    // the box must meet an edge. Its half size of 20 is added to the position, which keeps the
    // whole box inside 480 by 270.
    for (int i = 0; i < 400; ++i) {
        world.Step(0.05f);
        const engine::Vec2 p = box->anchoredPosition;
        ASSERT_GE(p.x - 20, -480.01f);
        ASSERT_LE(p.x + 20, 480.01f);
        ASSERT_GE(p.y - 20, -270.01f);
        ASSERT_LE(p.y + 20, 270.01f);
        const engine::Vec2 v = panel->BounceVelocity();
        reflected = reflected || (v.x != v0.x || v.y != v0.y);
    }
    EXPECT_TRUE(reflected);
}

TEST_F(PostPanelFixture, ANarrowScreenStillPlacesTheBox) {
    // Half of 60 minus the margin of 50 is -20, so the range for the start is turned around, from
    // 20 down to -20. The box must still get a finite position between the two.
    screenSize = {60, 60};
    Build();
    Post(0);
    const engine::Vec2 p = panel->bounceBox->anchoredPosition;
    EXPECT_GE(p.x, -20.01f);
    EXPECT_LE(p.x, 20.01f);
    StepSeconds(1.0f);
    EXPECT_TRUE(std::isfinite(panel->bounceBox->anchoredPosition.x));
}

} // namespace
