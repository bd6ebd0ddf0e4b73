/*
 * Checks that the channel survives a save and a load: statistics, monetization, wallet link,
 * paid-out amount and profile. The fixture writes a save file, builds a game manager with the real
 * restore steps and the objects those steps wait for, and steps the world until the load ends or a
 * step limit is reached. Tests then compare the live objects with the saved values, change some of
 * them, save again and read the file back. The order of the steps matters, because a later one may
 * overwrite what an earlier one caused, so one test pins the list itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "game/Data/GameManager.h"
#include "game/House/PlayerMovement.h"
#include "game/PC/VidnookApp/Payout.h"
#include "game/PC/VidnookApp/PostButton.h"
#include "game/PC/VidnookApp/Profile.h"
#include "game/PC/WallooApp/PayApp.h"
#include "game/Saving/SaveSteps.h"
#include "scenes/VidnookChannel.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/game/PC/VidnookApp/ChannelFixture.h"

namespace {

// The pointers below belong to the world's objects and are valid only while it lives. A page that
// a test leaves out keeps its null pointer.
class ChannelSaveFixture : public ChannelFixture {
protected:
    // Every owner the load waits for, as the game scene has them; the payout and the profile pages can be
    // left out to see what the load does without them.
    GameManager* LoadWith(const SaveData& saved, bool withPayout = true, bool withProfile = true) {
        // The file has to be in place before the manager exists, since the manager reads it once
        // it starts.
        dir.Write("saveData.json", SaveDataToText(saved));
        GameManager* gm = nullptr;
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* o = w.CreateObject("GameManager");
            gm = o->AddComponent<GameManager>();
            gm->restoreSteps = SaveSteps::BuildRestoreSteps();
            gm->refreshBlocks = SaveSteps::BuildRefreshBlocks();
            // The load restores the wallet before the channel and waits for it.
            wallet = w.CreateObject("Wallet", o)->AddComponent<PayApp>();
            // The load also waits for a post button before it restores the cooldowns.
            w.CreateObject("PostButton", o)->AddComponent<PostButton>();
            engine::SceneObject* pages = w.CreateObject("ChannelPages", o);
            pages->GetOrAddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {1460, 836});
            if (withPayout) payout = scenes::BuildPayoutPage(w, pages)->GetComponent<Payout>();
            if (withProfile) profile = scenes::BuildProfilePage(w, pages)->GetComponent<Profile>();
            return o;
        });
        // The load restores the player first and waits for one.
        world.CreateObject("Player")->AddComponent<PlayerMovement>();
        // The channel comes last and its build already steps the world twice, so the load is under
        // way while its later owners have only just appeared.
        Build();
        // Waiting for the workers before each step keeps the result independent of thread timing.
        // The limit of 100 steps, 10 s of game time, lets a load that can't finish return to the
        // test instead of hanging it.
        for (int i = 0; i < 100 && GameManager::IsLoading; ++i) {
            engine::WorkerPool::Shared().WaitIdle();
            world.Step(0.1f);
        }
        // A missing payout must not hold up the load, so the end is expected without one as well.
        // Only a missing profile leaves it waiting.
        if (withProfile) {
            EXPECT_FALSE(GameManager::IsLoading);
        }
        return gm;
    }

    // The file is written in the background, so it is read only after the flush. Callers check the
    // result before using it, as it may hold no data.
    std::optional<SaveData> SavedNow(GameManager& gm) {
        gm.SaveEverything();
        SaveSystem::Flush(std::chrono::seconds(10));
        return SaveDataFromText(dir.Read("saveData.json"));
    }

    // A channel whose numbers agree with each other: the earnings 120 + 60 + 141 make the 321 in
    // the statistics. A test that changes one of them should keep that sum in mind.
    static SaveData Channel() {
        SaveData s;
        s.Stats = {15000, 800000, 12, 321.0f};
        MonetizationData& m = s.Monetization;
        m.TotalAffiliateClicks = 1200;
        m.AffiliateRate = 0.1f;
        m.AffiliateLinksEarnings = 120.0f;
        m.AdsWatched = 40000;
        m.AdRpm = 2.0f;
        m.AdRevenueEarnings = 60.0f;
        m.SponsorshipDealsCompleted = 2;
        m.SponsorshipAvgPayout = 50.0f;
        m.SponsorshipsEarnings = 141.0f;
        m.CurrentVideoEarningMultiplier = 1.4f;
        m.PostsThisDeal = 2;
        // The first three equal the ads, clicks and deals set above. The load therefore finds no
        // growth and leaves the saved earnings alone; with smaller totals it would count them
        // again.
        m.LastTotals = {40000, 1200, 2, 0};
        return s;
    }

    TempSaveFolder dir;
    PayApp* wallet = nullptr;
    Payout* payout = nullptr;
    Profile* profile = nullptr;
};

// Restoring 15000 subscribers unlocks the sponsorships, and an unlock resets the deal progress.
// The 2 of 3 posts survive only because the monetization step runs after the statistics step.
TEST_F(ChannelSaveFixture, LoadRestoresTheChannelAndKeepsTheDealProgress) {
    LoadWith(Channel());
    EXPECT_EQ(model.stats->TotalSubs, 15000);
    EXPECT_EQ(model.stats->TotalViews, 800000);
    EXPECT_EQ(model.stats->TotalVideos, 12);
    EXPECT_EQ(Text(model.stats->lifetimeViewsText), "800000");
    EXPECT_EQ(M().AdsWatched, 40000);
    EXPECT_FLOAT_EQ(M().CurrentVideoEarningMultiplier(), 1.4f);
    EXPECT_EQ(M().PostsThisDeal(), 2)
        << "the unlock at the statistics step comes before the progress returns";
    EXPECT_EQ(Text(M().sponsorshipProgressText), "2/3");
    EXPECT_TRUE(M().unlockedPanels[2]->ActiveSelf());
    EXPECT_FALSE(M().unlockedPanels[3]->ActiveSelf());
    EXPECT_FLOAT_EQ(M().AdRevenueEarnings, 60.0f) << "nothing new to count";
    EXPECT_FLOAT_EQ(M().AdRpm, 2.0f);
    EXPECT_EQ(Text(M().statTexts[0]), "Ads Watched: 40000");
    EXPECT_FLOAT_EQ(model.stats->TotalEarnings, 321.0f);
}

TEST_F(ChannelSaveFixture, SaveWritesTheChannelBackAndAShortTotalsListIsIgnored) {
    SaveData saved = Channel();
    // Three values where four are expected. The list must be dropped as a whole, since using part
    // of it would set 40000 ads against a last total of 1.
    saved.Monetization.LastTotals = {1, 2, 3};
    GameManager* gm = LoadWith(saved);
    // The never-counted totals of start-up stand, so the restored counters are counted afresh.
    EXPECT_EQ(M().GetLastTotals()[0], 40000);
    // The revenue is counted again from the restored counters: 40 thousand ads at 2 per thousand,
    // times 1.4, is 112. The saved 60 is replaced, not added to.
    EXPECT_FLOAT_EQ(M().AdRevenueEarnings, 2.0f * 40.0f * 1.4f);
    M().AdsWatched = 41000;
    model.stats->TotalSubs = 16000;
    gm->SaveEverything();
    SaveSystem::Flush(std::chrono::seconds(10));
    auto onDisk = SaveDataFromText(dir.Read("saveData.json"));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->Stats.TotalSubs, 16000);
    EXPECT_EQ(onDisk->Stats.TotalVideos, 12);
    EXPECT_EQ(onDisk->Monetization.AdsWatched, 41000);
    EXPECT_EQ(onDisk->Monetization.PostsThisDeal, 2);
    EXPECT_FLOAT_EQ(onDisk->Monetization.CurrentVideoEarningMultiplier, 1.4f);
    ASSERT_EQ(onDisk->Monetization.LastTotals.size(), 4u);
    // Compared with the live totals and not with a fixed number: the file must hold what the
    // channel holds, and not the short list it was loaded from.
    EXPECT_EQ(onDisk->Monetization.LastTotals[0], M().GetLastTotals()[0]);
}

// A refresh block names the step it follows, so renaming a step means changing its block too. The
// shop purchases and the offline session have a step but no block.
TEST(ChannelSaveOrder, RestoreStepsAndRefreshBlocksRunInTheOwnersOrder) {
    std::vector<std::string> steps;
    for (const GameManager::RestoreStep& step : SaveSteps::BuildRestoreSteps())
        steps.push_back(step.name);
    EXPECT_EQ(steps, (std::vector<std::string>{"LoadPlayerPositionWhenReady", "RestoreShopPurchases",
                                               "LoadPayAppDataWhenReady", "LoadProfileDataWhenReady",
                                               "LoadStatsDataWhenReady", "LoadMonetizationDataWhenReady",
                                               "RestorePostButtonCooldownsWhenReady",
                                               "RestoreOfflineSessionIfAny"}));
    std::vector<std::string> blocks;
    for (const GameManager::RefreshBlock& block : SaveSteps::BuildRefreshBlocks())
        blocks.push_back(block.afterStep);
    EXPECT_EQ(blocks, (std::vector<std::string>{"LoadPlayerPositionWhenReady", "LoadPayAppDataWhenReady",
                                                "LoadProfileDataWhenReady", "LoadStatsDataWhenReady",
                                                "LoadMonetizationDataWhenReady",
                                                "RestorePostButtonCooldownsWhenReady"}));
}

// The values differ from the defaults, so one that was dropped on load or save would show up as a
// difference.
TEST_F(ChannelSaveFixture, LinkPaidOutAndProfileAreRestoredAndWrittenBackUnchanged) {
    SaveData saved = Channel();
    saved.PayApp = {"flat@wloo", 2500.0f, true};
    saved.Monetization.PaidOutEarnings = 300.0f;
    saved.Profile = {"Night Owl", "March 5, 2026"};
    GameManager* gm = LoadWith(saved);
    ASSERT_TRUE(payout && profile);
    EXPECT_TRUE(payout->IsLinked());
    EXPECT_FLOAT_EQ(payout->PaidOutEarnings(), 300.0f);
    EXPECT_EQ(Text(profile->profileNameText), "Night Owl");
    EXPECT_EQ(Text(profile->joinedDateText), "Joined: March 5, 2026");
    // The page writes its limit text during a frame, so one has to pass before the text reflects
    // the restored amounts.
    world.Step(0.02f);
    EXPECT_EQ(Text(payout->withdrawLimitValue), "21/10000") << "321 earned, 300 paid out";

    auto onDisk = SavedNow(*gm);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->PayApp, saved.PayApp);
    EXPECT_EQ(onDisk->Profile.Name, "Night Owl");
    EXPECT_EQ(onDisk->Profile.JoinedDate, "March 5, 2026") << "saved without the label's prefix";
    EXPECT_FLOAT_EQ(onDisk->Monetization.PaidOutEarnings, 300.0f);
    EXPECT_EQ(onDisk->Stats, saved.Stats);

    // The enabled selection image is itself the link state, and the save reads it from there. In
    // the same way the joined date is read back from its label.
    payout->selectionImage->SetEnabled(false);
    profile->joinedDateText->text = "some day";
    onDisk = SavedNow(*gm);
    ASSERT_TRUE(onDisk);
    EXPECT_FALSE(onDisk->PayApp.IsWalletLinked);
    EXPECT_EQ(onDisk->Profile.JoinedDate, "some day") << "a label without the prefix is saved as it stands";
}

// The saved channel has no profile name, and an empty one must not blank the label. The name built
// into the page stays and is what the next save writes.
TEST_F(ChannelSaveFixture, AnEmptySavedProfileLeavesTheScenesName) {
    GameManager* gm = LoadWith(Channel());
    ASSERT_TRUE(profile);
    EXPECT_EQ(Text(profile->profileNameText), "My Channel");
    auto onDisk = SavedNow(*gm);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->Profile.Name, "My Channel");
}

// With no payout to ask, the save must carry over what was loaded. Writing false and 0 in their
// place would unlink the wallet and make 12000 already paid out available again.
TEST_F(ChannelSaveFixture, WithoutAPayoutTheLinkAndThePaidOutAmountKeepTheirRecordedValues) {
    SaveData saved = Channel();
    saved.PayApp.IsWalletLinked = true;
    saved.Monetization.PaidOutEarnings = 12000.0f;
    GameManager* gm = LoadWith(saved, /*withPayout=*/false);
    auto onDisk = SavedNow(*gm);
    ASSERT_TRUE(onDisk);
    EXPECT_TRUE(onDisk->PayApp.IsWalletLinked);
    EXPECT_FLOAT_EQ(onDisk->Monetization.PaidOutEarnings, 12000.0f);
}

TEST_F(ChannelSaveFixture, WithoutAProfileTheLoadWaitsForOne) {
    LoadWith(Channel(), true, /*withProfile=*/false);
    EXPECT_TRUE(GameManager::IsLoading);
    // The save holds 15000 subscribers, so 0 shows that the steps run strictly in turn: one that
    // waits for its owner holds back those behind it.
    EXPECT_EQ(model.stats->TotalSubs, 0) << "the steps after the profile have not run";
}

} // namespace
