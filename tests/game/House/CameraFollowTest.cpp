// The room camera's hand pan and camera mode, in the small test room with a background behind it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/Data/SaveData.h"
#include "game/House/CameraFollow.h"
#include "game/Saving/SaveSteps.h"
#include "tests/game/House/HouseFixture.h"

namespace {

// Puts a CameraFollow on the fixture's camera and drives it with simulated presses and moves.
// Whether a pan is running is asked of the class, not of one instance, so tests that repeat a
// press release the pointer before the next round.
class CameraFollowTest : public HouseFixture {
protected:
    CameraFollow* follow = nullptr;
    engine::SceneObject* cameraObject = nullptr;

    // A background 20 wide and 6 high (y -3..3), centred on the origin.
    void SetUp() override {
        HouseFixture::SetUp();
        engine::SceneObject* back = world.CreateObject("Background");
        auto* r = back->AddComponent<engine::SpriteRenderer>();
        // 200 by 60 pixels at 10 pixels a unit gives the 20 by 6 units, and the pivot of one half
        // in each direction centres it on its object.
        r->sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(200, 60), {}, {0.5f, 0.5f}, 10);
        cameraObject = world.FindByName("Camera");
        follow = AddFollow(back, world.FindByName("LeftBoundary"), world.FindByName("RightBoundary"));
    }

    CameraFollow* AddFollow(engine::SceneObject* back, engine::SceneObject* left,
                            engine::SceneObject* right) {
        CameraFollow* f = nullptr;
        // The target, boundaries and background are all set inside the callback, and the step
        // after it gives the component one full frame with them before a test uses it.
        world.Instantiate([&](engine::World&, engine::SceneObject*) {
            f = cameraObject->AddComponent<CameraFollow>();
            f->target = character;
            f->leftBoundary = left;
            f->rightBoundary = right;
            f->background = back->GetComponent<engine::SpriteRenderer>();
            return cameraObject;
        });
        world.Step(Frame);
        return f;
    }

    // The room's ends at x -30 and 30, so a long pan is not held by them.
    void FollowWithEndsFarApart() {
        engine::SceneObject* farLeft = world.CreateObject("FarLeft");
        farLeft->SetPosition({-30, 0, 0});
        engine::SceneObject* farRight = world.CreateObject("FarRight");
        farRight->SetPosition({30, 0, 0});
        // The old component has to be gone before the new one is added, or two of them would move
        // the same camera toward different limits. The frame between lets the destruction take
        // effect.
        world.Destroy(follow);
        world.Step(Frame);
        follow = AddFollow(world.FindByName("Background"), farLeft, farRight);
    }

    float CamX() const { return cameraObject->Position().x; }
};

TEST_F(CameraFollowTest, WhereADragMayStartWithAndWithoutCameraMode) {
    struct Case {
        const char* label;
        engine::Vec2 worldPoint;
        bool blockOverUi;
        bool pansOff;
        bool pansOn;
    };
    // Outside camera mode a press on the desk or floor starts no pan; camera mode frees both. An
    // interface element stops a pan in either mode, but only while blocking is on. The last point
    // lies at y 4, above the background's top edge at 3, and never pans.
    const Case cases[] = {
        {"wall", {-1, 2}, true, true, true},
        {"desk", {DeskX, -1.5f}, true, false, true},
        {"floor", {-1, -2.8f}, true, false, true},
        {"interface element", {DeskX, 0.5f}, true, false, false},
        {"interface element, not blocking", {DeskX, 0.5f}, false, true, true},
        {"outside the background", {-1, 4}, true, false, false},
    };
    for (const Case& c : cases) {
        for (const bool mode : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (mode ? ", camera mode" : ""));
            follow->blockPanWhenPointerOverUI = c.blockOverUi;
            if (mode) follow->ToggleCameraMode();
            Press(ScreenOf(c.worldPoint));
            EXPECT_EQ(CameraFollow::IsPanning(), mode ? c.pansOn : c.pansOff);
            Release(ScreenOf(c.worldPoint));
            EXPECT_FALSE(CameraFollow::IsPanning());
            // One component serves all rounds, so the mode is switched back, and ExitInteraction
            // below ends whatever the press on the desk may have begun.
            if (mode) follow->ToggleCameraMode();
            pm->ExitInteraction();
        }
    }
}

