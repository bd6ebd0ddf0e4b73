// The first-run tutorial in a small room with a game manager: its phases and their timings, the lock on
// its buttons, the cursor's pulse, the mark in the save, and every path through it ending with the room
// free again, whatever part of its interface is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/WorkerPool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/Data/SaveData.h"
#include "game/Data/SaveSystem.h"
#include "game/Tutorials/TutorialManager.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/game/House/HouseFixture.h"

namespace {

using engine::SceneObject;

// Holds the answers of the tutorial's four phase queries at one moment. The member order matters:
// Now() and the rows of the timing table fill it by position.
struct Flags {
    bool transitioning, walk, pc, inPc;
};

// Works only inside a member of the fixture, since it calls Now(). As a macro it makes a failure
// point at the calling line, and the four checks are non-fatal, so one run shows every flag that
// differs. The snapshot is named f, so an argument that mentions a caller's own f would read the
// snapshot instead.
#define EXPECT_FLAGS(t, w, p, i)                                                                             \
    do {                                                                                                     \
        Flags f = Now();                                                                                     \
        EXPECT_EQ(f.transitioning, t) << "transitioning";                                                    \
        EXPECT_EQ(f.walk, w) << "walk";                                                                      \
        EXPECT_EQ(f.pc, p) << "PC";                                                                          \
        EXPECT_EQ(f.inPc, i) << "in-PC";                                                                     \
    } while (0)

// Gives a test the room of HouseFixture plus a save folder and a tutorial built in code. The raw
// pointers are null until StartGame has run, so a test calls it before anything else here.
class TutorialFixture : public HouseFixture {
protected:
    // One frame in seconds. The windows around expected times, such as 0.95 and 1.05, are five of
    // these frames to either side, so a longer tick would need wider windows.
    static constexpr float Tick = 0.01f;

    TempSaveFolder dir;
    GameManager* gm = nullptr;
    TutorialManager* tm = nullptr;
    SceneObject* fade = nullptr;
    engine::Label* mood = nullptr;
    SceneObject* walkPanel = nullptr;
    SceneObject* pcPanel = nullptr;
    SceneObject* inPcPanel = nullptr;
    engine::Image* cursor = nullptr;
    engine::Button* first = nullptr;
    engine::Button* second = nullptr;
    // Game time just before the tutorial's first frame. The intro's times are measured from here;
    // the later phases are measured from the call that ends the phase before.
    double started = 0;

