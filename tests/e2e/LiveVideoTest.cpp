// The real game from the title screen: open the post window, post the 10-second video, watch the figures
// and the chat rise, see it complete, the channel credited, the save written and the button cool down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/util/Random.h"
#include "engine/util/SeededRandom.h"
#include "game/Data/GameManager.h"
#include "game/Data/SaveSystem.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/PostButton.h"
#include "game/PC/VidnookApp/PostPanelController.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "scenes/Scenes.h"
#include "tests/e2e/ComputerPlay.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/SeededSave.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

std::string TextOf(engine::World& world, const std::string& name) {
    engine::SceneObject* o = world.FindByName(name);
    const engine::Label* label = o ? o->GetComponent<engine::Label>() : nullptr;
    return label ? label->text : "<none>";
}

// A missing list gives -1 and an empty one gives 0, so the test's check for more than 0 fails in
// both cases.
int ChatMessages(engine::World& world) {
    engine::SceneObject* content = world.FindByName("LiveChatContent");
    return content ? static_cast<int>(content->ChildCount()) : -1;
}

// Pictures go to FLATCAST_SHOTS when it is set, so a person can look at them.
void Shot(testsupport::ScriptedPlayer& player, const std::string& name) {
    if (const char* dir = std::getenv("FLATCAST_SHOTS")) player.Screenshot(std::string(dir) + "/" + name);
}

class LiveVideoGame : public ::testing::Test {
protected:
    // StartGame loads the scenes later, so the folder, the seeded save, the clock and the random
    // source are all in place before any game object can read them. A failed seed ends SetUp
    // early; gtest then skips the test body but still runs TearDown.
    void SetUp() override {
        engine::Files::SetPersistentDataPath(dir.path);
        ASSERT_TRUE(e2etest::SeedSeenTutorial(dir.path));
        engine::SettingsStore::ResetForTests(dir.path);
        engine::Clock::Set(clock);
        // The fixed seed gives the same sequence of random numbers on each run, which keeps the
        // figures and the chat repeatable.
        engine::Random::SetSource(std::make_shared<engine::SeededRandom>(20240611));
        // The sink captures this and appends to a member, so it must be removed before the fixture
        // is destroyed.
        sink =
            engine::Log::AddSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    // All of this is process-wide state that a later test would otherwise inherit.
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        engine::Random::SetSource(nullptr);
        engine::Clock::Set(nullptr);
        Monetization::OnSponsorshipsUnlocked.Clear();
        Monetization::OnSponsorshipProgressReset.Clear();
        PostButton::aVideoIsPlaying = false; // outlives the world, as in the game
    }

    // A failed ASSERT here returns from this helper alone, so the tests go on to check for
    // themselves that the objects they need were found.
    void StartGame() {
        scenes::RegisterScenes(world);
        ASSERT_TRUE(e2etest::PlayFromTitle(world, player));
    }

    // Members are destroyed in reverse order: the player goes before the world it refers to, and
    // the folder goes last.
    TempSaveFolder dir;
    // Stepping frames does not move this clock. It stands at 2024-04-29 15:06:40 UTC until a test
    // advances it, so the cooldown, which runs on the clock, can be tested apart from the video,
    // which runs on frames.
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(638500000000000000);
    std::vector<std::string> log;
    int sink = 0;
    engine::World world;
    testsupport::ScriptedPlayer player{world, 1280, 720, 1.0f / 30.0f};
};

