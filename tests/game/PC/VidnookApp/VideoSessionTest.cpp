// The running video's record: written at the start, on pause and on quit; at the next load completed
// offline or resumed by the clock, with every figure from the file taken with care.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/WorkerPool.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "engine/ui/Button.h"
#include "game/Data/GameManager.h"
#include "game/Data/SaveSystem.h"
#include "game/PC/VidnookApp/PostButton.h"
#include "game/PC/VidnookApp/VideoConfigs.h"
#include "game/Saving/SaveSteps.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/game/PC/VidnookApp/PostPanelFixture.h"

namespace {

using engine::DateTime;

// The fake clock starts here, and Store counts back from it, so the age of a stored video is exact
// and does not depend on the real time.
constexpr int64_t Now = 638500000000000000;

// Adds a save folder, a fake clock, a game manager and the post buttons to the panel fixture. A
// test either posts a video and looks at the record it leaves, or writes a record with Store and
// calls the panel's restore by hand. BuildGame has to run before either, since Record reads the
// manager's current save.
class VideoSessionFixture : public PostPanelFixture {
protected:
    void SetUp() override {
        PostPanelFixture::SetUp();
        engine::Clock::Set(clock);
    }
    void TearDown() override {
        engine::Clock::Set(nullptr);
        // A static flag: left set, it would make the next test begin as if a video were running.
        PostButton::aVideoIsPlaying = false;
        PostPanelFixture::TearDown();
    }

    // A game manager whose load holds a fresh record and restores nothing, so a test calls the restore
    // itself; then, as in the game, the panel and its channel and one post button per row.
    void BuildGame(bool withManager = true) {
        if (withManager) {
            world.Instantiate([&](engine::World& w, engine::SceneObject*) {
                engine::SceneObject* o = w.CreateObject("GameManager");
                gm = o->AddComponent<GameManager>();
                // One step with no functions replaces the game's list, so loading does not restore
                // the video session before a test has written its record.
                gm->restoreSteps = {{"none", nullptr, nullptr}};
                gm->refreshBlocks = SaveSteps::BuildRefreshBlocks();
                return o;
            });
        }
        Build();
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* root = w.CreateObject("Game");
            for (int i = 0; i < VideoConfigs::Count; ++i) {
                engine::SceneObject* o = w.CreateObject("PostButton" + std::to_string(i), root);
                o->GetOrAddComponent<engine::RectTransform>();
                o->AddComponent<engine::Button>();
                auto* button = o->AddComponent<PostButton>();
                // Button index and config row are the same number, which lets the tests use
                // `buttons[row]` for the row in a record.
                button->configIndex = i;
                button->panelController = panel;
                button->cooldownText = AddLabel(w, o, "Caption");
                buttons[i] = button;
            }
            return root;
        });
        // Waiting for the workers lets the load's background part finish, and the step lets the
        // main thread take up the result. The limit of 50 turns a stuck load into a failure
        // instead of a hang.
        for (int i = 0; i < 50 && GameManager::IsLoading; ++i) {
            engine::WorkerPool::Shared().WaitIdle();
            world.Step(0.02f);
        }
        // A failed ASSERT leaves only this function: the totals below stay unset while the test
        // body carries on.
        ASSERT_FALSE(GameManager::IsLoading);
        // A channel over every threshold, so all four streams count.
        stats->TotalSubs = 20000;
        stats->TotalViews = 1000;
        stats->UpdateUI();
    }

    VideoSessionData& Record() { return gm->GetCurrentSave()->VideoSession; }
    // A running video stored as started that many seconds before now.
    VideoSessionData& Store(int row, double secondsAgo) {
        VideoSessionData& s = Record();
        // Clears everything a previous case stored, so the fields a test does not set are at their
        // defaults.
        s = {};
        s.IsActive = true;
        s.ConfigIndex = row;
        // Rounded to whole ticks, so 9.999 s ago stays just short of 10 s. A negative age puts the
        // start in the future, as after a clock set back.
        s.StartTimeUtcTicks = Now - static_cast<int64_t>(std::llround(secondsAgo * DateTime::TicksPerSecond));
        return s;
    }
    std::optional<SaveData> OnDisk() {
        // Saves are written in the background, so the file is read only after waiting for them,
        // for up to 10 s.
        SaveSystem::Flush(std::chrono::seconds(10));
        return SaveDataFromText(dir.Read("saveData.json"));
    }
    std::string Caption(int row) {
        // A step of no length refreshes the caption without letting any cooldown run off.
        world.Step(0.0f);
        return Text(buttons[row]->cooldownText);
    }

    TempSaveFolder dir;
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(Now);
    GameManager* gm = nullptr;
    PostButton* buttons[VideoConfigs::Count] = {};
};

