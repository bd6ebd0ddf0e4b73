// A new player who leaves the game in the middle of the tutorial: quitting during the intro brings the
// intro back next time, with the character in bed again; quitting any later (the mark is saved as the
// walk begins) starts the next game free.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "game/Data/GameManager.h"
#include "game/Data/SaveData.h"
#include "game/Data/SaveSystem.h"
#include "game/Furniture/IFurnitureInteraction.h"
#include "game/House/PlayerMovement.h"
#include "game/Tutorials/TutorialManager.h"
#include "scenes/Room.h"
#include "scenes/Tutorial.h"
#include "tests/e2e/GameRun.h"
#include "tests/game/Data/SaveTestSupport.h"

namespace {

using e2etest::GameRun;

// Dereferences the result at once, so the run's scene must contain a TutorialManager.
TutorialManager& Tutorial(GameRun& run) {
    return *run.world.FindFirst<TutorialManager>();
}

// Steps until `done` holds, for at most `seconds` of game time.
bool StepUntil(GameRun& run, const std::function<bool()>& done, double seconds = 20) {
    // Counts 60 steps to a second, so the default of 20 seconds allows 1200 steps and a limit of 3
    // allows 180.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i)
        run.player.Step();
    // Asked once more after the loop, so a condition that comes true on the very last step still
    // counts.
    return done();
}

// In bed means that the bed is the furniture the character is interacting with; the position is
// not looked at. False when the player or the bed does not exist.
bool InBed(GameRun& run) {
    engine::SceneObject* bed = run.world.FindByName(scenes::BedName);
    return PlayerMovement::Instance && bed &&
           PlayerMovement::Instance->GetCurrentInteractingFurniture() ==
               bed->GetComponent<IFurnitureInteraction>();
}

bool TapFurniture(GameRun& run, const char* name) {
    engine::SceneObject* o = run.world.FindByName(name);
    return o && run.player.TapWorld(o->Position());
}

// Looks at the whole hierarchy: an active object under a hidden parent does not count as shown,
// nor does a missing one.
bool Shown(GameRun& run, const char* name) {
    engine::SceneObject* o = run.world.FindByName(name);
    return o && o->ActiveInHierarchy();
}

// Plays the first run up to the point of leaving.
using Advance = std::function<void(GameRun&)>;

// The first of a chain: each helper below runs the one before it and then waits for one more
// phase, so each must be given a run that has just started.
void ToWalk(GameRun& run) {
    TutorialManager& t = Tutorial(run);
    ASSERT_TRUE(StepUntil(run, [&] { return t.IsWalkTutorialActive(); }));
}
void ToWalkToDesk(GameRun& run) {
    ToWalk(run);
    // Calls the button handlers directly, without a touch on the screen. Walking for 0.2 seconds
    // is enough to end the walk phase.
    PlayerMovement::Instance->OnRightButtonDown();
    run.player.StepSeconds(0.2);
    PlayerMovement::Instance->OnRightButtonUp();
    TutorialManager& t = Tutorial(run);
    ASSERT_TRUE(StepUntil(
        run, [&] { return t.IsTransitioning(); }, 3));
}
void ToDesk(GameRun& run) {
    ToWalkToDesk(run);
    TutorialManager& t = Tutorial(run);
    ASSERT_TRUE(StepUntil(
        run, [&] { return t.IsPCTutorialActive(); }, 3));
}
void ToDeskToScreen(GameRun& run) {
    ToDesk(run);
    // The character has to walk to the desk first, hence the longer limit of 10 seconds for the
    // phase to end.
    ASSERT_TRUE(TapFurniture(run, scenes::DeskName));
    TutorialManager& t = Tutorial(run);
    ASSERT_TRUE(StepUntil(
        run, [&] { return !t.IsPCTutorialActive(); }, 10));
    EXPECT_TRUE(t.IsTransitioning());
}
void ToScreen(GameRun& run) {
    ToDeskToScreen(run);
    TutorialManager& t = Tutorial(run);
    // Both conditions are needed, because the screen phase counts as reached only when the
    // transition into it is over.
    ASSERT_TRUE(StepUntil(
        run, [&] { return t.IsInPcTutorialActive() && !t.IsTransitioning(); }, 3));
}
void ToTheEnd(GameRun& run) {
    ToScreen(run);
    TutorialManager& t = Tutorial(run);
    ASSERT_TRUE(StepUntil(
        run, [&] { return !t.IsInPcTutorialActive(); }, 5));
}

// One way to leave the first run. The name becomes part of the test name, so it holds letters and
// digits only; introAgain is the expected outcome, and the saved mark must be its opposite.
struct Leaving {
    const char* name;
    Advance advance;
    bool pauseOnly; // the system stops the game after a pause, without a quit
    bool introAgain;
};

void PrintTo(const Leaving& l, std::ostream* os) {
    *os << l.name;
}

class TutorialAcrossRuns : public ::testing::TestWithParam<Leaving> {};

TEST_P(TutorialAcrossRuns, TheNextRunReplaysTheIntroOnlyIfItWasLeftBeforeTheWalk) {
    const Leaving& leaving = GetParam();
    TempSaveFolder dir;
    engine::Files::SetPersistentDataPath(dir.path);
    engine::SettingsStore::ResetForTests(dir.path);
    {
        // The block ends the first run before the second is built, since both use the same static
        // instances, such as PlayerMovement::Instance.
        GameRun first;
        ASSERT_TRUE(first.world.FindFirst<TutorialManager>()) << "a fresh folder plays the tutorial";
        leaving.advance(first);
        // A failed ASSERT inside a helper returns from that helper only, so the test has to stop
        // here itself.
        if (HasFatalFailure()) return;
        if (leaving.pauseOnly) {
            // Without a quit, the pause alone must get the record saved. Flush gives the write up
            // to ten seconds before the world is destroyed.
            first.world.SendPause(true);
            SaveSystem::Flush(std::chrono::seconds(10));
            first.world.DestroyEverything();
        } else {
            first.Quit();
        }
    }
    // The file is read next, so a write still under way must finish first.
    SaveSystem::Flush(std::chrono::seconds(10));
    auto onDisk = SaveDataFromText(dir.Read("saveData.json"));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->HasSeenTutorial, !leaving.introAgain);