    // A game whose record has (or has not) seen the tutorial, the character in the bed; `edit` changes
    // the tutorial before it starts.
    void StartGame(bool seen, const std::function<void(TutorialManager&)>& edit = {},
                   bool withManager = true) {
        // The record is on disk before the game manager exists, so its load finds this one. It is
        // written without a manager too, which lets a test check that the file stayed untouched.
        SaveData record;
        record.HasSeenTutorial = seen;
        dir.Write("saveData.json", SaveDataToText(record));
        if (withManager) {
            world.Instantiate([&](engine::World& w, SceneObject*) {
                SceneObject* o = w.CreateObject("GameManager");
                gm = o->AddComponent<GameManager>();
                gm->restoreSteps.push_back({"none", nullptr, nullptr});
                gm->refreshBlocks.push_back({"none", [](SaveData&) {}});
                return o;
            });
            // Loading takes several frames, and the bound of 100 keeps a load that never ends from
            // hanging the run.
            for (int i = 0; i < 100 && (GameManager::IsLoading || !gm->GetCurrentSave()); ++i)
                Frame();
            ASSERT_NE(gm->GetCurrentSave(), nullptr);
        }
        // The character lies in bed and the hold buttons are hidden before the tutorial exists.
        // ExpectNothingPlays can then tell that the character was left alone, and buttons seen
        // later must have been shown by the code under test.
        pm->SetInteractingFurniture(bed);
        bed->OnPlayerArrive();
        pm->SetMovementButtonsVisible(false);
        world.Instantiate([&](engine::World& w, SceneObject*) {
            using namespace engine;
            SceneObject* canvas = w.CreateObject("TutorialCanvas");
            canvas->AddComponent<Canvas>();
            canvas->GetOrAddComponent<RectTransform>()->Stretch();
            fade = w.CreateObject("Fade", canvas);
            auto* fadeImage = fade->AddComponent<Image>();
            fadeImage->color = {0, 0, 0, 1};
            SceneObject* moodObject = w.CreateObject("Mood", fade);
            mood = moodObject->AddComponent<Label>();
            // Starts invisible, so the later check for an alpha of 1 proves that the intro showed
            // the label.
            mood->color.a = 0;
            walkPanel = w.CreateObject("Walk", canvas);
            pcPanel = w.CreateObject("Desk", canvas);
            inPcPanel = w.CreateObject("Screen", canvas);
            // A child of the walk panel, yet its scale is expected to go on changing after that
            // panel is hidden.
            SceneObject* cursorObject = w.CreateObject("Cursor", walkPanel);
            cursor = cursorObject->AddComponent<Image>();
            first = w.CreateObject("First", canvas)->AddComponent<Button>();
            second = w.CreateObject("Second", canvas)->AddComponent<Button>();
            SceneObject* o = w.CreateObject("Tutorial", canvas);
            tm = o->AddComponent<TutorialManager>();
            tm->fadeImage = fadeImage;
            tm->moodText = mood;
            tm->walkTutorialPanel = walkPanel;
            tm->cursorImage = cursor;
            tm->pcTutorialPanel = pcPanel;
            tm->inPcTutorialPanel = inPcPanel;
            // Slot 1 stays unset, so the lock has to pass over a gap to reach the second button.
            tm->buttonsToDisable[0] = first;
            tm->buttonsToDisable[2] = second;
            if (edit) edit(*tm);
            return canvas;
        });
        started = engine::Time::SinceStart();
        Frame();
    }
    // Waits for background work first, so the result of a load or save does not depend on thread
    // timing. Input then begins its frame before the world steps, so the step sees this frame's
    // input state.
    void Frame() {
        engine::WorkerPool::Shared().WaitIdle();
        engine::UiInput::Main().BeginFrame();
        world.Step(Tick);
    }
    // Steps until `seconds` have passed since `from`.
    void RunTo(double from, double seconds) {
        // The small tolerance absorbs rounding in the summed ticks, which could otherwise cost one
        // extra frame. A target already reached runs no frame at all.
        while (engine::Time::SinceStart() - from < seconds - 1e-6)
            Frame();
    }
    Flags Now() const {
        return {tm->IsTransitioning(), tm->IsWalkTutorialActive(), tm->IsPCTutorialActive(),
                tm->IsInPcTutorialActive()};
    }
    // True only when both buttons are off. Its negation would accept one freed button, so the
    // tests for the unlocked state check each button by itself.
    bool Locked() const { return !first->interactable && !second->interactable; }
    bool HoldButtonsShown() const { return leftButton->ActiveSelf() && rightButton->ActiveSelf(); }
    // Saves are written in the background, so the flush has to come before the read, or the file
    // could still hold the older record.
    std::optional<SaveData> OnDisk() {
        SaveSystem::Flush(std::chrono::seconds(10));
        return SaveDataFromText(dir.Read("saveData.json"));
    }
    void ExpectNothingPlays() {
        EXPECT_FLAGS(false, false, false, false);
        EXPECT_FALSE(fade->ActiveSelf());
        EXPECT_FALSE(walkPanel->ActiveSelf());
        EXPECT_FALSE(pcPanel->ActiveSelf());
        EXPECT_FALSE(inPcPanel->ActiveSelf());
        EXPECT_TRUE(first->interactable);
        EXPECT_TRUE(second->interactable);
        EXPECT_TRUE(HoldButtonsShown());
        EXPECT_EQ(pm->GetCurrentInteractingFurniture(), bed) << "left in bed";
    }
    // From the end of the intro to the end, the way the room's callers drive it.
    void PlayToTheEnd() {
        // The waits are upper bounds, not exact phase times: 8.6 s for the intro, 2.2 s for the
        // walk's delay and the change to the desk, 3.2 s for the rest. A path shortened by a
        // missing part therefore has also arrived when the next call is made.
        RunTo(started, 8.6);
        tm->OnGroundClickedDuringWalkTutorial();
        double h = engine::Time::SinceStart();
        RunTo(h, 2.2);
        tm->CompletePCTutorialIfActive();
        RunTo(engine::Time::SinceStart(), 3.2);
    }
};

TEST_F(TutorialFixture, PhasesFollowEachOtherOnTimeAndTheMarkIsSavedAsTheWalkBegins) {
    StartGame(false);
    EXPECT_FLAGS(true, false, false, false);
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(HoldButtonsShown());

    // One character per 0.05 s from 2.5 s on: each character comes a full wait after the one before,
    // and at most a frame later, so the line never rushes nor falls behind by more than a frame each.
    const std::string line = TutorialManager::introLine;
    RunTo(started, 2.49);
    EXPECT_EQ(mood->text, "");
    std::vector<double> shownAt; // the game time each character first showed
    // The 4 s limit ends the loop if the line stalls. Checking the size before recording it means
    // that a jump of two characters fails here instead of being stored as one.
    while (mood->text.size() < line.size() && engine::Time::SinceStart() - started < 4.0) {
        Frame();
        ASSERT_LE(mood->text.size(), shownAt.size() + 1) << "two characters in one frame";
        ASSERT_EQ(mood->text, line.substr(0, mood->text.size()));
        if (mood->text.size() > shownAt.size()) shownAt.push_back(engine::Time::SinceStart() - started);
    }
    ASSERT_EQ(shownAt.size(), line.size());
    // The intro's earlier waits may each have ended a frame late too.
    EXPECT_GE(shownAt.front(), 2.5 - 1e-4);
    // The 0.035 s above 2.5 s leave room for three late frames of 0.01 s and some rounding.
    EXPECT_LE(shownAt.front(), 2.535);
    // Depends on the length of the line: from 2.5 s to 3.75 s there is room for 25 gaps of 0.05 s,
    // so a longer line needs a later bound here, and in time in the loop above.
    EXPECT_LE(shownAt.back(), 3.75);
    for (std::size_t i = 1; i < shownAt.size(); ++i) {
        const double gap = shownAt[i] - shownAt[i - 1];
        EXPECT_GE(gap, 0.05 - 1e-4) << "character " << i;
        EXPECT_LE(gap, 0.05 + Tick + 1e-4) << "character " << i;
    }
    EXPECT_EQ(mood->color.a, 1.0f);
    // By now the picture is clear and the character stands in the room, but the intro still counts
    // as a transition for a while. The buttons stay hidden and the mark unset until the walk
    // begins.
    RunTo(started, 7.8);
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), nullptr) << "out of bed";
    EXPECT_EQ(bed->animator->CurrentStateName(), "Out");
    EXPECT_TRUE(SpriteShown());
    EXPECT_FALSE(fade->ActiveSelf());
    RunTo(started, 7.85);
    EXPECT_FLAGS(true, false, false, false);
    EXPECT_FALSE(HoldButtonsShown());
    EXPECT_FALSE(gm->GetCurrentSave()->HasSeenTutorial);

    // Polls frame by frame instead of running to a fixed time, so that it stops on the very first
    // frame of the walk, where the mark must already be set.
    while (!tm->IsWalkTutorialActive() && engine::Time::SinceStart() - started < 8.6)
        Frame();
    EXPECT_FLAGS(false, true, false, false);
    EXPECT_TRUE(HoldButtonsShown());
    EXPECT_TRUE(walkPanel->ActiveSelf());
    EXPECT_TRUE(gm->GetCurrentSave()->HasSeenTutorial) << "set in the first frame of the walk";
    auto onDisk = OnDisk();
    ASSERT_TRUE(onDisk);
    EXPECT_TRUE(onDisk->HasSeenTutorial);
    EXPECT_TRUE(Locked());

    // The click does not end the walk at once: the phase holds for 1 s, then a transition of 1 s
    // leads to the desk phase. Each change is checked shortly before or after its time.
    tm->OnGroundClickedDuringWalkTutorial();
    const double h = engine::Time::SinceStart();
    RunTo(h, 0.95);
    EXPECT_FLAGS(false, true, false, false);
    RunTo(h, 1.05);
    EXPECT_FLAGS(true, false, false, false);
    RunTo(h, 2.05);
    EXPECT_FLAGS(false, false, true, false);
    EXPECT_FALSE(walkPanel->ActiveSelf());
    EXPECT_TRUE(pcPanel->ActiveSelf());

    tm->OnPCTutorialComplete();
    const double c = engine::Time::SinceStart();
    struct Row {
        double at;
        Flags flags;
    };
    // The in-PC flag comes up at 0.5 s while the transition still runs until 1 s, so the two
    // overlap in the second row. Times all count from c, so the rows must stay in ascending order.
    for (Row row : {Row{0.45, {true, false, false, false}}, Row{0.55, {true, false, false, true}},
                    Row{1.05, {false, false, false, true}}, Row{2.95, {false, false, false, true}},
                    Row{3.05, {false, false, false, false}}}) {
        RunTo(c, row.at);
        SCOPED_TRACE("c+" + std::to_string(row.at));
        EXPECT_FLAGS(row.flags.transitioning, row.flags.walk, row.flags.pc, row.flags.inPc);
    }
    Frame();
    EXPECT_FALSE(walkPanel->ActiveSelf());
    EXPECT_FALSE(pcPanel->ActiveSelf());
    EXPECT_FALSE(inPcPanel->ActiveSelf());
    EXPECT_TRUE(first->interactable);
    EXPECT_TRUE(second->interactable);

    // The lock goes on setting its buttons after the tutorial; the cursor goes on pulsing.
    first->interactable = false;
    // The expected scale is worked out after this frame, from the same game time the frame used.
    // It swings between 0.85 and 1.15 on x and y, while z stays at 1.
    Frame();
    EXPECT_TRUE(first->interactable);
    const float s = 1.0f + 0.15f * static_cast<float>(std::sin(engine::Time::SinceStart() * 1.5));
    EXPECT_NEAR(cursor->Owner().LocalScale().x, s, 1e-4f);
    EXPECT_NEAR(cursor->Owner().LocalScale().y, s, 1e-4f);
    EXPECT_EQ(cursor->Owner().LocalScale().z, 1.0f);
}

