// The real game over two runs on one data folder: a 10-second video still running at quit is completed
// at the next start by the clock, credited once, and its button cools down for what is left.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "engine/util/Random.h"
#include "engine/util/SeededRandom.h"
#include "game/Data/SaveSystem.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/PostButton.h"
#include "game/PC/VidnookApp/PostPanelController.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "tests/e2e/ComputerPlay.h"
#include "tests/e2e/GameRun.h"
#include "tests/game/Data/SaveTestSupport.h"

namespace {

using e2etest::GameRun;

// Runs the game three times on one data folder with a controlled clock and a seeded random source,
// following one video from its start, through a quit in the middle, to its completion at the next
// start. The first run leaves an active session in the save, the clock is moved while no game
// runs, and the second run must finish and credit that session. The third run confirms that
// nothing is credited again. Each run lives in its own block, so its save is complete before the
// next one reads it.
class VideoAcrossRuns : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Files::SetPersistentDataPath(dir.path);
        engine::SettingsStore::ResetForTests(dir.path);
        // The clock and the random source are set before any run starts, so all three runs use the
        // same ones.
        engine::Clock::Set(clock);
        engine::Random::SetSource(std::make_shared<engine::SeededRandom>(7));
        SaveData seeded;
        // A record marked this way skips the tutorial, which would otherwise stand between the
        // test and the computer.
        seeded.HasSeenTutorial = true;
        dir.Write("saveData.json", SaveDataToText(seeded));
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        engine::Clock::Set(nullptr);
        // The event lists and the playing flag are static and outlive the world. Clearing them
        // keeps one test's handlers and state out of the next.
        Monetization::OnSponsorshipsUnlocked.Clear();
        Monetization::OnSponsorshipProgressReset.Clear();
        PostButton::aVideoIsPlaying = false;
    }

    TempSaveFolder dir;
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(638500000000000000);
};

TEST_F(VideoAcrossRuns, AVideoRunningAtQuitCompletesOfflineWithTheRestOfItsCooldown) {
    // Declared outside the block because it is compared after the first run has ended.
    int storedViews = 0;
    {
        GameRun first(1.0f / 30.0f);
        ASSERT_TRUE(e2etest::OpenComputerApp(first.world, first.player, "Vidnook", "Home"));
        ASSERT_TRUE(first.player.TapObject("PostButton0"));
        first.player.StepSeconds(3.0);
        auto* panel = first.world.FindFirst<PostPanelController>();
        ASSERT_TRUE(panel && panel->IsPlaying());
        storedViews = panel->DisplayedViews();
    }
    auto atQuit = SaveDataFromText(dir.Read("saveData.json"));
    ASSERT_TRUE(atQuit);
    ASSERT_TRUE(atQuit->VideoSession.IsActive);
    EXPECT_EQ(atQuit->VideoSession.DisplayedViews, storedViews);
    // The tolerance of 0.1 s equals three steps of 1/30 s.
    EXPECT_NEAR(atQuit->VideoSession.ElapsedTime, 3.0f, 0.1f);

    // Closed for 12 s by the clock: the video's length ran out 2 s ago, 8 s of its cooldown are left.
    clock->AdvanceSeconds(12);
    {
        // The 12 s on the clock less the 10 s video leave 2 s past its end; the 3 s stepped in the
        // first run do not add to them. Those 2 s come off the cooldown, which gives the 0:08
        // below.
        GameRun second(1.0f / 30.0f);
        ASSERT_TRUE(StatsManager::Instance);
        EXPECT_EQ(StatsManager::Instance->TotalVideos, 1);
        // Completing the video may add views to those already displayed but must not lose any of
        // them.
        EXPECT_GE(StatsManager::Instance->TotalViews, storedViews);
        auto* panel = second.world.FindFirst<PostPanelController>();
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->IsPlaying());
        second.player.Step();
        EXPECT_EQ(second.TextOf("PostButton0Caption"), "0:08");
        // This run is still going, so the save has to be flushed before the file is read.
        ASSERT_TRUE(SaveSystem::Flush(std::chrono::seconds(10)));
        auto onDisk = SaveDataFromText(dir.Read("saveData.json"));
        ASSERT_TRUE(onDisk);
        EXPECT_FALSE(onDisk->VideoSession.IsActive);
        EXPECT_EQ(onDisk->Stats.TotalVideos, 1);
    }
    {
        GameRun third(1.0f / 30.0f);
        EXPECT_EQ(StatsManager::Instance->TotalVideos, 1) << "credited once";
    }
}

} // namespace
