// Device state and action notifications from injected events, stepped through a world's frames.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionAsset.h"

using namespace engine;

namespace {

// The groups here drive the mask test: the touch binding belongs to no group, the key bindings to
// "Keyboard&Mouse". Move has two keys for up and one for right but none for down or left, so its
// raw input can only be (0, 0), (0, 1), (1, 0) or (1, 1).
constexpr const char* kTouchAsset =
    R"json({"version":1,"name":"T","maps":[{"name":"Player","id":"","actions":[
 {"name":"TouchPosition","type":"Value","id":"","expectedControlType":"Vector2","processors":"","interactions":"","initialStateCheck":true},
 {"name":"Move","type":"Value","id":"","expectedControlType":"Vector2","processors":"","interactions":"","initialStateCheck":true},
 {"name":"Use","type":"Button","id":"","expectedControlType":"","processors":"","interactions":"Hold","initialStateCheck":false}],
 "bindings":[
 {"name":"","id":"","path":"<Touchscreen>/primaryTouch/position","interactions":"","processors":"","groups":"","action":"TouchPosition","isComposite":false,"isPartOfComposite":false},
 {"name":"Keys","id":"","path":"2DVector","interactions":"","processors":"","groups":"","action":"Move","isComposite":true,"isPartOfComposite":false},
 {"name":"up","id":"","path":"<Keyboard>/w","interactions":"","processors":"","groups":";Keyboard&Mouse","action":"Move","isComposite":false,"isPartOfComposite":true},
 {"name":"up","id":"","path":"<Keyboard>/upArrow","interactions":"","processors":"","groups":";Keyboard&Mouse","action":"Move","isComposite":false,"isPartOfComposite":true},
 {"name":"right","id":"","path":"<Keyboard>/d","interactions":"","processors":"","groups":";Keyboard&Mouse","action":"Move","isComposite":false,"isPartOfComposite":true},
 {"name":"","id":"","path":"<Keyboard>/e","interactions":"","processors":"","groups":"Keyboard&Mouse","action":"Use","isComposite":false,"isPartOfComposite":false}]}],
 "controlSchemes":[]})json";

// One notification, copied while the handler runs. touchPressed comes from the device and not from
// the action's context, so it shows what game code would see if it looked at the touchscreen from
// inside a handler.
struct Report {
    InputActionPhase phase;
    Vec2 value;
    bool touchPressed;
};

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Input is static state shared by the whole process, so it is cleared before the asset is
        // enabled; otherwise keys or touches left by another test could reach these actions.
        Input::Reset();
        asset = InputActionAsset::FromJson(kTouchAsset).Value();
        ASSERT_TRUE(asset);
        Record(asset->FindAction("TouchPosition"), touchReports);
        Record(asset->FindAction("Move"), moveReports);
        Record(asset->FindAction("Use"), useReports);
        asset->Enable();
    }
    void TearDown() override { Input::Reset(); }

    // Hooks one handler to all three phases, so the vector holds them in the order they fired. The
    // handler keeps a reference to the vector: clearing it between passes is fine, but it has to
    // stay alive as long as the action can notify.
    static void Record(InputAction* action, std::vector<Report>& out) {
        auto add = [&out](const InputActionContext& c) {
            out.push_back({c.phase, c.ReadValueVec2(), Input::Touchscreen().primaryTouch.press.pressed});
        };
        action->started.Add(add);
        action->performed.Add(add);
        action->canceled.Add(add);
    }
    // Keeps only the performed values, in order, so a test can compare positions without counting
    // started and canceled reports.
    static std::vector<Vec2> Performed(const std::vector<Report>& reports) {
        std::vector<Vec2> out;
        for (const Report& r : reports) {
            if (r.phase == InputActionPhase::Performed) out.push_back(r.value);
        }
        return out;
    }

    World world;
    std::unique_ptr<InputActionAsset> asset;
    std::vector<Report> touchReports, moveReports, useReports;
};

} // namespace

TEST_F(InputFixture, TouchPositionPerformsAtStartAndEveryMoveWithThePressAlreadyVisible) {
    // Injected events have no effect on the actions until world.Step runs the frame, so each
    // inject and Step pair below stands for one frame of play.
    Input::InjectTouchDown({100, 200});
    world.Step(0.016f);
    EXPECT_TRUE(Input::Touchscreen().primaryTouch.press.pressedThisFrame);
    Input::InjectTouchMove({110, 205});
    world.Step(0.016f);
    EXPECT_FALSE(Input::Touchscreen().primaryTouch.press.pressedThisFrame);
    Input::InjectTouchMove({130, 210});
    // The release carries the position of the move before it. (130, 210) is expected only once in
    // the list below, so lifting the finger must not perform the action again.
    Input::InjectTouchUp({130, 210});
    world.Step(0.016f);
    EXPECT_TRUE(Input::Touchscreen().primaryTouch.press.releasedThisFrame);
    EXPECT_FALSE(Input::Touchscreen().primaryTouch.press.pressed);

    EXPECT_EQ(Performed(touchReports), (std::vector<Vec2>{{100, 200}, {110, 205}, {130, 210}}));
    // This covers started and canceled reports as well as performed ones. Even in the frame that
    // ends with the touch up, each report must have been sent while the press still read as down.
    for (const Report& r : touchReports)
        EXPECT_TRUE(r.touchPressed);
    // A second tap on the very same pixel must still report: each tap is a new decision for the game.
    Input::InjectTouchDown({130, 210});
    world.Step(0.016f);
    EXPECT_EQ(Performed(touchReports).size(), 4u);
}