TEST_F(TutorialFixture, NothingPlaysOnARecordThatHasSeenItAndNothingIsWritten) {
    StartGame(true);
    // Three seconds go past the 2.5 s at which the intro would show its first character.
    RunTo(started, 3);
    ExpectNothingPlays();
    SaveSystem::Flush(std::chrono::seconds(10));
    SaveData seen;
    seen.HasSeenTutorial = true;
    EXPECT_EQ(dir.Read("saveData.json"), SaveDataToText(seen)) << "left as the test wrote it";
}

TEST_F(TutorialFixture, NothingPlaysWithoutAGameManager) {
    // No manager means no save to consult, so the room must be free even though the record on disk
    // has the mark unset.
    StartGame(false, {}, false);
    RunTo(started, 3);
    ExpectNothingPlays();
    SaveSystem::Flush(std::chrono::seconds(10));
    EXPECT_EQ(dir.Read("saveData.json"), SaveDataToText(SaveData{})) << "left as it was";
}

// The name becomes the suffix of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct MissingCase {
    const char* name;
    std::function<void(TutorialManager&)> edit;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MissingCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

class TutorialPaths : public TutorialFixture, public ::testing::WithParamInterface<MissingCase> {};

// However the tutorial's interface is cut down, every path ends with the room free again.
TEST_P(TutorialPaths, EndWithAllFlagsClearedWhateverIsMissing) {
    StartGame(false, GetParam().edit);
    PlayToTheEnd();
    EXPECT_FLAGS(false, false, false, false);
    // The lock sets its buttons as frames pass, so it gets one more frame after the flags have
    // cleared.
    Frame();
    EXPECT_TRUE(first->interactable);
    EXPECT_TRUE(HoldButtonsShown());
    EXPECT_TRUE(gm->GetCurrentSave()->HasSeenTutorial);
}