TEST_F(CameraFollowTest, TheRoomFollowsTheFingerOneToOneAndOnlySideways) {
    // At size 5 the view is 10 units high, so 500 pixels of height give 50 pixels a unit, and a
    // width of 1000 gives a half width of 10.
    engine::Screen::SetSize(1000, 500);
    FollowWithEndsFarApart();
    follow->ToggleCameraMode(); // no glide toward the character between the steps
    ASSERT_TRUE(engine::Input::Touchscreen().present) << "the mouse also acts as the touch";
    cameraObject->SetPosition({0, 0, -10});

    // 50 pixels a unit, the camera at 0: the wall point (-1, 2).
    Press({450, 350});
    // 100 pixels are 2 units. The room goes right with the finger, so the camera goes left to -2;
    // counting mouse and touch separately would give -4.
    MoveTo({550, 350});
    EXPECT_EQ(CamX(), -2.0f) << "100 px right on a 1000 px screen of aspect 2 and size 5, counted once";
    MoveTo({550, 450});
    EXPECT_EQ(CamX(), -2.0f) << "vertical travel";
    EXPECT_EQ(cameraObject->Position().y, 0.0f);
    // Another 2000 pixels are 40 units, which would put the camera at -42, far past the limit of
    // -22.
    MoveTo({2550, 450});
    EXPECT_FLOAT_EQ(CamX(), -30.0f + 8.0f) << "held at the range's end (half width 10 x 0.8)";
    Release({2550, 450});
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(CamX(), -22.0f) << "camera mode: the camera stays where the pan left it";
    // The screen size is shared by all tests, so the usual 1280 by 720 is put back for those that
    // follow.
    engine::Screen::SetSize(1280, 720);
}

TEST_F(CameraFollowTest, AWidenedWindowKeepsTheViewInsideTheRoom) {
    FollowWithEndsFarApart();
    // Starts beyond the limit on purpose. At 1280 by 720 the kept margin is 0.8 x 8.89 = 7.11, so
    // one frame without any drag must bring the camera back to 22.89.
    cameraObject->SetPosition({29, 0, -10});
    follow->ToggleCameraMode(); // only the clamp runs
    world.Step(Frame);
    EXPECT_NEAR(CamX(), 30.0f - 0.8f * 5.0f * 1280.0f / 720.0f, 1e-4f);
    // Twice the width doubles the margin to 14.22, so the limit moves in to 15.78 and the camera
    // has to follow, though nobody touched it.
    engine::Screen::SetSize(2560, 720); // the desktop window dragged wider
    world.Step(Frame);
    EXPECT_NEAR(CamX(), 30.0f - 0.8f * 5.0f * 2560.0f / 720.0f, 1e-4f);
    engine::Screen::SetSize(1280, 720);
}

TEST_F(CameraFollowTest, AfterTheReleaseTheCameraGlidesBackToTheCharacter) {
    const engine::Vec2 wall = ScreenOf({-1, 2});
    Press(wall);
    // At 72 pixels a unit this moves the camera by 0.83 to the left, still inside the small room's
    // limit of 0.89, so the glide starts from an unclamped position.
    MoveTo(wall + engine::Vec2{60, 0});
    const float panned = CamX();
    ASSERT_LT(panned, 0.0f);
    Release(wall + engine::Vec2{60, 0});
    // The character at 0: desired 0, t = 5 x frame.
    EXPECT_FLOAT_EQ(CamX(), panned + (0.0f - panned) * (5.0f * Frame));
    // Each frame closes the same share of the remaining gap, so the camera nears 0 without landing
    // on it exactly, hence the tolerance.
    StepSeconds(3);
    EXPECT_NEAR(CamX(), 0.0f, 1e-3f);
}