    GameRun second;
    second.player.Step(2);
    TutorialManager& t = Tutorial(second);
    if (leaving.introAgain) {
        EXPECT_TRUE(t.IsTransitioning());
        EXPECT_TRUE(InBed(second)) << "back in bed for the intro";
        EXPECT_TRUE(Shown(second, scenes::TutorialFadeName));
        EXPECT_FALSE(Shown(second, scenes::LeftHoldButtonName));
    } else {
        // With the mark saved, no phase may be active, even when the first run was left halfway
        // through a later one.
        EXPECT_FALSE(t.IsTransitioning());
        EXPECT_FALSE(t.IsWalkTutorialActive());
        EXPECT_FALSE(t.IsPCTutorialActive());
        EXPECT_FALSE(t.IsInPcTutorialActive());
        EXPECT_FALSE(Shown(second, scenes::TutorialFadeName));
        EXPECT_TRUE(Shown(second, scenes::LeftHoldButtonName));
        EXPECT_TRUE(Shown(second, scenes::RightHoldButtonName));
        // Left in bed (the walk not yet taken) or elsewhere: a tap on another piece walks there.
        ASSERT_TRUE(TapFurniture(second, InBed(second) ? scenes::DeskName : scenes::BedName));
        second.player.Step();
        EXPECT_TRUE(PlayerMovement::Instance->IsGoingToFurniture()) << "a tap walks at once";
    }
    second.Quit();
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, TutorialAcrossRuns,
    ::testing::Values(
        Leaving{"IntroAtOneSecond", [](GameRun& run) { run.player.StepSeconds(1); }, false, true},
        Leaving{"IntroOutOfBed",
                [](GameRun& run) {
                    // Getting out of bed still belongs to the intro: the transition is running and
                    // the mark is not yet saved, so the next run must put the character back in
                    // bed.
                    ASSERT_TRUE(StepUntil(
                        run, [&] { return !InBed(run); }, 10));
                    EXPECT_TRUE(Tutorial(run).IsTransitioning());
                },
                false, true},
        Leaving{"PausedInTheIntro", [](GameRun& run) { run.player.StepSeconds(3); }, true, true},
        Leaving{"Walk", ToWalk, false, false}, Leaving{"WalkToDesk", ToWalkToDesk, false, false},
        Leaving{"Desk", ToDesk, false, false}, Leaving{"DeskToScreen", ToDeskToScreen, false, false},
        Leaving{"Screen", ToScreen, false, false}, Leaving{"Finished", ToTheEnd, false, false}),
    [](const ::testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

} // namespace
