// What a tap, a slide and a hold do to the character and the furniture, over one small room.
#include <gtest/gtest.h>

#include <functional>

#include "game/Data/SaveData.h"
#include "game/Saving/SaveSteps.h"
#include "tests/game/House/HouseFixture.h"

namespace {

using PlayerTaps = HouseFixture;

TEST_F(PlayerTaps, ATapWalksToTheFurnitureAndArrivesExactlyOnItsX) {
    TapWorld({DeskX, -1});
    EXPECT_TRUE(pm->IsGoingToFurniture());
    // The target becomes the current furniture at the tap, not at the arrival; IsGoingToFurniture
    // tells the two stages apart.
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), desk);
    StepSeconds(0.1f);
    EXPECT_EQ(AnimState(), "Walk");
    EXPECT_EQ(character->LocalScale().x, 1.0f) << "walking right faces right";
    WalkUntilStill();
    // Compared exactly: the last step must land on the furniture's x, not merely near it.
    EXPECT_EQ(X(), DeskX);
    EXPECT_FLOAT_EQ(character->Position().y, -0.05f);
    EXPECT_TRUE(pm->IsInteracting());
    EXPECT_FALSE(SpriteShown()) << "the desk hides the character";
    EXPECT_EQ(AnimState(), "Idle");
    // The arrived list is for pieces that leave the character free, such as the window. The desk
    // holds the character and stays out of it.
    EXPECT_TRUE(pm->GetArrivedFurniture().empty());
}

TEST_F(PlayerTaps, TapsThatMustNotWalk) {
    struct Case {
        const char* label;
        engine::Vec2 screen;
    };
    // The floor point lies inside the floor's collider, the wall point meets no collider at all,
    // and the last point is covered by the interface block.
    for (const Case& c : {Case{"floor", ScreenOf({-2, -3})}, Case{"wall", ScreenOf({-2, 2})},
                          Case{"interface over the desk", ScreenOf({DeskX, 0})}}) {
        SCOPED_TRACE(c.label);
        Press(c.screen);
        Release(c.screen);
        EXPECT_FALSE(pm->IsGoingToFurniture());
        EXPECT_EQ(pm->GetCurrentInteractingFurniture(), nullptr);
    }
}

TEST_F(PlayerTaps, APressThatSlidesOntoOtherFurnitureDecidesOnce) {
    // The press itself picks the desk. The two moves then pass over other pieces with the button
    // still down, and neither may change the choice.
    Press(ScreenOf({DeskX, -1.5f}));
    MoveTo(ScreenOf({WindowX, 1}));
    MoveTo(ScreenOf({BedX, -1}));
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), desk);
    Release(ScreenOf({BedX, -1}));
    TapWorld({WindowX, 1});
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), window) << "the release cleared the latch";
}

TEST_F(PlayerTaps, NoTapDecidesWhileLoadingAndTheSamePressDecidesAfterwards) {
    world.CreateObject("GameManager")->AddComponent<GameManager>()->SetEnabled(false);
    GameManager::IsLoading = true;
    Press(ScreenOf({DeskX, -1.5f}));
    // The press stays held through thirty frames of loading. It must not be used up by them, or
    // nothing would be left to decide afterwards.
    StepSeconds(0.5f);
    EXPECT_FALSE(pm->IsGoingToFurniture());
    GameManager::IsLoading = false;
    // No new press is injected: the pointer shifts by 0.1 units, about 7 pixels, and the held
    // press is decided in the first frame after the load.
    MoveTo(ScreenOf({DeskX, -1.4f}));
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), desk);
}

TEST_F(PlayerTaps, ASwitchedOnPieceIsSwitchedOffOnArrivalWithoutArriving) {
    TapWorld({WindowX, 1});
    WalkUntilStill();
    EXPECT_EQ(window->arrivals, 1);
    // Being listed here marks the window as switched on, and the second visit depends on it.
    ASSERT_EQ(pm->GetArrivedFurniture().size(), 1u);
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), nullptr) << "the character is free again";
    EXPECT_TRUE(SpriteShown());

    // Walk away, then tap it again.
    TapWorld({DeskX, -1});
    WalkUntilStill();
    TapWorld({WindowX, 1});
    // Settled at the tap, because the window is already on the list: this walk will end in a
    // departure instead of an arrival.
    EXPECT_TRUE(pm->PendingDepart());
    EXPECT_EQ(desk->Owner().GetComponent<engine::Animator>()->CurrentStateName(), "Out")
        << "left the desk first";
    WalkUntilStill();
    // Still 1 from the first visit, so the second one made the departure call alone.
    EXPECT_EQ(window->arrivals, 1);
    EXPECT_EQ(window->departures, 1);
    EXPECT_TRUE(pm->GetArrivedFurniture().empty());
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), nullptr);
    EXPECT_FALSE(pm->IsInteracting());
}