TEST(VideoSessionEstimate, ViewRateOverAWholeVideoFollowsTheSubscribersNotTheLength) {
    const VideoConfig& shortest = VideoConfigs::configs[0];
    // Five subscribers count as ten, giving 9.6 views over the whole of row 0. This is where the
    // 10 views in the offline cases below come from.
    EXPECT_NEAR(PostPanelController::EstimateAverageViewRate(shortest, 5) * shortest.videoDuration, 9.6f,
                1e-4f);
    for (const VideoConfig& row : VideoConfigs::configs) {
        // The expected total has no duration in it: the rate times the row's length must cancel
        // the length out, so a longer video gets a lower rate and not more views. The growth
        // factor counts only between 0.6 and 1.4.
        const float whole = 25.0f * std::clamp(row.growthFactor, 0.6f, 1.4f) *
                            (1.0f + 0.7f * row.viralityChance) * 0.5f * std::log10(10001.0f);
        EXPECT_NEAR(PostPanelController::EstimateAverageViewRate(row, 10000) * row.videoDuration, whole,
                    whole * 1e-5f)
            << row.videoDuration;
    }
    // Subscriber totals from a file: below 10 count as 10, the top of the range does not overflow.
    EXPECT_FLOAT_EQ(PostPanelController::EstimateAverageViewRate(shortest, -50),
                    PostPanelController::EstimateAverageViewRate(shortest, 0));
    EXPECT_TRUE(std::isfinite(
        PostPanelController::EstimateAverageViewRate(shortest, std::numeric_limits<int32_t>::max())));
}

// The stored progress (`elapsed`, `views`, `ads`), the button's cooldown and the age of the start
// go in; the gains and the button's caption afterwards are what is expected.
struct OfflineCase {
    const char* name;
    int row;
    float elapsed;
    int views;
    int ads;
    float cooldown;
    double secondsAgo;
    int viewsGained;
    int subsGained;
    int adsGained;
    const char* caption;
};

