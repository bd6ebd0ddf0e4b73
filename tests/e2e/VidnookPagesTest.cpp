// The channel pages in the real game scene: open the app, switch to the monetization tab, and read what
// a channel below and above each stream's unlock sees. Set FLATCAST_SCREENSHOT_DIR to keep the pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/Data/GameManager.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "scenes/Scenes.h"
#include "tests/e2e/ComputerPlay.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/SeededSave.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

class VidnookPages : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::SetPersistentDataPath(dir.path);
        ASSERT_TRUE(e2etest::SeedSeenTutorial(dir.path));
        engine::SettingsStore::ResetForTests(dir.path);
        scenes::RegisterScenes(world);
        ASSERT_TRUE(e2etest::PlayFromTitle(world, player));
        ASSERT_TRUE(StatsManager::Instance);
        monetization = world.FindFirst<Monetization>();
        ASSERT_TRUE(monetization);
    }
    void TearDown() override {
        world.SendQuit();
        world.DestroyEverything();
        Monetization::OnSponsorshipsUnlocked.Clear();
        Monetization::OnSponsorshipProgressReset.Clear();
    }

    // The channel reaches `subs`; the page refreshes the way a finished video refreshes it.
    void SetSubs(int32_t subs) {
        StatsManager::Instance->TotalSubs = subs;
        StatsManager::Instance->UpdateUI();
        monetization->UpdateAllEarnings();
        player.Step(2);
    }
    static bool Shown(const engine::Component* piece) { return piece && piece->Owner().ActiveSelf(); }
    bool PageShown(const std::string& name) const {
        const engine::SceneObject* page = world.FindByName(name);
        return page && engine::CanvasGroup::StateAt(*page).alpha > 0.5f;
    }
    void Shot(const std::string& name) {
        const char* keep = std::getenv("FLATCAST_SCREENSHOT_DIR");
        // The test's own folder: runs at the same time on one machine must not share a picture's name.
        const std::filesystem::path folder =
            keep ? std::filesystem::path(keep) : std::filesystem::path(dir.path);
        const auto png = folder / ("vidnook_" + name + ".png");
        ASSERT_TRUE(player.Screenshot(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 1000u);
        if (!keep) std::filesystem::remove(png);
    }

    TempSaveFolder dir;
    engine::World world;
    testsupport::ScriptedPlayer player{world};
    Monetization* monetization = nullptr;
};

