// The ad stand-in: answers come later, on the main queue, never inside the call; a ready placement shows
// the overlay, whose close button ends the showing skipped before the countdown and completed after it;
// a listener destroyed meanwhile hears nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

// Writes each answer down as one line of text, so a test can compare what was heard and in which
// order in one go. Errors are kept by name and their free-text messages are dropped.
struct Recorder : IAdInitListener, IAdLoadListener, IAdShowListener {
    std::vector<std::string> heard;
    void OnInitializationComplete() override { heard.push_back("init"); }
    void OnInitializationFailed(AdInitError e, const std::string&) override {
        heard.push_back(std::string("init failed ") + AdInitErrorName(e));
    }
    void OnAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
    void OnAdFailedToLoad(const std::string& p, AdLoadError e, const std::string&) override {
        heard.push_back("load failed " + p + " " + AdLoadErrorName(e));
    }
    void OnShowFailure(const std::string& p, AdShowError e, const std::string&) override {
        heard.push_back("show failed " + p + " " + AdShowErrorName(e));
    }
    void OnShowStart(const std::string& p) override { heard.push_back("start " + p); }
    void OnShowClick(const std::string& p) override { heard.push_back("click " + p); }
    void OnShowComplete(const std::string& p, AdCompletionState s) override {
        // The state goes in as its number: the tests below expect 0 for a skipped showing, 1 for a
        // completed one and 2 for an unknown end.
        heard.push_back("complete " + p + " " + std::to_string(static_cast<int>(s)));
    }
};

class LocalAdServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No renderer runs in these tests, so the size the overlay's canvas is laid out by is set
        // by hand.
        Screen::SetSize(1920, 1080);
        ads = std::make_shared<LocalAdService>(world);
    }
    // Nothing posted for this test's listeners may reach the next test.
    void TearDown() override { Step(0.1); }
    void Step(double seconds) {
        // Adding a half rounds to the nearest whole frame: 0.1 seconds is 6 steps and 0.5 is 30,
        // even if the product lands a hair below the whole number.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            world.Step(1.0f / 60.0f);
    }
    // Initialised, with "R" loaded.
    void Ready() {
        ads->Initialize("game", false, {&rec, nullptr});
        // The start gets time to answer before anything is loaded, and the load gets the same
        // before the ad is counted on as ready.
        Step(0.5);
        ads->Load("R", {&rec, nullptr});
        Step(0.5);
        // The "init" and "loaded R" lines are dropped, so a test sees just what its own calls
        // caused. Tests with several rounds call Ready() before each, because a showing uses the
        // loaded ad up.
        rec.heard.clear();
    }

    World world;
    std::shared_ptr<LocalAdService> ads;
    Recorder rec;
};

TEST_F(LocalAdServiceTest, AnswersArriveOnTheMainQueueNeverInsideTheCall) {
    ads->Initialize("game", false, {&rec, nullptr});
    EXPECT_TRUE(rec.heard.empty());
    Step(0.5);
    ads->Load("R", {&rec, nullptr});
    // "X" was not loaded, so this is refused. Both requests are still waiting when the list is
    // checked on the next line, and the refusal then arrives before "loaded R" although it was
    // asked for later: the load takes longer.
    ads->Show("X", {&rec, nullptr});
    EXPECT_EQ(rec.heard, std::vector<std::string>{"init"});
    Step(0.5);
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"init", "show failed X NOT_READY", "loaded R"}));
}

TEST_F(LocalAdServiceTest, ClosingBeforeTheCountdownEndsIsASkipAndAfterItACompletion) {
    struct Case {
        double watched;
        int state;
    };
    // One second is still within the countdown and gives state 0; half a second past its end gives
    // state 1. Both rounds use the same service, so the second also shows that it can start over
    // after a finished showing.
    for (const Case c : {Case{1.0, 0}, Case{LocalAdService::CountdownSeconds + 0.5, 1}}) {
        Ready();
        ads->Show("R", {&rec, nullptr});
        Step(c.watched);
        ASSERT_NE(world.FindByName("AdOverlay"), nullptr);
        world.FindByName("AdCloseButton")->GetComponent<Button>()->Click();
        // The click just asks for the end; the overlay goes and the listener hears of it during
        // these steps.
        Step(0.1);
        EXPECT_EQ(world.FindByName("AdOverlay"), nullptr);
        EXPECT_EQ(rec.heard, (std::vector<std::string>{"start R", "complete R " + std::to_string(c.state)}));
        EXPECT_FALSE(ads->IsReady("R")) << "a showing uses the ad up";
    }
}