TEST_F(VideoSessionFixture, AVideoWhoseLengthHasPassedCompletesOfflineOnceWithTheRestOfItsCooldown) {
    // Row 0 lasts 10 s. Started 15 s ago, it ended 5 s ago, so 5 s of a 10 s cooldown are left;
    // after 13 s there are 7. Row 2 lasts 60 s: 120 views and 30 ads in its first 30 s become 240
    // and 60. In "short progress" the same scaling would turn 50 views in 0.4 s into 1250; so
    // early a figure is passed over for the estimate of 10.
    const OfflineCase cases[] = {
        {"start only", 0, 0, 0, 0, 10, 15, 10, 0, 4, "0:05"},
        {"progress stored", 2, 30, 120, 30, 10, 70, 240, 18, 60, "Post"},
        {"3 s after the end", 0, 0, 0, 0, 10, 13, 10, 0, 4, "0:07"},
        {"20 s after the end", 0, 0, 0, 0, 10, 30, 10, 0, 4, "Post"},
        {"negative cooldown", 0, 0, 0, 0, -5, 11, 10, 0, 4, "Post"},
        {"decades ago", 7, 0, 0, 0, 10, 40.0 * 365 * 86400, 8, 0, 3, "Post"},
        {"short progress", 0, 0.4f, 50, 0, 10, 10, 10, 0, 4, "0:10"},
    };
    BuildGame();
    for (const OfflineCase& c : cases) {
        SCOPED_TRACE(c.name);
        buttons[c.row]->cooldownTime = c.cooldown;
        VideoSessionData& s = Store(c.row, c.secondsAgo);
        // The estimate goes by the subscribers at the start of the video, so it stays at 10 views
        // although the channel now has 20000.
        s.StartingTotalSubs = 5;
        s.ElapsedTime = c.elapsed;
        s.DisplayedViews = c.views;
        s.LiveAdsWatched = c.ads;
        // Taken anew for each case, because the totals keep growing through the loop.
        const int views = stats->TotalViews, subs = stats->TotalSubs, videos = stats->TotalVideos;
        const int ads = monetization->AdsWatched;

        panel->RestoreOfflineSessionIfAny();
        EXPECT_FALSE(panel->IsPlaying()) << "completed, not resumed";
        EXPECT_EQ(stats->TotalViews - views, c.viewsGained);
        EXPECT_EQ(stats->TotalSubs - subs, c.subsGained);
        EXPECT_EQ(stats->TotalVideos - videos, 1);
        EXPECT_EQ(monetization->AdsWatched - ads, c.adsGained);
        EXPECT_EQ(Caption(c.row), c.caption);
        // Checked in the file as well: if the credited totals were saved with the record still
        // active, the next load would credit the video again.
        auto disk = OnDisk();
        ASSERT_TRUE(disk);
        EXPECT_FALSE(disk->VideoSession.IsActive);
        EXPECT_EQ(disk->Stats.TotalViews, stats->TotalViews);

        panel->RestoreOfflineSessionIfAny();
        EXPECT_EQ(stats->TotalVideos - videos, 1) << "a second load credits nothing";
        // Most cases share row 0, so the cooldown left by one has to be cleared before the next.
        buttons[c.row]->SetCooldownRemainingSeconds(0);
    }
}