TEST_F(VidnookPages, MonetizationShowsEachStreamBelowAndAboveItsUnlock) {
    ASSERT_TRUE(player.CanDraw());
    ASSERT_TRUE(e2etest::OpenComputerApp(world, player, "Vidnook", "Analytics"));
    player.Step(2);
    EXPECT_TRUE(PageShown("Analytics"));
    EXPECT_FALSE(PageShown("Monetize"));
    ASSERT_TRUE(player.TapObject("MonetizeTab"));
    player.Step(2);
    EXPECT_TRUE(PageShown("Monetize"));
    EXPECT_FALSE(PageShown("Analytics"));

    Monetization& m = *monetization;
    // The loops below index by stream and the expected texts belong to these thresholds, so a
    // different list stops the test here.
    ASSERT_EQ(m.unlockSubs, (std::vector<int32_t>{1000, 5000, 10000, 20000}));
    for (const auto& label : m.earningsTexts)
        EXPECT_TRUE(label->HasAllGlyphs(label->text)) << label->text;
    EXPECT_TRUE(
        m.closeInfoButtons[0]->Owner().GetComponentInChildren<engine::Label>(true)->HasAllGlyphs("\u00D7"));

    // Counters from earlier videos; each stream counts them once it unlocks. The load set the counted
    // totals to the record's zeros, so the clicks count too.
    m.AdsWatched = 12000;
    m.TotalAffiliateClicks = 10020;
    m.SponsorshipDealsCompleted = 10;
    m.MerchandiseItemsSold = 2500;
    // A new channel's record holds multiplier 0 until its first video starts and sets its own.
    m.SetCurrentVideoEarningMultiplier(1.0f);

    // The texts one stream's card must show once it is unlocked.
    struct Unlocked {
        const char* counter;
        const char* value;
        const char* level;
        const char* earnings;
    };
    // The earnings follow from the counters: 12000 ads at 1.50 per thousand make 18.00, 10020
    // clicks at 0.15 make 1503.00, 10 deals at 75 make 750.00, and 2500 items at 3.75 make
    // 9375.00.
    const Unlocked unlockedTexts[4] = {
        {"Ads Watched: 12000", "Avg RPM: \u00D0 1.50", "Lv 2", "Total Earnings: \u00D0 18.00"},
        {"Clicks: 10020", "Avg Rate: \u00D0 0.15 / click", "Lv 2", "Total Earnings: \u00D0 1503.00"},
        {"Deals Completed: 10", "Avg Payout: \u00D0 75", "Lv 2", "Total Earnings: \u00D0 750.00"},
        {"Items Sold: 2500", "Profit/Item: \u00D0 3.75", "Lv 2", "Total Earnings: \u00D0 9375.00"},
    };
    // Each name tells which streams are open just below the threshold of the same index: at 4999
    // subscribers, index 1, only the ads are.
    const char* lockedShots[4] = {"all_locked", "ads_only", "two_unlocked", "three_unlocked"};

    for (int i = 0; i < 4; ++i) {
        const int32_t threshold = m.unlockSubs[i];
        // Tests both sides of the limit: 999 must leave the first stream locked and 1000 must open
        // it.
        for (const int32_t subs : {threshold - 1, threshold}) {
            SCOPED_TRACE("subs " + std::to_string(subs));
            SetSubs(subs);
            // All four streams are checked at each count, so an unlock that also opened or closed
            // a neighbour would be noticed. At 5000 the first two are open and the others locked.
            for (int s = 0; s < 4; ++s) {
                SCOPED_TRACE("stream " + std::to_string(s));
                const bool unlocked = subs >= m.unlockSubs[s];
                EXPECT_EQ(m.lockedPanels[s]->ActiveSelf(), !unlocked);
                EXPECT_EQ(m.unlockedPanels[s]->ActiveSelf(), unlocked);
                EXPECT_EQ(Shown(m.levelTexts[s].Get()), unlocked);
                EXPECT_EQ(Shown(m.infoButtons[s].Get()), unlocked);
                // The progress text is expected to follow the count even after the unlock, when
                // its panel is hidden: at 20000 the first stream reads "20000 / 1000".
                EXPECT_EQ(m.lockedProgressTexts[s]->text,
                          std::to_string(subs) + " / " + std::to_string(m.unlockSubs[s]));
                if (unlocked) {
                    // The stat labels lie in pairs, counter first and value second, so stream 3
                    // uses entries 6 and 7.
                    EXPECT_EQ(m.statTexts[2 * s]->text, unlockedTexts[s].counter);
                    EXPECT_EQ(m.statTexts[2 * s + 1]->text, unlockedTexts[s].value);
                    EXPECT_EQ(m.levelTexts[s]->text, unlockedTexts[s].level);
                    EXPECT_EQ(m.earningsTexts[s]->text, unlockedTexts[s].earnings);
                }
            }
            // The deal progress and its message belong to the stream that opens at 10000 and must
            // stay hidden below that.
            EXPECT_EQ(Shown(m.sponsorshipProgressText.Get()), subs >= 10000);
            EXPECT_EQ(m.sponsorshipMessagePanel->ActiveSelf(), subs >= 10000);
            if (subs == threshold - 1) {
                // Converting the divisor to float avoids an integer division, which would give 0.
                // For the first stream the bar is filled to 999 / 1000 = 0.999.
                EXPECT_FLOAT_EQ(m.lockedProgressBars[i]->fillAmount, (threshold - 1) / float(threshold));
                Shot(lockedShots[i]);
            }
        }
    }
    EXPECT_EQ(m.sponsorshipProgressText->text, "0/3");
    // Passing 10000 must also store the unlock; the fallback of 0 makes a missing key fail the
    // check.
    EXPECT_EQ(engine::SettingsStore::GetInt(Monetization::UnlockedSponsorshipsKey, 0), 1);
    Shot("all_unlocked");

    // The info button opens the stream's explanation over its card; the close button swaps back.
    ASSERT_TRUE(player.TapObject("InfoButton"));
    player.Step();
    EXPECT_TRUE(m.infoPanels[0]->ActiveSelf());
    EXPECT_TRUE(Shown(m.closeInfoButtons[0].Get()));
    Shot("info_open");
    ASSERT_TRUE(player.TapObject("CloseInfoButton"));
    player.Step();
    EXPECT_FALSE(m.infoPanels[0]->ActiveSelf());

    // The statistics tab shows the totals the streams earned.
    StatsManager::Instance->TotalViews = 123456;
    StatsManager::Instance->TotalVideos = 42;
    StatsManager::Instance->UpdateUI();
    ASSERT_TRUE(player.TapObject("AnalyticsTab"));
    player.Step(2);
    EXPECT_TRUE(PageShown("Analytics"));
    // The sum of the four streams: 18 + 1503 + 750 + 9375 = 11646. Each stream must have been
    // credited once although the loop refreshed the earnings eight times.
    EXPECT_EQ(StatsManager::Instance->lifetimeEarningsText->text, "11646 DC");
    // This is the count left by the last round of the loop, the highest threshold.
    EXPECT_EQ(StatsManager::Instance->lifetimeSubsText->text, "20000");
    EXPECT_EQ(StatsManager::Instance->lifetimeViewsText->text, "123456");
    Shot("analytics");
}

} // namespace