TEST_F(LiveVideoGame, TenSecondVideoFromThePostPageToTheCooldown) {
    StartGame();
    StatsManager* stats = StatsManager::Instance.Get();
    ASSERT_TRUE(stats);
    // A channel with an audience, so the chat talks and the first two streams count live.
    stats->TotalSubs = 6000;
    // TotalSubs was written straight into the field, so the refresh is called by hand.
    stats->UpdateUI();
    auto* panel = world.FindFirst<PostPanelController>();
    ASSERT_TRUE(panel);
    PostButton* post10 = PostButton::FindByConfigIndex(0);
    PostButton* post30 = PostButton::FindByConfigIndex(1);
    ASSERT_TRUE(post10 && post30);

    ASSERT_TRUE(e2etest::OpenComputerApp(world, player, "Vidnook", "Home"));
    player.Step(2);
    EXPECT_EQ(TextOf(world, "PostButton0Caption"), "Post");
    Shot(player, "post_page.png");

    ASSERT_TRUE(player.TapObject("PostButton0"));
    ASSERT_TRUE(panel->IsPlaying());
    ASSERT_TRUE(panel->PanelVisible());
    EXPECT_TRUE(PostButton::aVideoIsPlaying);
    EXPECT_TRUE(PostButton::lastActivatedButton.Is(post10));

    // Counts shown each second: views never fall, and the figures on the panel follow the session.
    int lastViews = 0;
    // Six of the ten seconds are played here, so the video is still running at each check and both
    // buttons stay locked, each for its own reason.
    for (int second = 1; second <= 6; ++second) {
        player.StepSeconds(1.0);
        EXPECT_EQ(TextOf(world, "LiveViews"), "Views: " + std::to_string(panel->DisplayedViews()));
        EXPECT_EQ(TextOf(world, "LiveSubs"), "Subscribers: " + std::to_string(panel->DisplayedSubs()));
        EXPECT_GE(panel->DisplayedViews(), lastViews);
        lastViews = panel->DisplayedViews();
        EXPECT_FALSE(post30->GetComponent<engine::Button>()->interactable) << "one video at a time";
        EXPECT_FALSE(post10->GetComponent<engine::Button>()->interactable) << "its own panel is showing";
    }
    EXPECT_GT(lastViews, 0);
    EXPECT_GT(ChatMessages(world), 0) << "the chat talks while the video runs";
    // A little over four seconds can remain, depending on the frames spent around the tap, so
    // either reading is accepted.
    const std::string left = TextOf(world, "RemainingTime");
    EXPECT_TRUE(left == "00:04" || left == "00:05") << left;
    Shot(player, "live_video.png");

    // Both totals are taken in the middle of the video. The sums checked after the end hold only
    // if nothing was credited before this point and the whole of the displayed figures is added
    // once.
    const int viewsBefore = stats->TotalViews;
    const int videosBefore = stats->TotalVideos;
    // With the six seconds above this makes 10.5, half a second past the end, so the completing
    // frame falls inside this stretch.
    player.StepSeconds(4.5);
    ASSERT_FALSE(panel->IsPlaying());
    ASSERT_TRUE(panel->VideoCompleted());
    EXPECT_EQ(TextOf(world, "RemainingTime"), "00:00");
    EXPECT_EQ(stats->TotalVideos, videosBefore + 1) << "credited once";
    EXPECT_EQ(stats->TotalViews, viewsBefore + panel->DisplayedViews());
    EXPECT_EQ(stats->TotalSubs, 6000 + panel->DisplayedSubs());
    const Monetization* m = world.FindFirst<Monetization>();
    ASSERT_TRUE(m);
    // These are compared without an earlier reading because this is the only video played in the
    // run.
    EXPECT_EQ(m->AdsWatched, panel->LiveAdsWatched());
    EXPECT_EQ(m->TotalAffiliateClicks, panel->LiveAffiliateClicks());
    EXPECT_FLOAT_EQ(stats->TotalEarnings, m->GetTotalEarnings());

    // The completion's save holds the new totals but not yet the cooldown, which starts after it.
    ASSERT_TRUE(SaveSystem::Flush(std::chrono::seconds(10)));
    // The totals are parsed back from the file itself, so this checks what was written, not what
    // the game holds in memory.
    auto saved = SaveDataFromText(dir.Read("saveData.json"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Stats.TotalVideos, videosBefore + 1);
    EXPECT_FALSE(saved->VideoSession.IsActive);
    ASSERT_FALSE(saved->PostButtons.empty());
    EXPECT_EQ(saved->PostButtons[0].ConfigIndex, 0);
    EXPECT_EQ(saved->PostButtons[0].CooldownEndTimeTicks, 0);
    // The clock still reads 15:06:40 although more than ten seconds of frames have passed, so a
    // ten-second cooldown ends at 15:06:50. The line shows that the cooldown did start, even
    // though the saved end time is 0.
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "[PostButton] Started cooldown for configIndex 0: 2024-04-29T15:06:50.0000000Z"),
              log.end());

    // Back closes the finished video; the cooldown counts down by the UTC clock and ends.
    ASSERT_TRUE(player.TapObject("LiveBackButton"));
    EXPECT_FALSE(PostButton::aVideoIsPlaying);
    // The caption is read after one more frame, which gives the button a chance to redraw it.
    player.Step();
    EXPECT_EQ(TextOf(world, "PostButton0Caption"), "0:10");
    EXPECT_TRUE(post30->GetComponent<engine::Button>()->interactable);
    Shot(player, "cooldown.png");
    // This leaves 10 - 4.5 = 5.5 seconds, and the caption shows 0:06, so a part of a second counts
    // as a whole one.
    clock->AdvanceSeconds(4.5);
    player.Step();
    EXPECT_EQ(TextOf(world, "PostButton0Caption"), "0:06");
    // 4.5 + 5.5 is exactly ten, so the button must be free at the end time itself, not one tick
    // later.
    clock->AdvanceSeconds(5.5);
    player.Step();
    EXPECT_EQ(TextOf(world, "PostButton0Caption"), "Post");
    EXPECT_TRUE(post10->GetComponent<engine::Button>()->interactable);

    // The quit is sent while the objects still exist, and both calls come before TearDown takes
    // away the clock, the random source and the log sink.
    world.SendQuit();
    world.DestroyEverything();
}