TEST_F(PlayerTaps, MovingToAPieceAlreadyOnListsItOnce) {
    // Listing the window and then walking to it directly bypasses the tap's choice between on and
    // off, so the arrival finds the piece already listed. A second entry would survive the single
    // switch-off below.
    pm->AddArrivedFurniture(window);
    pm->MoveToFurniture(window);
    WalkUntilStill();
    EXPECT_EQ(pm->GetArrivedFurniture().size(), 1u);
    pm->ToggleFurniture(window);
    EXPECT_TRUE(pm->GetArrivedFurniture().empty()) << "one switch-off leaves no copy on";
}

TEST_F(PlayerTaps, ATapOnTheBedWhileInItReopensItsPanelOnlyWhenRightThere) {
    struct Case {
        float offset;
        bool staysInBed;
    };
    // The limit lies between 0.09 and 0.15. Beyond it the tap leaves the bed instead: the bed is
    // no longer current, its panel stays shut and the sprite shows.
    for (const Case& c : {Case{0.0f, true}, Case{0.09f, true}, Case{0.15f, false}}) {
        SCOPED_TRACE(c.offset);
        bedPanel->SetActive(false);
        // Puts the character in the bed first; the offset is applied afterwards, since entering
        // the bed would overwrite it.
        pm->SetInteractingFurniture(bed);
        engine::Vec3 p = character->Position();
        p.x = BedX + c.offset;
        character->SetPosition(p);
        TapWorld({BedX, -1});
        EXPECT_EQ(pm->GetCurrentInteractingFurniture() == bed, c.staysInBed);
        EXPECT_EQ(bedPanel->ActiveSelf(), c.staysInBed);
        EXPECT_EQ(SpriteShown(), !c.staysInBed);
        // Each case must start outside the bed, whichever way the last one ended.
        pm->ExitInteraction();
    }
}

TEST_F(PlayerTaps, ATapElsewhereWhileInBedLeavesTheBedFirst) {
    pm->SetInteractingFurniture(bed);
    TapWorld({DeskX, -1});
    // The same tap plays the bed's departure and then takes the desk as its target.
    EXPECT_EQ(bed->Owner().GetComponent<engine::Animator>()->CurrentStateName(), "Out");
    EXPECT_TRUE(SpriteShown());
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), desk);
}

using PlayerHold = HouseFixture;

TEST_F(PlayerHold, AHoldPressDropsTheWalkAndASaveThenNamesNoFurniture) {
    TapWorld({DeskX, -1});
    StepSeconds(0.1f);
    Press(LeftButtonPoint());
    EXPECT_FALSE(pm->IsGoingToFurniture());
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), nullptr);
    SaveData save;
    // Filled with a stale name on purpose, so the refresh has to clear it and not merely leave it
    // alone.
    save.Player.InteractingFurnitureName = "PC_Desk";
    // Relies on the first refresh block being the one that writes the character.
    SaveSteps::BuildRefreshBlocks().front().refresh(save);
    EXPECT_TRUE(save.Player.InteractingFurnitureName.empty());
    const float before = X();
    StepSeconds(1.0f);
    // A hold walks 3 units a second. The tolerance of 0.06 is a little over one frame's 0.05.
    EXPECT_NEAR(X(), before - 3.0f, 0.06f);
    EXPECT_EQ(character->LocalScale().x, -1.0f);
    EXPECT_EQ(AnimState(), "Walk");
}

TEST_F(PlayerHold, BothButtonsHeldStandStillAndAHoldStopsAtTheRoomsEnd) {
    pm->OnLeftButtonDown();
    pm->OnRightButtonDown();
    StepSeconds(0.5f);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_EQ(AnimState(), "Idle");
    // The right button is still held. Ten seconds at 3 units a second would cover 30 units, so the
    // character reaches the end at x 8 early and must stay there.
    pm->OnLeftButtonUp();
    StepSeconds(10.0f);
    EXPECT_EQ(X(), 8.0f) << "held at the right end, not walked out of the room";
}

TEST_F(PlayerHold, AHoldPressDuringTheLoadLeavesTheBedAlone) {
    world.CreateObject("GameManager")->AddComponent<GameManager>()->SetEnabled(false);
    pm->SetInteractingFurniture(bed);
    GameManager::IsLoading = true;
    // The call is dropped, not put off: half a second after the load ends the character is still
    // in the bed and has not moved.
    pm->BeginDirectionalHold(true);
    GameManager::IsLoading = false;
    StepSeconds(0.5f);
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), bed);
    EXPECT_EQ(X(), BedX);
}

TEST_F(PlayerHold, TheLastControllerCreatedIsTheInstanceUntilDestroyed) {
    engine::SceneObject* o = world.CreateObject("Second");
    auto* second = o->AddComponent<PlayerMovement>();
    // The room's own controller already exists, so the newer one has replaced it.
    EXPECT_EQ(PlayerMovement::Instance.Get(), second);
    world.Destroy(o);
    // The check follows a step, which lets the destruction finish. Instance then becomes empty and
    // does not fall back to the first controller, which is still alive.
    world.Step(Frame);
    EXPECT_FALSE(PlayerMovement::Instance) << "a destroyed controller is not left behind";
}

} // namespace