TEST_F(InputFixture, MouseActsAsTouchOnlyWhileTheSettingIsOn) {
    // Both passes share one world and one enabled asset. The first pass expects reports after
    // Input::Reset, so a reset must not cut an enabled asset off from its events.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        Input::Reset();
        touchReports.clear();
        Input::SetMouseActsAsTouch(on);
        Input::InjectMouseDown({40, 60});
        Input::InjectMouseMove({45, 60});
        world.Step(0.016f);
        EXPECT_TRUE(Input::Mouse().leftButton.pressed);
        // The pointer follows the mouse in both passes; the setting decides only whether the
        // touchscreen sees the same events.
        EXPECT_TRUE(Input::CurrentPointer().press.pressedThisFrame);
        EXPECT_EQ(Input::CurrentPointer().position, Vec2(45, 60));
        EXPECT_EQ(Input::Touchscreen().present, on);
        EXPECT_EQ(Input::Touchscreen().primaryTouch.press.pressed, on);
        // The down at (40, 60) and the move to (45, 60) fall in one frame yet count as two: values
        // are reported per event, not once a frame.
        EXPECT_EQ(Performed(touchReports).size(), on ? 2u : 0u);
        Input::InjectMouseUp({45, 60});
        world.Step(0.016f);
        EXPECT_TRUE(Input::Mouse().leftButton.releasedThisFrame);
        EXPECT_FALSE(Input::Touchscreen().primaryTouch.press.pressed);
    }
}

TEST_F(InputFixture, CompositeAndHoldFollowTheirKeys) {
    Input::InjectKeyDown(Key::W);
    Input::InjectKeyDown(Key::UpArrow); // two keys on one direction do not add up
    world.Step(0.016f);
    Input::InjectKeyDown(Key::D);
    world.Step(0.016f);
    Input::InjectKeyUp(Key::W);
    Input::InjectKeyUp(Key::UpArrow);
    Input::InjectKeyUp(Key::D);
    world.Step(0.016f);
    ASSERT_FALSE(moveReports.empty());
    EXPECT_EQ(moveReports.front().phase, InputActionPhase::Started);
    // Up is (0, 1) and not (0, 2), although W and UpArrow are both down.
    EXPECT_EQ(Performed(moveReports).front(), Vec2(0, 1));
    // Up and right together are a raw (1, 1), whose length is about 1.41. A length of 1 means the
    // composite scales the pair down, so moving diagonally is no faster than moving straight.
    const Vec2 diagonal = Performed(moveReports)[2];
    EXPECT_NEAR(diagonal.Magnitude(), 1.0f, 1e-5f);
    // With the three keys released the vector is back at zero, and that ends the action with
    // Canceled rather than with a performed zero.
    EXPECT_EQ(moveReports.back().phase, InputActionPhase::Canceled);

    // "Hold": started at the press, performed only once the press has lasted long enough.
    Input::InjectKeyDown(Key::E);
    world.Step(0.1f);
    ASSERT_EQ(useReports.size(), 1u);
    EXPECT_EQ(useReports[0].phase, InputActionPhase::Started);
    for (int i = 0; i < 5; ++i)
        world.Step(0.1f);
    // Six steps of 0.1 s make 0.6 s in all, so the hold time must run out after the first step and
    // by the sixth. The count of exactly 2 also shows that a key still held does not perform
    // again.
    ASSERT_EQ(useReports.size(), 2u);
    EXPECT_EQ(useReports[1].phase, InputActionPhase::Performed);
}

TEST_F(InputFixture, DisabledOrMaskedBindingsStayQuiet) {
    // The mask is set on an asset that is already enabled and must take effect without enabling it
    // again.
    asset->SetBindingMask(InputBinding::MaskByGroup("Gamepad"));
    Input::InjectKeyDown(Key::E);
    Input::InjectTouchDown({5, 5});
    world.Step(0.016f);
    EXPECT_TRUE(useReports.empty());               // its one binding is in another group
    EXPECT_EQ(Performed(touchReports).size(), 1u); // a binding in no group is never masked out
    // The mask is lifted first, so the silence checked next can only come from Disable.
    asset->SetBindingMask(std::nullopt);

    asset->Disable();
    Input::InjectTouchMove({9, 9});
    world.Step(0.016f);
    EXPECT_EQ(Performed(touchReports).size(), 1u);
    // Device state does not depend on actions: the position moves on to (9, 9) although nothing
    // reported it.
    EXPECT_EQ(Input::Touchscreen().primaryTouch.position, Vec2(9, 9));
}