// Back during play hides the panel without ending the session, and the same post button then
// brings the panel back.
TEST_F(LiveVideoGame, BackAndReopenWhilePlaying) {
    StartGame();
    auto* panel = world.FindFirst<PostPanelController>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(e2etest::OpenComputerApp(world, player, "Vidnook", "Home"));
    player.Step();
    // This video has to outlast the nine seconds or so played below; if it ended sooner, there
    // would be no running session to reopen.
    ASSERT_TRUE(player.TapObject("PostButton2"));
    player.StepSeconds(3.0);
    ASSERT_TRUE(player.TapObject("LiveBackButton"));
    EXPECT_TRUE(panel->IsPlaying());
    EXPECT_FALSE(panel->PanelVisible());
    player.Step();
    EXPECT_EQ(TextOf(world, "PostButton2Caption"), "Open");
    const std::string frozen = TextOf(world, "LiveViews");
    player.StepSeconds(5.0);
    EXPECT_EQ(TextOf(world, "LiveViews"), frozen) << "hidden labels stand still";

    ASSERT_TRUE(player.TapObject("PostButton2"));
    EXPECT_TRUE(panel->PanelVisible());
    player.StepSeconds(1.1);
    EXPECT_EQ(TextOf(world, "LiveViews"), "Views: " + std::to_string(panel->DisplayedViews()));
    // "Open" is offered only while the running video is hidden; with its panel showing, the button
    // reads "Post" again.
    EXPECT_EQ(TextOf(world, "PostButton2Caption"), "Post");
    // 3.0 + 5.0 + 1.1 is 9.1 seconds, plus a few single frames and taps, which the tolerance takes
    // in. A session that paused while hidden would read a little over four.
    EXPECT_NEAR(panel->ElapsedTime(), 9.2f, 0.2f) << "the same session went on in the background";

    world.SendQuit();
    world.DestroyEverything();
}

} // namespace
