// The ad manager against the manual stand-in: initialisation, the loads one frame after it, the end of a
// showing (log, event, reload, in that order) and every failure only logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/DeviceInfo.h"
#include "tests/game/Monetization/AdTestSupport.h"

using engine::AdCompletionState;

namespace {

// Member order matters: ads takes a reference to world, so it is declared after it, which means it
// is built while the world is alive and torn down before the world goes.
class AdManagerTest : public ::testing::Test {
protected:
    // Each event is kept as the placement and the numeric state, for example "Rewarded_Android 1".
    // The number of service calls at that moment is kept too, so a test can tell whether the
    // reload had already been sent.
    void SetUp() override {
        AdManager::OnRewardedAdCompleted.Add([this](std::string p, AdCompletionState s) {
            events.push_back(p + " " + std::to_string(static_cast<int>(s)));
            callsAtEvent = ads.service->Calls().size();
        });
    }
    // The device info is global; without this the iPhone set by one test would still be in place
    // for the next.
    void TearDown() override { engine::DeviceInfo::Set(nullptr); }
    AdManager* Create() {
        engine::SceneObject* root = nullptr;
        // The ids are assigned inside the build callback because the service is expected to have
        // received them by the time this returns, with no frame in between.
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            root = w.CreateObject("AdManager");
            manager = root->AddComponent<AdManager>();
            manager->androidGameId = "android-id";
            manager->iosGameId = "iphone-id";
            return root;
        });
        return manager;
    }
    void Frame() { world.Step(1.0f / 60.0f); }
    // The first frame delivers the service's answer and the second sends the two loads. The log is
    // then cleared so that a test sees only the lines it causes itself.
    void Initialised() {
        Create();
        ads.service->FinishInit();
        Frame();
        Frame();
        ads.lines.clear();
    }

    engine::World world;
    ManualAds ads{world};
    AdManager* manager = nullptr;
    std::vector<std::string> events;
    std::size_t callsAtEvent = 0;
};

TEST_F(AdManagerTest, BothPlacementsLoadOneFrameAfterTheInitialisationRewardedFirst) {
    Create();
    EXPECT_EQ(ads.service->Calls(), std::vector<std::string>{"init android-id"});
    ads.service->FinishInit();
    Frame(); // the answer arrives
    EXPECT_TRUE(manager->initialized);
    // The initialisation is still the single call, which pins the loads to the following frame and
    // not to the one that brings the answer.
    EXPECT_EQ(ads.service->Calls().size(), 1u);
    Frame();
    EXPECT_EQ(ads.service->Calls(), (std::vector<std::string>{"init android-id", "load Rewarded_Android",
                                                              "load Interstitial_Android"}));
    EXPECT_TRUE(ads.Logged("Ad service initialization complete."));
}

TEST_F(AdManagerTest, NothingLoadsWhenTheManagerIsDisabledInTheFrameAfterTheInitialisation) {
    Create();
    ads.service->FinishInit();
    Frame();
    // Disabled between the answer and the frame that would send the loads. Two more frames follow,
    // so a load that was merely late would show up as well.
    manager->SetEnabled(false);
    Frame();
    Frame();
    EXPECT_EQ(ads.CallsOf("load Rewarded_Android"), 0);
}

TEST_F(AdManagerTest, AFailedInitialisationIsLoggedAndLoadsNothing) {
    Create();
    ads.service->FinishInit(false);
    // Three frames are one more than the successful path needs to reach its loads.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_FALSE(manager->initialized);
    EXPECT_TRUE(
        ads.Logged("Ad service initialization failed: INTERNAL_ERROR - the stand-in was told to fail"));
    // A direct request is held back too while the manager is not initialised, not just the
    // automatic loads.
    manager->LoadRewardedAd();
    EXPECT_EQ(ads.CallsOf("load Rewarded_Android"), 0);
}