TEST_F(InputFixture, AHandlerThatDestroysTheAssetEndsItsNotifications) {
    // The handler destroys the action that is calling it, so the notifying code must not touch the
    // action or its handler list afterwards. The second event of the same frame, at (2, 2), must
    // then find nobody to tell, which leaves one report.
    asset->FindAction("TouchPosition")->performed.Add([this](const InputActionContext&) { asset.reset(); });
    Input::InjectTouchDown({1, 1});
    Input::InjectTouchMove({2, 2});
    world.Step(0.016f);
    EXPECT_EQ(asset, nullptr);
    EXPECT_EQ(Performed(touchReports).size(), 1u);
}

namespace {

// A button as a frame's components see it: '.' up, 'P' pressed this frame, 'H' held, 'R' released
// this frame, '!' pressed and released both (a reader that looks once a frame misses such a press).
char Seen(const ButtonState& b) {
    // The double case has to come first, or a press and release in one frame would read as 'P' and
    // the loss would go unseen. No expected string below contains '!'.
    if (b.pressedThisFrame && b.releasedThisFrame) return '!';
    if (b.pressedThisFrame) return 'P';
    if (b.releasedThisFrame) return 'R';
    return b.pressed ? 'H' : '.';
}

enum class Dev { Mouse, Finger };

} // namespace

TEST_F(InputFixture, EachButtonChangesOnceAFrameSoAQuickClickIsSeenPressedThenReleased) {
    struct Case {
        const char* name;
        Dev device;
        // One string a frame: 'd' down, 'u' up, 'm' a move by ten pixels, in the order they arrive.
        std::vector<std::string> frames;
        std::string seen; // the device's button, one letter a frame
    };
    // A button takes one change a frame and later events wait. "dudu" gives down, up, down, up
    // over four frames: PRPR, then '.'. For "d", "ud" the second frame takes only the up, the new
    // down lands in the third and is still held in the fourth: PRPH. A move is no button change,
    // so "dmu" still reads PR.
    const Case cases[] = {
        {"press and release in one frame", Dev::Mouse, {"du", "", ""}, "PR."},
        {"press and release in two frames", Dev::Mouse, {"d", "u", ""}, "PR."},
        {"two clicks in one frame", Dev::Mouse, {"dudu", "", "", "", ""}, "PRPR."},
        {"release and a new press in one frame", Dev::Mouse, {"d", "ud", "", ""}, "PRPH"},
        {"press, move and release in one frame", Dev::Mouse, {"dmu", "", ""}, "PR."},
        {"a finger's tap in one frame", Dev::Finger, {"du", "", ""}, "PR."},
        {"a finger's two taps in one frame", Dev::Finger, {"dudu", "", "", "", ""}, "PRPR."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        Vec2 at{100, 100};
        std::string mouse, touch, pointer;
        for (const std::string& frame : c.frames) {
            for (char e : frame) {
                if (e == 'm') at = at + Vec2(10, 0);
                if (c.device == Dev::Mouse) {
                    if (e == 'd') Input::InjectMouseDown(at);
                    if (e == 'u') Input::InjectMouseUp(at);
                    if (e == 'm') Input::InjectMouseMove(at);
                } else {
                    if (e == 'd') Input::InjectTouchDown(at, 7);
                    if (e == 'u') Input::InjectTouchUp(at, 7);
                    if (e == 'm') Input::InjectTouchMove(at, 7);
                }
            }
            // Frames with an empty string are stepped too, because that is when events held back
            // earlier come out.
            world.Step(0.016f);
            mouse += Seen(Input::Mouse().leftButton);
            touch += Seen(Input::Touchscreen().primaryTouch.press);
            pointer += Seen(Input::CurrentPointer().press);
        }
        // The mouse drives the touch too, and the pointer follows whichever device was used.
        if (c.device == Dev::Mouse) {
            EXPECT_EQ(mouse, c.seen);
        }
        // This holds for mouse cases too, though nothing here calls SetMouseActsAsTouch: the table
        // relies on the setting being on after Input::Reset.
        EXPECT_EQ(touch, c.seen);
        EXPECT_EQ(pointer, c.seen);
    }
}

TEST_F(InputFixture, AQuickTapReachesTheTouchPositionWithThePressDownAndKeepsWhatCameAfterInOrder) {
    Input::InjectTouchDown({50, 50});
    Input::InjectTouchUp({50, 50});
    // W has not changed yet in this frame and could be applied at once. It waits only because it
    // arrived after the release, which is itself put off to the next frame; letting it pass would
    // swap the order of events.
    Input::InjectKeyDown(Key::W);
    world.Step(0.016f);
    ASSERT_EQ(Performed(touchReports), std::vector<Vec2>{Vec2(50, 50)});
    EXPECT_TRUE(touchReports.front().touchPressed);
    EXPECT_TRUE(moveReports.empty()) << "a key pressed after the release waits with it";
    world.Step(0.016f);
    EXPECT_TRUE(Input::Touchscreen().primaryTouch.press.releasedThisFrame);
    EXPECT_TRUE(Input::Keyboard().WasPressedThisFrame(Key::W));
    EXPECT_EQ(Performed(moveReports), std::vector<Vec2>{Vec2(0, 1)});
}
