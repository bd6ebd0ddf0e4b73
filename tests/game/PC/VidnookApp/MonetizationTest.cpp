/*
 * Checks how a channel unlocks its four income streams and how their counters become money. A new
 * subscriber number goes through StatsManager's UpdateUI to the monetization page, which compares
 * it with the thresholds and shows or hides the pieces of each stream. Earnings come from the
 * growth of a counter since its last counted total, valued at the level the counter has reached,
 * and -1 marks a total that was never counted. The streams share one index order in the arrays:
 * ads, affiliate clicks, sponsorship deals, merchandise items.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "tests/game/PC/VidnookApp/ChannelFixture.h"

namespace {

// Calls the static level and value functions in pairs, as the earnings code needs them: a counter
// gives a level, and the level gives the worth of one unit.
TEST(MonetizationLevels, LevelsFollowTheThresholdsAndValuesTheLevel) {
    struct Case {
        const char* stream;
        int32_t (*level)(int32_t);
        float (*value)(int32_t);
        int32_t counter;
        int32_t expectedLevel;
        float expectedValue;
    };
    // Rows sit on both sides of a threshold, because reaching it already counts: 9999 ads are
    // level 1 at 1.0 and 10000 are level 2 at 1.5. Negative counters stay at level 1 and very
    // large ones at level 10.
    const Case cases[] = {
        {"ads", Monetization::GetAdRevenueLevel, Monetization::GetAdRpm, -5, 1, 1.0f},
        {"ads", Monetization::GetAdRevenueLevel, Monetization::GetAdRpm, 9999, 1, 1.0f},
        {"ads", Monetization::GetAdRevenueLevel, Monetization::GetAdRpm, 10000, 2, 1.5f},
        {"ads", Monetization::GetAdRevenueLevel, Monetization::GetAdRpm, 1499999, 9, 5.0f},
        {"ads", Monetization::GetAdRevenueLevel, Monetization::GetAdRpm, 1500000, 10, 6.0f},
        {"clicks", Monetization::GetAffiliateLinksLevel, Monetization::GetAffiliateLinksRate, INT_MIN, 1,
         0.10f},
        {"clicks", Monetization::GetAffiliateLinksLevel, Monetization::GetAffiliateLinksRate, 59999, 3,
         0.20f},
        {"clicks", Monetization::GetAffiliateLinksLevel, Monetization::GetAffiliateLinksRate, 60000, 4,
         0.25f},
        {"clicks", Monetization::GetAffiliateLinksLevel, Monetization::GetAffiliateLinksRate, 749999, 9,
         0.50f},
        {"clicks", Monetization::GetAffiliateLinksLevel, Monetization::GetAffiliateLinksRate, INT_MAX, 10,
         0.75f},
        {"deals", Monetization::GetSponsorshipLevel, Monetization::GetSponsorshipAvgPayoutForLevel, 9, 1,
         50.0f},
        {"deals", Monetization::GetSponsorshipLevel, Monetization::GetSponsorshipAvgPayoutForLevel, 10, 2,
         75.0f},
        {"deals", Monetization::GetSponsorshipLevel, Monetization::GetSponsorshipAvgPayoutForLevel, 250, 10,
         800.0f},
        {"items", Monetization::GetMerchandiseLevel, Monetization::GetMerchandiseProfitForLevel, 2499, 1,
         2.5f},
        {"items", Monetization::GetMerchandiseLevel, Monetization::GetMerchandiseProfitForLevel, 2500, 2,
         3.75f},
        {"items", Monetization::GetMerchandiseLevel, Monetization::GetMerchandiseProfitForLevel, 200000, 10,
         20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stream << " " << c.counter);
        const int32_t level = c.level(c.counter);
        EXPECT_EQ(level, c.expectedLevel);
        EXPECT_FLOAT_EQ(c.value(level), c.expectedValue);
    }
    // Levels outside 2..10 are worth level 1.
    for (int32_t level : {INT_MIN, -1, 0, 11, INT_MAX}) {
        EXPECT_FLOAT_EQ(Monetization::GetAdRpm(level), 1.0f);
        EXPECT_FLOAT_EQ(Monetization::GetAffiliateLinksCTR(level), 0.02f);
        EXPECT_FLOAT_EQ(Monetization::GetMerchandiseProfitForLevel(level), 2.5f);
    }
    EXPECT_FLOAT_EQ(Monetization::GetAffiliateLinksCTR(5), 0.10f);
    EXPECT_FLOAT_EQ(Monetization::GetAffiliateLinksCTR(10), 0.20f);
}

// Adds nothing to the channel fixture; it gives these tests a suite name of their own.
class MonetizationFixture : public ChannelFixture {};

TEST_F(MonetizationFixture, StartShowsTheInitialTexts) {
    Build();
    EXPECT_EQ(Text(M().statTexts[0]), "Ads Watched: 0");
    EXPECT_EQ(Text(M().statTexts[1]), "Avg RPM: Ð 1.00");
    EXPECT_EQ(Text(M().statTexts[2]), "Clicks: 0");
    EXPECT_EQ(Text(M().statTexts[3]), "Avg Rate: Ð 0.10 / click");
    EXPECT_EQ(Text(M().statTexts[4]), "Deals Completed: 0");
    EXPECT_EQ(Text(M().statTexts[5]), "Avg Payout: Ð 50");
    EXPECT_EQ(Text(M().statTexts[6]), "Items Sold: 0");
    EXPECT_EQ(Text(M().statTexts[7]), "Profit/Item: Ð 2.50");
    // Lv 0 is the text before a stream has been counted. The level functions themselves start at
    // 1, so the first earnings update moves the label to Lv 1.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Text(M().levelTexts[i]), "Lv 0");
        EXPECT_EQ(Text(M().earningsTexts[i]), "Total Earnings: Ð 0.00");
        EXPECT_EQ(Text(M().lockedProgressTexts[i]), "0 / " + std::to_string(M().unlockSubs[i]));
        EXPECT_FALSE(Shown(M().infoButtons[i].Get())) << "a locked stream hides its info button";
        EXPECT_FALSE(M().infoPanels[i]->ActiveSelf());
    }
    EXPECT_EQ(Text(M().sponsorshipProgressText), "0/3");
}

// Below and at each threshold: the views, the progress text and bar, and which pieces show.
TEST_F(MonetizationFixture, EachStreamUnlocksAtItsThreshold) {
    Build();
    // The thresholds rise with the index, so the subscribers go up through the loop and streams
    // opened earlier stay open.
    for (int i = 0; i < 4; ++i) {
        const int32_t threshold = M().unlockSubs[i];
        SCOPED_TRACE(threshold);
        // One subscriber short: for a threshold of 1000 the text reads 999 / 1000 and the bar is
        // filled to 0.999.
        SetSubs(threshold - 1);
        EXPECT_EQ(Text(M().lockedProgressTexts[i]),
                  std::to_string(threshold - 1) + " / " + std::to_string(threshold));
        EXPECT_FLOAT_EQ(M().lockedProgressBars[i]->fillAmount, (threshold - 1) / float(threshold));
        EXPECT_TRUE(M().lockedPanels[i]->ActiveSelf());
        EXPECT_FALSE(M().unlockedPanels[i]->ActiveSelf());
        EXPECT_FALSE(Shown(M().levelTexts[i].Get()));
        // There are two stat texts per stream, the counter at 2 * i and the unit value at 2 * i +
        // 1.
        EXPECT_FALSE(Shown(M().statTexts[2 * i].Get()));
        EXPECT_FALSE(Shown(M().infoButtons[i].Get()));
        EXPECT_FALSE(Shown(M().closeInfoButtons[i].Get()));

        SetSubs(threshold);
        EXPECT_FLOAT_EQ(M().lockedProgressBars[i]->fillAmount, 1.0f);
        EXPECT_FALSE(M().lockedPanels[i]->ActiveSelf());
        EXPECT_TRUE(M().unlockedPanels[i]->ActiveSelf());
        EXPECT_TRUE(Shown(M().levelTexts[i].Get()));
        EXPECT_TRUE(Shown(M().statTexts[2 * i + 1].Get()));
        EXPECT_TRUE(Shown(M().infoButtons[i].Get()));
        // Unlocking does not open the info panel, so the close button stays hidden and the info
        // button is the one shown.
        EXPECT_FALSE(Shown(M().closeInfoButtons[i].Get()));
    }
    // The text gives the real number past the threshold while the bar stops at full.
    EXPECT_EQ(Text(M().lockedProgressTexts[0]), "20000 / 1000");
    EXPECT_FLOAT_EQ(M().lockedProgressBars[0]->fillAmount, 1.0f);
}

TEST_F(MonetizationFixture, InfoButtonsSwapWithTheirPanelAndHideWhileLocked) {
    Build();
    // The clicks below have no effect unless the page is showing.
    OpenTab("Monetize");
    SetSubs(1000);
    M().infoButtons[0]->Click();
    EXPECT_TRUE(M().infoPanels[0]->ActiveSelf());
    EXPECT_FALSE(Shown(M().infoButtons[0].Get()));
    EXPECT_TRUE(Shown(M().closeInfoButtons[0].Get()));
    // Falling below the threshold hides both buttons but does not forget that the panel was open,
    // so reaching 1000 again brings back the close button and not the info button.
    SetSubs(999);
    EXPECT_FALSE(Shown(M().infoButtons[0].Get()));
    EXPECT_FALSE(Shown(M().closeInfoButtons[0].Get()));
    SetSubs(1000);
    EXPECT_TRUE(Shown(M().closeInfoButtons[0].Get())) << "the open state is remembered";
    M().closeInfoButtons[0]->Click();
    EXPECT_FALSE(M().infoPanels[0]->ActiveSelf());
    EXPECT_TRUE(Shown(M().infoButtons[0].Get()));
    M().OpenInfoPanel(1); // locked: the panel opens, and the next check hides its buttons
    M().CloseAllInfoPanels();
    EXPECT_FALSE(M().infoPanels[1]->ActiveSelf());
    M().OpenInfoPanel(7); // out of range: nothing
    M().OpenInfoPanel(-1);
}

TEST_F(MonetizationFixture, EarningsTurnCounterGrowthIntoMoney) {
    Build();
    // Reaches the highest threshold, so the views of all four streams are active; ads, clicks and
    // items earn nothing without that.
    SetSubs(20000);
    M().ConsumeSponsorshipsJustUnlockedFlag();

    // A counted total of 0: 250 ads at level 1 and multiplier 1.2.
    M().SetLastTotals({0, 0, 0, 0});
    M().SetCurrentVideoEarningMultiplier(1.2f);
    M().AdsWatched = 250;
    M().UpdateAdRevenueEarnings();
    // 250 / 1000 * 1.0 * 1.2 = 0.3, as the ad value is paid per thousand ads.
    EXPECT_FLOAT_EQ(M().AdRevenueEarnings, 0.3f);
    EXPECT_EQ(M().GetLastTotals()[0], 250);
    EXPECT_EQ(Text(M().statTexts[0]), "Ads Watched: 250");
    EXPECT_EQ(Text(M().levelTexts[0]), "Lv 1");
    EXPECT_EQ(Text(M().earningsTexts[0]), "Total Earnings: Ð 0.30");

    // No new ads: nothing changes.
    M().UpdateAdRevenueEarnings();
    EXPECT_FLOAT_EQ(M().AdRevenueEarnings, 0.3f);

    // Never counted: earnings restart from 0 before the growth is added.
    M().AdRevenueEarnings = 5.0f;
    M().SetLastTotals({-1, 0, 0, 0});
    M().UpdateAdRevenueEarnings();
    EXPECT_FLOAT_EQ(M().AdRevenueEarnings, 0.3f);

    // A batch crossing a threshold is valued at the level reached.
    M().SetCurrentVideoEarningMultiplier(1.0f);
    M().SetLastTotals({250, 9990, 0, 0});
    M().TotalAffiliateClicks = 10010;
    M().UpdateAffiliateLinksEarnings();
    // The growth is 10010 - 9990 = 20 clicks, and 20 * 0.15 = 3.0. The ten clicks below the
    // threshold get the new rate too; splitting the batch would give 2.5.
    EXPECT_FLOAT_EQ(M().AffiliateLinksEarnings, 3.0f);
    EXPECT_EQ(Text(M().statTexts[3]), "Avg Rate: Ð 0.15 / click");

    // Merchandise ignores the multiplier.
    for (float multiplier : {0.5f, 2.0f}) {
        M().SetCurrentVideoEarningMultiplier(multiplier);
        // Earnings and totals are put back for each pass, otherwise the second one would see no
        // growth. 10 items at 2.50 give 25 with either multiplier.
        M().MerchandiseEarnings = 0.0f;
        M().SetLastTotals({250, 10010, 0, 0});
        M().MerchandiseItemsSold = 10;
        M().UpdateMerchandiseEarnings();
        EXPECT_FLOAT_EQ(M().MerchandiseEarnings, 25.0f);
    }

    // Sponsorships count even while their view is hidden, and keep earnings when never counted.
    M().unlockedPanels[2]->SetActive(false);
    M().SponsorshipsEarnings = 7.0f;
    // -1 for deals means both are new, and here the earlier 7 is kept, unlike the ads above: 7 +
    // 50 * 2 * 2 = 207.
    M().SetLastTotals({250, 10010, -1, 10});
    M().SetCurrentVideoEarningMultiplier(2.0f);
    M().SponsorshipDealsCompleted = 2;
    M().UpdateSponsorshipsEarnings();
    EXPECT_FLOAT_EQ(M().SponsorshipsEarnings, 7.0f + 50.0f * 2 * 2.0f);
    // The sum of the four streams as the steps above left them, 235.3; a change to an earlier step
    // changes this number.
    EXPECT_FLOAT_EQ(M().GetTotalEarnings(), 0.3f + 3.0f + 207.0f + 25.0f);

    // The other streams earn only while their view is active.
    M().unlockedPanels[0]->SetActive(false);
    M().AdsWatched = 100000;
    // The 100000 ads are far above the last total, so the hidden view is what keeps the earnings
    // at 0.3.
    M().UpdateAllEarnings();
    EXPECT_FLOAT_EQ(M().AdRevenueEarnings, 0.3f);
}

// At the unlock, a clicks total that was never counted takes the present counter, so the 400
// earlier clicks show no growth and bring no money. Ads differ: their first count pays from 0.
TEST_F(MonetizationFixture, AffiliateClicksBeforeTheFirstCountNeverEarn) {
    Build();
    M().TotalAffiliateClicks = 400;
    SetSubs(5000);
    EXPECT_EQ(M().GetLastTotals()[1], 400);
    M().SetLastTotals({0, 0, 0, 0});
    // The stored 0 is a real total, so another subscriber change leaves it alone and the 400
    // clicks would now count as growth.
    SetSubs(5001);
    EXPECT_EQ(M().GetLastTotals()[1], 0) << "only a never-counted total takes the counter";
}

TEST_F(MonetizationFixture, EveryThirdPostCompletesADeal) {
    Build();
    int resets = 0;
    // The event is static and the handler refers to a local of this test, so the fixture's
    // TearDown has to clear it before another test raises the event.
    Monetization::OnSponsorshipProgressReset.Add([&] { ++resets; });
    // No subscribers are set, so posts advance a deal even while sponsorships are locked.
    M().IncrementPostCount();
    M().IncrementPostCount();
    EXPECT_EQ(Text(M().sponsorshipProgressText), "2/3");
    EXPECT_EQ(resets, 0);
    M().IncrementPostCount();
    EXPECT_EQ(M().SponsorshipDealsCompleted, 1);
    EXPECT_EQ(M().PostsThisDeal(), 0);
    EXPECT_EQ(Text(M().sponsorshipProgressText), "0/3");
    EXPECT_EQ(resets, 1);
    M().IncrementPostCount();
    EXPECT_EQ(Text(M().sponsorshipProgressText), "1/3");

    // A count past the target gives one deal per post and loses three posts, not everything: 5 + 1
    // - 3 = 3. The progress does not return to 0, so no reset is announced.
    M().SetPostsThisDeal(5);
    M().IncrementPostCount();
    EXPECT_EQ(M().PostsThisDeal(), 3);
    EXPECT_EQ(M().SponsorshipDealsCompleted, 2);
    EXPECT_EQ(resets, 1);
}

TEST_F(MonetizationFixture, SponsorshipUnlockIsStoredAnnouncedOnceAndConsumedOnce) {
    Build();
    int unlocks = 0;
    int resets = 0;
    Monetization::OnSponsorshipsUnlocked.Add([&] { ++unlocks; });
    Monetization::OnSponsorshipProgressReset.Add([&] { ++resets; });
    // A progress other than 0 makes the reset at the unlock visible.
    M().SetPostsThisDeal(2);
    // Cleared after setting the progress, so that what is counted from here on belongs to the
    // unlock.
    resets = 0;
    SetSubs(9999);
    EXPECT_EQ(unlocks, 0);
    EXPECT_FALSE(Shown(M().sponsorshipProgressText.Get()));
    EXPECT_FALSE(M().sponsorshipMessagePanel->ActiveSelf());
    EXPECT_FALSE(M().SponsorshipsJustUnlocked());

    // Crossing the threshold does several things in one update: it announces the unlock, clears
    // the deal progress, shows the text and the message panel, and stores the unlock in the
    // settings.
    SetSubs(10000);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(M().PostsThisDeal(), 0);
    EXPECT_TRUE(Shown(M().sponsorshipProgressText.Get()));
    EXPECT_TRUE(M().sponsorshipMessagePanel->ActiveSelf());
    EXPECT_EQ(engine::SettingsStore::GetInt("HasUnlockedSponsorships"), 1);
    // The file is read directly, because the store could answer GetInt from memory without having
    // written anything.
    std::ifstream file(settingsDir.File(engine::SettingsStore::FileName));
    std::stringstream onDisk;
    onDisk << file.rdbuf();
    EXPECT_NE(onDisk.str().find("HasUnlockedSponsorships"), std::string::npos) << "flushed at once";

    // A post after the unlock gives the next update something to lose if it reset the progress a
    // second time.
    M().IncrementPostCount();
    SetSubs(20000);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(M().PostsThisDeal(), 1) << "progress resets only at the unlock";
    // The flag outlasts later updates and stays set until it is consumed, so a reader that comes
    // late still sees the unlock.
    EXPECT_TRUE(M().SponsorshipsJustUnlocked());
    M().ConsumeSponsorshipsJustUnlockedFlag();
    EXPECT_FALSE(M().SponsorshipsJustUnlocked());
}

// Uses an object with just the two components, without the labels, panels, bars or buttons that
// Build supplies. The calls have to get through with those pieces absent and still do their
// counting.
TEST_F(MonetizationFixture, MissingPiecesAreSkipped) {
    world.Instantiate([&](engine::World& w, engine::SceneObject*) {
        engine::SceneObject* o = w.CreateObject("Bare");
        model.monetization = o->AddComponent<Monetization>();
        model.stats = o->AddComponent<StatsManager>();
        return o;
    });
    world.Step(0.02f);
    world.Step(0.02f);
    M().unlockSubs = {0, -5}; // too short, and thresholds any channel reaches
    // Runs the unlock checks for four streams against a list of two thresholds, both already
    // reached.
    SetSubs(3);
    M().IncrementPostCount();
    M().UpdateAllEarnings();
    M().UpdateSponsorshipsEarnings();
    M().CloseAllInfoPanels();
    // The post is counted although there is no label to show the progress.
    EXPECT_EQ(M().PostsThisDeal(), 1);
}

} // namespace
