#include <gtest/gtest.h>

#include "engine/core/WorkerPool.h"
#include "game/Data/GameManager.h"
#include "game/PC/WallooApp/PayApp.h"
#include "game/House/PlayerMovement.h"
#include "game/PC/VidnookApp/PostButton.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/game/PC/VidnookApp/ChannelFixture.h"

namespace {

class ChannelSaveFixture : public ChannelFixture {
protected:
    GameManager* LoadWith(const SaveData& saved) {
        dir.Write("saveData.json", SaveDataToText(saved));
        GameManager* gm = nullptr;
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* o = w.CreateObject("GameManager");
            gm = o->AddComponent<GameManager>();
            // The load restores the wallet before the channel and waits for it.
            w.CreateObject("Wallet", o)->AddComponent<PayApp>();
            // The load also waits for a post button before it restores the cooldowns.
            w.CreateObject("PostButton", o)->AddComponent<PostButton>();
            return o;
        });
        // The load restores the player first and waits for one.
        world.CreateObject("Player")->AddComponent<PlayerMovement>();
        Build();
        for (int i = 0; i < 100 && GameManager::IsLoading; ++i) {
            engine::WorkerPool::Shared().WaitIdle();
            world.Step(0.1f);
        }
        EXPECT_FALSE(GameManager::IsLoading);
        return gm;
    }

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
        m.LastTotals = {40000, 1200, 2, 0};
        return s;
    }

    TempSaveFolder dir;
};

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
    saved.Monetization.LastTotals = {1, 2, 3};
    GameManager* gm = LoadWith(saved);
    // The never-counted totals of start-up stand, so the restored counters are counted afresh.
    EXPECT_EQ(M().GetLastTotals()[0], 40000);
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
    EXPECT_EQ(onDisk->Monetization.LastTotals[0], M().GetLastTotals()[0]);
}

} // namespace