TEST_F(AdManagerTest, EndOfAShowingLogsThenRaisesThenReloads) {
    // The state is a plain int so that a value without a name can be cast in. An empty reload
    // means no new service call is expected.
    struct Case {
        std::string placement;
        int state;
        bool event;
        bool reward;
        std::string reload;
    };
    // Only state 1 on the rewarded placement pays out, yet its other states still raise the event
    // and reload. The interstitial reloads without an event, and the lower-case name matches
    // neither placement, so it is logged and nothing more.
    const Case cases[] = {
        {"Rewarded_Android", 1, true, true, "load Rewarded_Android"},
        {"Rewarded_Android", 0, true, false, "load Rewarded_Android"},
        {"Rewarded_Android", 2, true, false, "load Rewarded_Android"},
        {"Rewarded_Android", 7, true, false, "load Rewarded_Android"},
        {"Interstitial_Android", 1, false, false, "load Interstitial_Android"},
        {"rewarded_android", 1, false, false, ""},
    };
    Initialised();
    for (const Case& c : cases) {
        events.clear();
        ads.lines.clear();
        const std::size_t before = ads.service->Calls().size();
        manager->OnShowComplete(c.placement, static_cast<AdCompletionState>(c.state));
        // State 7 has no name, so the log is expected to carry the bare number.
        const std::string stateName =
            c.state == 7 ? "7" : AdCompletionStateName(static_cast<AdCompletionState>(c.state));
        ASSERT_FALSE(ads.lines.empty());
        EXPECT_EQ(ads.lines.front(), "Ad Completed: " + c.placement + " - " + stateName);
        EXPECT_EQ(ads.Logged("Reward the player now."), c.reward) << c.placement << " " << c.state;
        EXPECT_EQ(events.size(), c.event ? 1u : 0u);
        if (c.event) {
            // For the first row three calls exist already, the initialisation and two loads. The
            // event must see 3, and the reload then makes it 4.
            EXPECT_EQ(callsAtEvent, before) << "the event comes before the reload";
        }
        const std::vector<std::string>& calls = ads.service->Calls();
        // When nothing was added, the last call is left over from the previous row, so the count
        // is compared first and an empty string stands for no reload.
        EXPECT_EQ(calls.size() > before ? calls.back() : "", c.reload);
    }
}

TEST_F(AdManagerTest, AShowingBeforeTheInitialisationReachesTheServiceAndAFailedOneRaisesNothingButReloads) {
    Create();
    // Showing is not held back by the missing initialisation, unlike loading; the request goes
    // straight to the service.
    manager->ShowRewardedAd();
    EXPECT_EQ(ads.service->Calls().back(), "show Rewarded_Android");
    ads.service->FinishInit();
    Frame();
    Frame();
    ads.service->FailShow("Rewarded_Android");
    // Counted after the failure is set up but before the frame that delivers it, so the difference
    // is the reload alone.
    const std::size_t before = ads.service->Calls().size();
    Frame();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(
        ads.Logged("Failed to Show Ad Rewarded_Android: INTERNAL_ERROR - the stand-in was told to fail"));
    EXPECT_EQ(ads.service->Calls().size(), before + 1);
    EXPECT_EQ(ads.service->Calls().back(), "load Rewarded_Android");
}

TEST_F(AdManagerTest, AManagerDestroyedDuringAShowingHearsNothing) {
    Initialised();
    manager->ShowRewardedAd();
    // The result is queued here and would arrive in the next frame; the manager is destroyed in
    // between, so the pending answer must not reach it.
    ads.service->FinishShow("Rewarded_Android", AdCompletionState::COMPLETED);
    world.Destroy(&manager->Owner());
    Frame();
    EXPECT_TRUE(events.empty());
}

TEST_F(AdManagerTest, TheIPhoneBuildUsesItsOwnIdButTheSamePlacements) {
    auto device = std::make_shared<engine::FakeDeviceInfo>();
    device->iPhonePlayer = true;
    // The device has to be set before the manager is created, since the game id is already chosen
    // when Create returns.
    engine::DeviceInfo::Set(device);
    Create();
    EXPECT_EQ(manager->gameId, "iphone-id");
    EXPECT_EQ(manager->rewardedPlacement, "Rewarded_Android");
    EXPECT_EQ(manager->interstitialPlacement, "Interstitial_Android");
}

TEST_F(AdManagerTest, ServiceMessagesStayOnOneLogLine) {
    Initialised();
    // The line break inside the message is expected to become a space, so one failure stays one
    // entry in the log.
    manager->OnAdFailedToLoad("Rewarded_Android", engine::AdLoadError::NoFill, "two\nlines");
    EXPECT_TRUE(ads.Logged("Failed to Load Ad Rewarded_Android: NO_FILL - two lines"));
}

} // namespace
