/*
 * Builds a fresh world for each test and drives it in frames of 1/60 s. SetUp clears the input and
 * loading state that outlives a world, then makes the camera, floor, interface and furniture, and
 * the character last, since its controller needs the buttons and the room's ends. The pointer
 * helpers tell the device input and the interface input of the same event and then step one frame,
 * while the waiting helpers step frames with no new event. Derived fixtures that override SetUp or
 * TearDown must call these versions too, and anything a test adds to the world needs a step before
 * it has started.
 */
#pragma once
// A small room for the player's and the furniture's tests: a camera, a floor, a bed with a panel, a desk
// tagged "PC", a window-like piece that does not hide the character, an interface button over part of
// the room, the room's ends, and the character. Taps go through the device input, as a finger's would.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "game/Data/GameManager.h"
#include "game/House/GenericFurnitureInteraction.h"
#include "game/House/PlayerMovement.h"

// Furniture that counts what it is told; the window of the room stands in for every piece that does not
// hide the character.
class CountingFurniture : public engine::Component, public IFurnitureInteraction {
public:
    // While false, an arrival leaves the sprite shown and the character free, and the piece goes
    // on the controller's arrived list.
    bool hides = false;
    int arrivals = 0;
    int departures = 0;
    void OnPlayerArrive() override { ++arrivals; }
    void OnPlayerDepart() override { ++departures; }
    float InteractionX() const override { return Owner().Position().x; }
    bool PlayerShouldDisappear() const override { return hides; }
};

class HouseFixture : public ::testing::Test {
protected:
    engine::World world;
    // Pointers into the world, filled by SetUp; they are good only while the world and the object
    // they name exist.
    GenericFurnitureInteraction* bed = nullptr;
    GenericFurnitureInteraction* desk = nullptr;
    CountingFurniture* window = nullptr;
    engine::SceneObject* bedPanel = nullptr;
    engine::SceneObject* uiBlock = nullptr;
    engine::SceneObject* leftButton = nullptr;
    engine::SceneObject* rightButton = nullptr;
    PlayerMovement* pm = nullptr;
    engine::SceneObject* character = nullptr;

    // Each of the three pieces has a collider 2 units wide, so they cover x -5 to -3, 0 to 2 and 4
    // to 6. The gaps let a tap hit one piece or none.
    static constexpr float BedX = -4.0f;
    static constexpr float DeskX = 1.0f;
    static constexpr float WindowX = 5.0f;