TEST_F(VideoSessionFixture, AVideoStillRunningByTheClockResumesWhereTheClockSays) {
    BuildGame();
    // Row 4 lasts 300 s. The stored progress stops at 40 s, but the clock says 100, so 200 views
    // become 200 * 100 / 40 = 500, a third of the bar is filled and 200 s remain.
    VideoSessionData& s = Store(4, 100);
    s.StartingTotalSubs = 300;
    s.ElapsedTime = 40;
    s.DisplayedViews = 200;
    panel->RestoreOfflineSessionIfAny();
    ASSERT_TRUE(panel->IsPlaying());
    EXPECT_FLOAT_EQ(panel->ElapsedTime(), 100.0f);
    EXPECT_EQ(Text(panel->viewsText), "Views: 500");
    EXPECT_EQ(Text(panel->subsText), "Subscribers: 27");
    EXPECT_EQ(Text(panel->liveCountText), "4") << "500 views over 101 s";
    EXPECT_EQ(Text(panel->remainingTimeText), "03:20");
    EXPECT_NEAR(panel->videoProgressBar->Value(), 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(Text(panel->adsWatchedText), "Ads Watched: 175");
    EXPECT_TRUE(PostButton::aVideoIsPlaying);
    EXPECT_TRUE(PostButton::lastActivatedButton.Is(buttons[4]));

    auto disk = OnDisk();
    ASSERT_TRUE(disk);
    const VideoSessionData& r = disk->VideoSession;
    EXPECT_TRUE(r.IsActive);
    EXPECT_FLOAT_EQ(r.ElapsedTime, 100.0f);
    EXPECT_EQ(r.DisplayedViews, 500);
    EXPECT_EQ(r.LiveAdsWatched, 175);
    // Were the start moved up to now, the next load would take the 100 s already played for time
    // still to come.
    EXPECT_EQ(r.StartTimeUtcTicks, Now - 100 * DateTime::TicksPerSecond) << "still measured from the start";
    EXPECT_EQ(r.StartingTotalSubs, 300);
    EXPECT_EQ(r.ConfigIndex, 4);

    // The caption shows no countdown because no cooldown is running; the button is blocked by the
    // playing video.
    EXPECT_EQ(Caption(4), "Post");
    EXPECT_FALSE(buttons[4]->GetComponent<engine::Button>()->interactable);
    EXPECT_FALSE(buttons[0]->GetComponent<engine::Button>()->interactable) << "one video at a time";
}

TEST_F(VideoSessionFixture, TheEdgeOfTheLengthAndAClockSetBack) {
    struct Case {
        const char* name;
        double secondsAgo;
        int storedViews;
        bool playing;
        float elapsed;
        const char* views;
        bool startAtTheLastDate = false;
    };
    // A start later than now counts as no time elapsed, and views already stored are kept rather
    // than scaled down to nothing. The end itself belongs to the completed side: 9.999 s still
    // resumes, 10 s does not.
    const Case cases[] = {
        {"clock set back, views stored", -500, 80, true, 0, "Views: 80"},
        {"clock set back, nothing stored", -500, 0, true, 0, "Views: 0"},
        {"just before the end", 10 - 0.001, 0, true, 9.999f, "Views: 10"},
        {"at the end", 10, 0, false, 0, nullptr},
        {"start beyond the last date", 0, 0, true, 0, "Views: 0", true},
    };
    BuildGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VideoSessionData& s = Store(0, c.secondsAgo);
        // The largest tick count lies far beyond the last date a calendar type can hold, so it
        // must be taken as a start in the future and not fail in the conversion.
        if (c.startAtTheLastDate) s.StartTimeUtcTicks = std::numeric_limits<int64_t>::max();
        s.StartingTotalSubs = 5;
        s.ElapsedTime = c.storedViews ? 4.0f : 0.0f;
        s.DisplayedViews = c.storedViews;
        const int videos = stats->TotalVideos;
        panel->RestoreOfflineSessionIfAny();
        EXPECT_EQ(panel->IsPlaying(), c.playing);
        if (c.playing) {
            EXPECT_NEAR(panel->ElapsedTime(), c.elapsed, 1e-3f);
            EXPECT_EQ(Text(panel->viewsText), c.views);
            EXPECT_EQ(stats->TotalVideos, videos);
            // Ends the resumed video so the next case starts with an idle panel.
            panel->Close();
        } else {
            EXPECT_EQ(stats->TotalVideos, videos + 1);
        }
        buttons[0]->SetCooldownRemainingSeconds(0);
        PostButton::aVideoIsPlaying = false;
    }
}

TEST_F(VideoSessionFixture, NothingHappensWithoutAnActiveRecordOfAKnownRow) {
    BuildGame();
    // The rows run from 0 to 7, so 8 is the first index past the table. Such a record is not
    // cleared either.
    for (int index : {-1, 8, 1000}) {
        Store(0, 5).ConfigIndex = index;
        const VideoSessionData before = Record();
        panel->RestoreOfflineSessionIfAny();
        EXPECT_FALSE(panel->IsPlaying()) << index;
        EXPECT_EQ(Record(), before) << "left for a later load";
    }
    // 50 s is well past the end of row 0, so the inactive flag is all that keeps this video from
    // being credited.
    Store(0, 50).IsActive = false;
    panel->RestoreOfflineSessionIfAny();
    EXPECT_EQ(stats->TotalVideos, 0);
    EXPECT_FALSE(dir.Has("saveData.json")) << "nothing saved";
}