TEST_F(CameraFollowTest, AWalkToFurnitureEndsThePanWhileTheButtonIsStillDown) {
    const engine::Vec2 wall = ScreenOf({-1, 2});
    Press(wall);
    ASSERT_TRUE(CameraFollow::IsPanning());
    // Starts the walk while the pointer is still pressed. The pan must end at this call, without
    // waiting for a release or another frame.
    pm->ToggleFurniture(desk);
    EXPECT_FALSE(CameraFollow::IsPanning());
    // A large move with the button still held. A new pan needs a new press, so this one must not
    // pull the camera away from the walking character.
    MoveTo(wall + engine::Vec2{200, 0});
    EXPECT_FALSE(CameraFollow::IsPanning()) << "a held button starts no new pan";
}

TEST_F(CameraFollowTest, CameraModeStopsTheCharacterAndGivesBackTheHoldButtonsOnlyIfTheyShowed) {
    for (const bool shownBefore : {true, false}) {
        SCOPED_TRACE(shownBefore ? "shown before" : "hidden before");
        pm->SetMovementButtonsVisible(shownBefore);
        // Gives the character a walk under way, so that the switch to camera mode has something to
        // stop.
        pm->ToggleFurniture(desk);
        ASSERT_TRUE(pm->IsGoingToFurniture());
        follow->ToggleCameraMode();
        EXPECT_TRUE(CameraFollow::CameraModeActive());
        EXPECT_FALSE(pm->IsGoingToFurniture());
        EXPECT_FALSE(leftButton->ActiveSelf());
        // A floor point pans only in camera mode, so the running pan also proves that the mode is
        // on.
        const engine::Vec2 floor = ScreenOf({-1, -2.8f});
        Press(floor);
        ASSERT_TRUE(CameraFollow::IsPanning());
        follow->ToggleCameraMode();
        EXPECT_FALSE(CameraFollow::CameraModeActive());
        EXPECT_FALSE(CameraFollow::IsPanning()) << "leaving camera mode ends the pan";
        // The buttons return to what they were before, not simply to visible: in the second round
        // they were hidden and must stay hidden.
        EXPECT_EQ(leftButton->ActiveSelf(), shownBefore);
        EXPECT_EQ(rightButton->ActiveSelf(), shownBefore);
        // Lets go of the pointer, so the second round begins with no button held.
        Release(floor);
    }
}

TEST_F(CameraFollowTest, TheLoadTakesOnlyTheSavedXHeldBetweenTheRoomsEnds) {
    world.CreateObject("GameManager")->AddComponent<GameManager>()->SetEnabled(false);
    struct Case {
        const char* label;
        engine::Vec3 saved;
        float x;
    };
    // Ends at +-8, half width 8.89 x 0.8: the range is [-0.889, 0.889].
    const float end = 8.0f - 0.8f * 5.0f * 1280.0f / 720.0f;
    // The first case lies inside the range and is taken as saved. In the others x is pulled to the
    // nearer end, 3 to 0.889 and -1e30 to -0.889, and the odd heights and depths must have no
    // effect.
    for (const Case& c : {Case{"in range", {0.5f, 0, -10}, 0.5f}, Case{"edited far off", {3, 50, 7}, end},
                          Case{"far left", {-1e30f, -4, 0}, -end}}) {
        SCOPED_TRACE(c.label);
        SaveData save;
        save.Player.Position = {0, -0.05f, 0};
        save.Player.CameraPosition = c.saved;
        // Runs only the first restore step, so the camera's position has to be handled there;
        // moving it to a later step would fail this test.
        SaveSteps::BuildRestoreSteps().front().restore(save);
        EXPECT_NEAR(CamX(), c.x, 1e-5f);
        EXPECT_EQ(cameraObject->Position().y, 0.0f) << "the scene's height";
        EXPECT_EQ(cameraObject->Position().z, -10.0f) << "the scene's depth";
    }
}

} // namespace