    void SetUp() override {
        using namespace engine;
        // Input is shared by the whole process, so a button left held by an earlier test would
        // otherwise reach this one.
        Input::Reset();
        UiInput::Main().Reset();
        Input::SetMousePresent(true);
        // ScreenOf and Layout have this size worked into their constants; change all three
        // together.
        Screen::SetSize(1280, 720);
        GameManager::IsLoading = false;

        SceneObject* cam = world.CreateObject("Camera");
        cam->SetTag(Camera::MainTag);
        cam->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        world.CreateObject("EventSystem")->AddComponent<EventSystem>();

        SceneObject* floor = world.CreateObject("Floor");
        floor->SetLayer(LayerMask::Ground);
        // With a height of 2.5 the floor spans y -5 to -2.5, below the furniture colliders, which
        // end at -2. A tap at y -3 therefore meets the floor alone.
        floor->SetPosition({0, -3.75f, 0});
        floor->AddComponent<BoxCollider2D>()->size = {40, 2.5f};

        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->GetOrAddComponent<RectTransform>()->Stretch();
        bedPanel = world.CreateObject("BedPanel", canvas);
        bedPanel->GetOrAddComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, -60}, {200, 100});
        bedPanel->AddComponent<Image>();
        // Starts hidden, so a test that finds it active knows a piece of furniture opened it.
        bedPanel->SetActive(false);
        // Covers the top half of the desk on screen.
        uiBlock = world.CreateObject("UiBlock", canvas);
        // The desk's x of 1 is pixel 712; 20 less is 692, which becomes 1038 layout units.
        uiBlock->GetOrAddComponent<RectTransform>()->Place({0, 0}, Layout(ScreenOf({DeskX, 0}) - Vec2{20, 0}),
                                                           Layout({40, 80}));
        uiBlock->AddComponent<Image>();
        leftButton = world.CreateObject("Left", canvas);
        leftButton->GetOrAddComponent<RectTransform>()->Place({0, 0}, Layout({10, 10}), Layout({100, 100}));
        leftButton->AddComponent<Image>();
        rightButton = world.CreateObject("Right", canvas);
        rightButton->GetOrAddComponent<RectTransform>()->Place({1, 0}, Layout({-10, 10}), Layout({100, 100}));
        rightButton->AddComponent<Image>();

        bed = AddGeneric("Bed", "Bed", BedX);
        // The desk gets no panel, so opening one can be checked on the bed alone.
        bed->uiPanel = bedPanel;
        desk = AddGeneric("PC_Desk", "PC", DeskX);
        SceneObject* w = world.CreateObject("Window1");
        w->SetLayer(LayerMask::DetectingFurniture);
        w->SetPosition({WindowX, 1, 0});
        w->AddComponent<BoxCollider2D>()->size = {2, 2};
        window = w->AddComponent<CountingFurniture>();

        SceneObject* leftEnd = world.CreateObject("LeftBoundary");
        leftEnd->SetPosition({-8, 0, 0});
        SceneObject* rightEnd = world.CreateObject("RightBoundary");
        rightEnd->SetPosition({8, 0, 0});

        // Built the way scene code builds it: the controller wakes once its fields are set.
        world.Instantiate([&](World& w, SceneObject*) {
            character = w.CreateObject("Player");
            // The height the character keeps while walking; tests and saves compare against the
            // same -0.05.
            character->SetPosition({0, -0.05f, 0});
            character->AddComponent<SpriteRenderer>();
            auto* anim = character->AddComponent<Animator>();
            // The states carry just what the tests read back, their names.
            anim->AddState({"Idle", {}, 2, true});
            anim->AddState({"Walk", {}, 2, true});
            pm = character->AddComponent<PlayerMovement>();
            // Set before the controller wakes, because waking hides the two buttons, as the check
            // after this block expects.
            pm->leftButton = leftButton;
            pm->rightButton = rightButton;
            pm->leftBoundary = leftEnd;
            pm->rightBoundary = rightEnd;
            return character;
        });
        EXPECT_FALSE(leftButton->ActiveSelf()) << "hidden until the tutorial shows them";
        world.Step(Frame);
        // No tutorial runs in this room to show the buttons, so they are shown by hand for the
        // hold tests.
        pm->SetMovementButtonsVisible(true);
    }
    void TearDown() override {
        // Undone here as well as in SetUp, so a test that ends early with a held button or a load
        // under way does not pass it on.
        engine::Input::Reset();
        engine::UiInput::Main().Reset();
        GameManager::IsLoading = false;
    }

    // The piece is returned before its first step, so the caller can still set its panel, delay or
    // sound; start-up work such as finding a light happens at the next step.
    GenericFurnitureInteraction* AddGeneric(const char* name, const char* tag, float x) {
        engine::SceneObject* o = world.CreateObject(name);
        o->SetTag(tag);
        o->SetLayer(engine::LayerMask::DetectingFurniture);
        // With a height of 2 the collider spans y -2 to 0, and a tap at y -1 hits its middle.
        o->SetPosition({x, -1, 0});
        o->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
        auto* anim = o->AddComponent<engine::Animator>();
        anim->AddState({"In", {}, 2, true});
        anim->AddState({"Out", {}, 2, true});
        auto* f = o->AddComponent<GenericFurnitureInteraction>();
        f->animator = anim;
        f->arriveStateName = "In";
        f->departStateName = "Out";
        return f;
    }

    static constexpr float Frame = 1.0f / 60.0f;

    // Screen pixels to the canvas's layout units (1920 wide over a 1280 screen).
    static engine::Vec2 Layout(engine::Vec2 pixels) { return pixels * 1.5f; }
    // The centre of the left button: 10 pixels in from the corner plus half of its 100.
    static engine::Vec2 LeftButtonPoint() { return {60, 60}; }
    static engine::Vec2 ScreenOf(engine::Vec2 world) {
        // Size 5 over 720 pixels: 72 pixels a unit, the camera at x 0.
        return {640 + world.x * 72.0f, 360 + world.y * 72.0f};
    }
    void Press(engine::Vec2 screen) {
        // Both inputs hear of the press before the step, so the controller can tell in that same
        // frame whether the interface or the room was hit.
        engine::Input::InjectMouseDown(screen);
        engine::UiInput::Main().BeginFrame();
        engine::UiInput::Main().PressPointer(screen);
        world.Step(Frame);
    }
    void MoveTo(engine::Vec2 screen) {
        engine::Input::InjectMouseMove(screen);
        engine::UiInput::Main().BeginFrame();
        engine::UiInput::Main().MovePointer(screen);
        world.Step(Frame);
    }
    void Release(engine::Vec2 screen) {
        engine::Input::InjectMouseUp(screen);
        engine::UiInput::Main().BeginFrame();
        engine::UiInput::Main().ReleasePointer(screen);
        world.Step(Frame);
    }
    void TapWorld(engine::Vec2 worldPoint) {
        // Press and release each take a frame, so a tap costs two frames and the walk may already
        // be under way when it returns.
        Press(ScreenOf(worldPoint));
        Release(ScreenOf(worldPoint));
    }
    void StepSeconds(float s) {
        // Adding a half rounds to the nearest frame: 0.1 s is 6 frames even if the division gives
        // slightly less than 6.
        for (int i = 0; i < static_cast<int>(s / Frame + 0.5f); ++i) {
            engine::UiInput::Main().BeginFrame();
            world.Step(Frame);
        }
    }
    void WalkUntilStill(float maxSeconds = 10) {
        // Returns at once if no walk is under way, and silently when the time runs out, so the
        // caller's own checks must prove the arrival.
        for (int i = 0; i < static_cast<int>(maxSeconds / Frame) && pm->IsGoingToFurniture(); ++i) {
            engine::UiInput::Main().BeginFrame();
            world.Step(Frame);
        }
    }
    bool SpriteShown() const { return character->GetComponent<engine::SpriteRenderer>()->Enabled(); }
    float X() const { return character->Position().x; }
    std::string AnimState() const { return character->GetComponent<engine::Animator>()->CurrentStateName(); }
};