TEST_F(VideoSessionFixture, WithoutAGameManagerNothingIsRecordedOrRestored) {
    BuildGame(/*withManager=*/false);
    // Posting has to work with no manager to keep the record, and neither the pause nor the
    // restore may rely on one.
    Post(0);
    EXPECT_TRUE(panel->IsPlaying());
    panel->OnPause(true);
    panel->RestoreOfflineSessionIfAny();
    EXPECT_FALSE(dir.Has("saveData.json"));
}

TEST_F(VideoSessionFixture, TheRecordFollowsTheStartPausesAndTheEnd) {
    BuildGame();
    Post(3);
    // A copy, not a reference, so the later comparisons see what the record was at the start.
    const VideoSessionData started = Record();
    EXPECT_TRUE(started.IsActive);
    EXPECT_EQ(started.ConfigIndex, 3);
    EXPECT_EQ(started.StartTimeUtcTicks, Now);
    EXPECT_EQ(started.StartingTotalSubs, 20000);
    EXPECT_EQ(started.DisplayedViews, 0);
    auto disk = OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->VideoSession, started) << "saved at the start";

    StepSeconds(5);
    // Progress goes into the record on a pause or at quit. A plain save writes the record as it
    // stands, still with the figures from the start.
    gm->SaveEverything();
    EXPECT_EQ(Record(), started) << "an ordinary save leaves the progress alone";
    panel->OnPause(false);
    EXPECT_EQ(Record(), started) << "resuming from a pause stores nothing";
    panel->OnPause(true);
    // The tolerance allows for steps that do not add up to exactly 5 s.
    EXPECT_NEAR(Record().ElapsedTime, 5.0f, 0.06f);
    EXPECT_EQ(Record().DisplayedViews, panel->DisplayedViews());
    EXPECT_EQ(Record().LiveAdsWatched, panel->LiveAdsWatched());
    EXPECT_EQ(Record().LastViewCount, panel->LastViewCount());
    EXPECT_EQ(Record().StartTimeUtcTicks, Now);

    panel->EndVideoEarly();
    EXPECT_FALSE(Record().IsActive) << "the completion clears it";
    // Taken after the completion, so the comparison shows that a pause with no video running
    // leaves the cleared record untouched.
    const VideoSessionData ended = Record();
    panel->OnPause(true);
    EXPECT_EQ(Record(), ended) << "no progress without a video";

    Post(1);
    panel->Close();
    disk = OnDisk();
    ASSERT_TRUE(disk);
    EXPECT_FALSE(disk->VideoSession.IsActive) << "a closed video is dropped";
}

TEST_F(VideoSessionFixture, FiguresAtTheTopOfTheRangeSaturate) {
    BuildGame();
    constexpr int Max = std::numeric_limits<int32_t>::max();
    // Leaves room for just 5 more, so any larger credit has to stop at the limit instead of
    // wrapping to a negative total.
    stats->TotalViews = Max - 5;
    monetization->AdsWatched = Max - 5;
    // 600 s is past the end of row 2, so this part goes through the offline completion. Scaling
    // from 1 s to the full 60 s would multiply a count that is already at the maximum.
    VideoSessionData& s = Store(2, 600);
    s.ElapsedTime = 1.0f;
    s.DisplayedViews = Max;
    s.LiveAdsWatched = s.LiveAffiliateClicks = s.LiveMerchItemsSold = Max;
    s.StartingTotalSubs = Max;
    panel->RestoreOfflineSessionIfAny();
    EXPECT_EQ(stats->TotalViews, Max);
    EXPECT_EQ(monetization->AdsWatched, Max);
    EXPECT_GE(stats->TotalSubs, 20000);

    // Only 30 s in, the same row resumes, so the live panel's own figures are put to the same
    // test.
    VideoSessionData& r = Store(2, 30);
    r.ElapsedTime = 1.0f;
    r.DisplayedViews = Max;
    r.StartingTotalSubs = Max;
    panel->RestoreOfflineSessionIfAny();
    EXPECT_EQ(panel->DisplayedViews(), Max);
    // The row's share of the saturated views: neither wrapped below zero nor stuck at nothing.
    const double share = static_cast<double>(VideoConfigs::configs[2].subRate) * Max;
    ASSERT_GT(share, 1.0);
    // The margin is relative because a float cannot hold a number this large to the unit; the
    // extra 1 covers rounding to a whole subscriber.
    EXPECT_NEAR(panel->DisplayedSubs(), share, share * 1e-6 + 1.0);
}