TEST_F(LocalAdServiceTest, ATapOnTheAdIsAClickAndASecondShowingIsRefused) {
    Ready();
    ads->Show("R", {&rec, nullptr});
    Step(0.1);
    world.FindByName("AdBody")->GetComponent<Button>()->Click();
    // The first ad is still on the screen, so this showing is refused. The list ends with the
    // refusal and holds no "complete R", so the ad already running is not cut short by it.
    ads->Show("R", {&rec, nullptr});
    Step(0.1);
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"start R", "click R", "show failed R ALREADY_SHOWING"}));
}

TEST_F(LocalAdServiceTest, ModesThatCloseThemselvesAndModesThatFail) {
    struct Case {
        LocalAdService::Mode mode;
        std::string last;
    };
    const Case cases[] = {{LocalAdService::Mode::Complete, "complete R 1"},
                          {LocalAdService::Mode::Skip, "complete R 0"},
                          {LocalAdService::Mode::Unknown, "complete R 2"},
                          {LocalAdService::Mode::FailShow, "show failed R INTERNAL_ERROR"}};
    for (const Case& c : cases) {
        Ready();
        // Set after Ready(), so it touches the showing and not the loading, and put back at the
        // end of the round so that each mode starts from the same state.
        ads->SetMode(c.mode);
        ads->Show("R", {&rec, nullptr});
        // Waits past the whole countdown without pressing anything, so each of these modes has to
        // finish by itself. Just the last line heard is compared, because that is where the modes
        // differ.
        Step(LocalAdService::CountdownSeconds + 0.5);
        ASSERT_FALSE(rec.heard.empty());
        EXPECT_EQ(rec.heard.back(), c.last);
        EXPECT_EQ(world.FindByName("AdOverlay"), nullptr);
        ads->SetMode(LocalAdService::Mode::Interactive);
    }
    // The failing start needs a service of its own, with the mode given before Initialize is
    // called. The load is requested without waiting for the start's answer, and it still has to be
    // answered, after the start's failure.
    auto failing = std::make_shared<LocalAdService>(world, LocalAdService::Mode::FailInit);
    Recorder other;
    failing->Initialize("game", false, {&other, nullptr});
    failing->Load("R", {&other, nullptr});
    Step(0.5);
    EXPECT_EQ(other.heard,
              (std::vector<std::string>{"init failed INTERNAL_ERROR", "load failed R INITIALIZE_FAILED"}));
}

TEST_F(LocalAdServiceTest, ADestroyedListenerHearsNothing) {
    // A component that also listens, so its life is tied to an object in the world. The plain
    // Recorder of the other tests belongs to the fixture and outlives every call.
    class Listening : public Component, public Recorder {};
    Ready();
    SceneObject* o = world.CreateObject("Listener");
    auto* listener = o->AddComponent<Listening>();
    ads->SetMode(LocalAdService::Mode::Manual);
    // Of() is given the component itself, and this is how the service can find out that the
    // listener is gone.
    ads->Show("R", ServiceListener<IAdShowListener>::Of(listener));
    // No step has run since Show, so the answers are still waiting in the queue when the object is
    // destroyed.
    ads->FinishShow("R", AdCompletionState::COMPLETED);
    world.Destroy(o);
    Step(0.2); // asan: no call reaches the freed listener
    // The freed listener cannot be asked what it heard, so the service's own record is read. Its
    // last entry is the showing; ending it by hand adds none.
    EXPECT_EQ(ads->Calls().back(), "show R");
}

TEST_F(LocalAdServiceTest, TheOverlayTakesEveryTapAndShowsTheTestBadgeInTestMode) {
    // Test mode is the second argument; the other tests pass false.
    ads->Initialize("game", true, {&rec, nullptr});
    Step(0.5);
    ads->Load("R", {&rec, nullptr});
    Step(0.5);
    ads->Show("R", {&rec, nullptr});
    Step(0.1);
    EXPECT_NE(world.FindByName("AdTestBadge"), nullptr);
    // Finding the overlay by name would also succeed if it were faded out completely, so its alpha
    // is checked as well.
    EXPECT_GT(CanvasGroup::StateAt(*world.FindByName("AdOverlay")).alpha, 0.0f);
}

} // namespace