INSTANTIATE_TEST_SUITE_P(
    Missing, TutorialPaths,
    ::testing::Values(MissingCase{"NoWalkPanel", [](TutorialManager& t) { t.walkTutorialPanel = {}; }},
                      MissingCase{"NoDeskPanel", [](TutorialManager& t) { t.pcTutorialPanel = {}; }},
                      MissingCase{"NoScreenPanel", [](TutorialManager& t) { t.inPcTutorialPanel = {}; }},
                      MissingCase{"NoMoodLabel", [](TutorialManager& t) { t.moodText = {}; }},
                      MissingCase{"NoFade", [](TutorialManager& t) { t.fadeImage = {}; }},
                      MissingCase{"NoCursor", [](TutorialManager& t) { t.cursorImage = {}; }},
                      MissingCase{"InstantDeskAndScreenFades",
                                  [](TutorialManager& t) {
                                      // This case removes nothing: with zero durations both fades
                                      // have to finish at once and still lead on to the next
                                      // phase.
                                      t.pcPanelFadeInDuration = 0;
                                      t.pcPanelFadeOutDuration = 0;
                                  }}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

// A record from before the tutorial has the mark unset and may have left the character at the desk.
TEST_F(TutorialFixture, AnIntroOnACharacterAtTheDeskLetsTheDeskGo) {
    StartGame(false);
    // The intro is already running when the character moves from bed to desk. It must therefore
    // release whatever furniture is in use when the character gets up, not what was in use at its
    // start.
    pm->ExitInteraction();
    pm->SetInteractingFurniture(desk);
    desk->OnPlayerArrive();
    EXPECT_EQ(desk->animator->CurrentStateName(), "In");
    RunTo(started, 7.8);
    EXPECT_EQ(desk->animator->CurrentStateName(), "Out") << "the desk heard the departure";
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), nullptr);
    EXPECT_FALSE(pm->IsInteracting());
    EXPECT_TRUE(SpriteShown());
}

} // namespace