TEST_F(VideoSessionFixture, NegativeStoredCountsGiveNoCredit) {
    BuildGame();
    VideoSessionData& s = Store(0, 50);
    // Five seconds is progress long enough to scale from, so it is the negative counts themselves
    // that must be turned down: -400 views would otherwise become -800.
    s.ElapsedTime = 5.0f;
    s.DisplayedViews = -400;
    s.LiveAdsWatched = -70;
    s.StartingTotalSubs = -9;
    const int ads = monetization->AdsWatched;
    panel->RestoreOfflineSessionIfAny();
    EXPECT_EQ(stats->TotalViews, 1000 + 10) << "the estimate for a channel below 10 subscribers";
    EXPECT_EQ(monetization->AdsWatched, ads + 4);
}

// The live panel's progress save at quit comes after the game manager's own; it must be on disk when the
// quit returns, even with a slow disk. The seam makes the disk slow without a clock: once armed, a write
// starts only after the quit has asked for its last save, so a quit that did not wait for its writes
// would return before they were done.
class HeldWrites : public SaveFileOps {
public:
    bool WriteAllText(const std::string& path, const std::string& text) override {
        // Zero means not armed, and the write goes straight through.
        const std::uint64_t until = holdUntil.load();
        while (until && SaveSystem::LastRequested() < until && !open.load())
            std::this_thread::yield();
        return SaveFileOps::WriteAllText(path, text);
    }
    // The number of the save request to wait for, compared with SaveSystem::LastRequested.
    std::atomic<std::uint64_t> holdUntil{0};
    std::atomic<bool> open{false}; // lets a held write go, whatever was asked
};

TEST_F(VideoSessionFixture, TheProgressSavedAtQuitIsOnDiskWhenTheQuitReturns) {
    auto held = std::make_shared<HeldWrites>();
    // This test's saves go here and not to the fixture's `dir`, so OnDisk, which reads `dir`, is
    // no use in it.
    TempSaveFolder folder(held);
    BuildGame();
    Post(5);
    StepSeconds(4);
    // Earlier saves must be done before the hold is set, or one of them could be held in place of
    // the quit's.
    ASSERT_TRUE(SaveSystem::Flush(std::chrono::seconds(10)));
    // The quit asks for two saves: the game manager's, then the live panel's with the video's progress.
    held->holdUntil = SaveSystem::LastRequested() + 2;
    world.SendQuit();
    const std::uint64_t requested = SaveSystem::LastRequested();
    // Read straight after the quit returns, before anything else that could give the writer time
    // to catch up.
    const std::uint64_t written = SaveSystem::LastWritten();
    auto disk = SaveDataFromText(folder.Read("saveData.json"));
    // If the quit asked for fewer than two saves, a held write would otherwise spin for good and
    // block the cleanup.
    held->open = true;
    EXPECT_EQ(requested, held->holdUntil.load());
    EXPECT_EQ(written, requested) << "the quit returned before its saves were written";
    ASSERT_TRUE(disk);
    EXPECT_TRUE(disk->VideoSession.IsActive);
    EXPECT_NEAR(disk->VideoSession.ElapsedTime, 4.0f, 0.06f);
    EXPECT_EQ(disk->VideoSession.DisplayedViews, panel->DisplayedViews());
}

} // namespace
