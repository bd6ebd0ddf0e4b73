/*
 * Builds the flat in one pass and returns the few objects that later overlays need. Small helpers
 * each make one kind of object (sprite, animator, light, piece of furniture, panel), and BuildRoom
 * calls them and links the results by setting fields on the game components. Furniture comes
 * before the interface because an inventory panel and its furniture piece point at each other. The
 * character follows once its hold buttons and boundaries exist, and the camera's follow component
 * is added last, as it takes the character, the boundaries and the background sprite. Everything
 * here is set-up; the behaviour itself lives in the components that receive these fields.
 */
#include "scenes/Room.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/House/CameraFollow.h"
#include "game/House/GenericFurnitureInteraction.h"
#include "game/House/IRoomTutorial.h"
#include "game/House/LightBulb.h"
#include "game/House/PlayerMovement.h"
#include "game/House/Window.h"
#include "game/Kitchen/RefrigeratorInventory.h"
#include "scenes/CloseButtonLook.h"
#include "scenes/PlacedLabel.h"
#include "scenes/art/ArtLibrary.h"
#include "scenes/art/Palette.h"
#include "scenes/audio/GeneratedSounds.h"

namespace scenes {

using namespace engine;

namespace {

// Room geometry, world units. The floor's top edge is where the character's feet stand.
constexpr float FloorTop = -2.5f;
// With the floor's top edge at -2.5, this puts the character's origin 2.45 units above it. It is a
// fixed height, so moving FloorTop means moving this too.
constexpr float PlayerY = -0.05f;
// The walls' x positions. They end up on two marker objects that the movement and the camera
// follow both read, so the two share one pair of limits.
constexpr float RoomLeft = -14.0f;
constexpr float RoomRight = 14.0f;
// Centres of the furniture. Together with the widths given in BuildRoom they keep the colliders
// apart: the bed spans -9.5 to -4.5, the desk -2.75 to 0.75, the cupboard 2.75 to 5.25 and the
// fridge 7.9 to 10.1.
constexpr float DeskX = -1.0f;
constexpr float CupboardX = 4.0f;
constexpr float FridgeX = 9.0f;

// Draw order, back to front.
constexpr int BackgroundOrder = 0;
constexpr int FloorOrder = 1;
constexpr int WindowOrder = 5;
// The gap above WindowOrder leaves numbers free for sprites that stand behind the furniture but in
// front of the wall.
constexpr int FurnitureOrder = 10;
constexpr int PlayerOrder = 20;
constexpr int BulbOrder = 25;

// Returns the renderer so that the caller can adjust it further or hand it to an animator.
SpriteRenderer* AddSprite(SceneObject* o, const std::string& art, int order) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = ArtLibrary::Get(art);
    r->sortingOrder = order;
    return r;
}

// An animator whose states show the named pictures on the object's sprite renderer.
Animator* AddAnimator(SceneObject* o, SpriteRenderer* renderer,
                      const std::vector<std::pair<std::string, std::vector<std::string>>>& states,
                      float fps) {
    auto* anim = o->AddComponent<Animator>();
    // The animation states hold bare sprite pointers, so this list holds the shared ones that keep
    // the pictures alive.
    std::vector<SpritePtr> keep;
    for (const auto& [name, frames] : states) {
        AnimationState state{name, {}, fps, true};
        for (const std::string& art : frames) {
            keep.push_back(ArtLibrary::Get(art));
            // Growing the list may move the shared pointers but not the sprites they own, so
            // addresses stored earlier stay valid.
            state.frames.push_back(keep.back().get());
        }
        anim->AddState(std::move(state));
    }
    // A handle rather than a bare pointer, so the setter can tell when the renderer is gone and do
    // nothing.
    Handle<SpriteRenderer> target = renderer;
    // Capturing the list by value ties the sprites' lifetime to the setter, and so to the
    // animator; captured by reference it would dangle once this function returns.
    anim->spriteSetter = [target, keep](const Sprite* s) {
        if (!target) return;
        // The animator passes a bare pointer while the renderer wants a shared one, so the owner
        // is looked up by address. A pointer that matches none of the frames leaves the current
        // picture in place.
        for (const SpritePtr& p : keep) {
            if (p.get() == s) target->sprite = p;
        }
    };
    return anim;
}

// What differs between the pieces of furniture; AddFurniture supplies the rest. Callers fill it by
// position, so the order of the fields matters, and the trailing fields may be left at their
// defaults, as the bed does.
struct FurnitureLook {
    const char* name;
    const char* tag;
    float x;
    // Size of the collider in world units. The height also decides how high the object stands.
    Vec2 size;
    // Two or more pictures make the piece move while in use; a single one is a still.
    std::vector<std::string> arriveFrames;
    std::string departFrame;
    // The two state names go both to the animator and to the interaction, which keeps them from
    // drifting apart.
    const char* arriveState;
    const char* departState;
    // A sound-effect at arrival, looping on the piece's own source while the character stays.
    engine::AudioClipPtr sound;
    bool loopSound = false;
    // Copied to the interaction's uiOpenDelay; it matters only for pieces that are given a panel.
    float panelDelay = 0.0f;
};

// Makes a piece without a panel. The returned interaction lets the caller set uiPanel afterwards
// and reach the object through Owner(), for instance to hang a light on it.
GenericFurnitureInteraction* AddFurniture(World& w, SceneObject* parent, const FurnitureLook& look) {
    SceneObject* o = w.CreateObject(look.name, parent);
    o->SetTag(look.tag);
    o->SetLayer(LayerMask::DetectingFurniture);
    // Raises the centre by half the height so that the collider's bottom rests on the floor. The
    // desk is 3.0 high, so its centre is at -2.5 + 1.5 = -1.0 and its top at 0.5.
    o->SetPosition({look.x, FloorTop + look.size.y * 0.5f, 0.0f});
    // The piece starts out showing its unoccupied picture, the same one the depart state uses.
    SpriteRenderer* r = AddSprite(o, look.departFrame, FurnitureOrder);
    o->AddComponent<BoxCollider2D>()->size = look.size;
    auto* gfi = o->AddComponent<GenericFurnitureInteraction>();
    // At two frames a second each of the desk's two pictures shows for half a second.
    gfi->animator = AddAnimator(
        o, r, {{look.arriveState, look.arriveFrames}, {look.departState, {look.departFrame}}}, 2.0f);
    gfi->arriveStateName = look.arriveState;
    gfi->departStateName = look.departState;
    gfi->playerShouldDisappear = true;
    // A piece with no sound is silent: the flag follows from the clip, so the two can't disagree.
    gfi->playAudioOnArrive = look.sound != nullptr;
    gfi->furnitureAudioClip = look.sound;
    gfi->loopAudioOnArrive = look.loopSound;
    gfi->volumeType = Audio::VolumeType::SFX;
    gfi->uiOpenDelay = look.panelDelay;
    return gfi;
}

// With `on` false the light component is there but disabled, while its object stays active, so it
// can be enabled later without creating anything.
Light2D* AddPointLight(World& w, SceneObject* parent, const char* name, Vec3 localPos, Color c,
                       float intensity, float radius, bool on) {
    SceneObject* o = w.CreateObject(name, parent);
    // Relative to the parent, unlike the world positions used for furniture, so the light stays
    // with the object it belongs to.
    o->SetLocalPosition(localPos);
    auto* light = o->AddComponent<Light2D>();
    light->kind = LightKind::Point;
    light->color = c;
    light->intensity = intensity;
    light->radius = radius;
    light->SetEnabled(on);
    return light;
}

Label* AddLabel(World& w, SceneObject* parent, const char* name, const std::string& text, float size,
                Vec2 anchor, Vec2 pos, Vec2 box) {
    return PlacedLabel(w, parent, name, text, size, anchor, pos, box);
}

// A placeholder panel: a full-screen dimmer (it catches the pointer, so the room underneath ignores taps)
// with a card, a title, a line and the close button in the card's corner.
SceneObject* AddPanel(World& w, SceneObject* hud, const char* name, const std::string& title,
                      const std::string& line, const char* buttonName,
                      std::function<void(SceneObject*)> onClose) {
    SceneObject* panel = w.CreateObject(name, hud);
    // Fills the parent, which is what lets the dimmer cover the whole screen.
    panel->GetOrAddComponent<RectTransform>()->Stretch();
    auto* dim = panel->AddComponent<Image>();
    dim->sprite = ArtLibrary::Get("white");
    dim->color = {0.05f, 0.06f, 0.10f, 0.72f};
    // The card must stay the panel's first child: AddFridgeInventory finds it with Child(0).
    SceneObject* card = w.CreateObject("Card", panel);
    card->GetOrAddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {900, 600});
    auto* cardImage = card->AddComponent<Image>();
    cardImage->sprite = ArtLibrary::Get("panel");
    cardImage->sliced = true;
    cardImage->color = {0.97f, 0.96f, 0.93f, 1};
    // The dimmer behind the card already takes the pointer, so the card need not.
    cardImage->raycastTarget = false;
    AddLabel(w, card, "Title", title, 72, {0.5f, 1.0f}, {0, -60}, {800, 110})->color = {0.16f, 0.17f, 0.22f,
                                                                                        1};
    AddLabel(w, card, "Line", line, 40, {0.5f, 0.5f}, {0, 10}, {800, 200})->color = {0.30f, 0.32f, 0.38f, 1};
    // The callback is copied into the binding, so it outlives this call. What closing means is
    // left to the caller; the panel is only passed along.
    AddCloseButton(w, card, buttonName, {1, 1}, {-20, -20}, 88)->onClick.AddBinding(panel, [panel, onClose] {
        onClose(panel);
    });
    // The panel is returned active; hiding it is up to the caller.
    return panel;
}

// Windows: furniture that does not hide the character; walking there closes or opens the blinds. The
// light by each two hours of the day: night, sunrise, morning, midday, golden hour, sunset, dusk.
void AddWindows(World& w, SceneObject* room) {
    using namespace palette;
    // One colour for each two hours from midnight, so entry 3 (sunrise) covers 6 to 8 and entry 9
    // (sunset) covers 18 to 20.
    const std::vector<Color> colors{LightNight,   LightNight,   LightNight,  LightSunrise,
                                    LightMorning, LightMorning, LightMidday, LightMidday,
                                    LightGolden,  LightSunset,  LightDusk,   LightDusk};
    // Runs in step with the colours: entry 3 pairs the sunrise colour with 0.6. Both lists need
    // the same twelve entries, or a colour gets the wrong strength.
    const std::vector<float> intensities{0.12f, 0.12f, 0.12f, 0.6f, 0.9f, 0.9f,
                                         1.0f,  1.0f,  0.8f,  0.5f, 0.2f, 0.2f};
    for (auto [name, x] : {std::pair{"Window1", -11.0f}, std::pair{"Window2", 12.0f}}) {
        SceneObject* o = w.CreateObject(name, room);
        // The same layer as the furniture, so windows are found the same way as a destination.
        o->SetLayer(LayerMask::DetectingFurniture);
        o->SetPosition({x, 1.4f, 0.0f});
        // The starting look is that of entry 6, midday: this picture, and below it the midday
        // colour at intensity 1.0.
        AddSprite(o, "window_slot_6", WindowOrder);
        // Reaches 1.25 to each side, so Window1 spans -12.25 to -9.75 and Window2 10.75 to 13.25,
        // clear of the bed and the fridge.
        o->AddComponent<BoxCollider2D>()->size = {2.5f, 2.5f};
        // A child of the window, two units below its centre, which puts the light at world height
        // 1.4 - 2.0 = -0.6.
        AddPointLight(w, o, (std::string(name) + "Light").c_str(), {0.0f, -2.0f, 0.0f}, palette::LightMidday,
                      1.0f, 4.0f, true);
        auto* window = o->AddComponent<Window>();
        window->windowId = name;
        for (int i = 0; i < Window::SlotCount; ++i)
            window->windowSprites[i] = ArtLibrary::Get("window_slot_" + std::to_string(i));
        window->closedWindowSprite = ArtLibrary::Get("window_closed");
        window->lightColors = colors;
        window->lightIntensities = intensities;
        window->audioClip = GeneratedSounds::Swish();
    }
}

// Ceiling bulbs, switched by a press on the glass. Kept clear of the computer's title-bar buttons when
// the character sits at the desk.
void AddBulbs(World& w, SceneObject* room) {
    for (auto [name, x] : {std::pair{"Bulb1", -5.0f}, std::pair{"Bulb2", 5.5f}}) {
        SceneObject* o = w.CreateObject(name, room);
        // The bulbs keep the default layer, unlike the windows, so they are not set up as places
        // to walk to.
        o->SetPosition({x, 4.2f, 0.0f});
        AddSprite(o, "room_bulb", BulbOrder);
        auto* collider = o->AddComponent<CircleCollider2D>();
        collider->radius = 0.4f;
        // Shifts the press area down from the object's centre: it is centred at 4.2 - 0.3 = 3.9
        // and reaches from 3.5 to 4.3.
        collider->offset = {0.0f, -0.3f};
        AddPointLight(w, o, (std::string(name) + "Light").c_str(), {0.0f, -0.4f, 0.0f},
                      {1.0f, 0.85f, 0.6f, 1}, 1.0f, 6.0f, true);
        auto* bulb = o->AddComponent<LightBulb>();
        bulb->bulbId = name;
        bulb->BulbON = ArtLibrary::Get("room_bulb");
        bulb->BulbOFF = ArtLibrary::Get("room_bulb_off");
        bulb->clickAudioClip = GeneratedSounds::Switch();
    }
}

// The close of an inventory: on an always-active object of the room's overlay, so the panel can hide.
RefrigeratorInventory* AddInventoryLogic(World& w, SceneObject* hud, const char* name,
                                         GenericFurnitureInteraction* owner) {
    SceneObject* o = w.CreateObject(name, hud);
    o->GetOrAddComponent<RectTransform>();
    auto* inventory = o->AddComponent<RefrigeratorInventory>();
    // One half of a two-way link; AddInventoryPanel sets the other half, the furniture's uiPanel.
    inventory->ownerFurniture = owner;
    return inventory;
}

// Joins three things: the logic object, the panel and the furniture piece. The furniture knows the
// panel to open, the logic knows the panel and the furniture, and the close button calls the
// logic.
SceneObject* AddInventoryPanel(World& w, SceneObject* hud, GenericFurnitureInteraction* owner,
                               const char* logicName, const char* panelName, const std::string& title,
                               const std::string& line, const char* closeName) {
    // Made before the panel because the close callback captures it. As a handle it can be tested
    // when the button is pressed, in case the logic object is gone by then.
    Handle<RefrigeratorInventory> inventory = AddInventoryLogic(w, hud, logicName, owner);
    SceneObject* panel = AddPanel(w, hud, panelName, title, line, closeName, [inventory](SceneObject*) {
        if (inventory) inventory->CloseInventory();
    });
    inventory->inventoryPanel = panel;
    // Hidden until the furniture opens it. The logic object is the panel's sibling, not its child,
    // so it stays active.
    panel->SetActive(false);
    owner->uiPanel = panel;
    return panel;
}

// The fridge's inventory: four picture tiles with their names (for show; nothing is taken out yet).
void AddFridgeInventory(World& w, SceneObject* hud, GenericFurnitureInteraction* fridge) {
    SceneObject* panel = AddInventoryPanel(w, hud, fridge, "FridgeInventoryLogic", FridgePanelName, "Fridge",
                                           "", "FridgeCloseButton");
    // The card that AddPanel made, so the tiles are placed relative to its centre.
    SceneObject* card = panel->Child(0);
    const std::pair<const char*, const char*> foods[] = {
        {"Milk", "food_milk"}, {"Apples", "food_apples"}, {"Pizza", "food_pizza"}, {"Juice", "food_juice"}};
    for (int i = 0; i < 4; ++i) {
        // Four columns 200 apart around the centre: -300, -100, 100 and 300. Tiles 140 wide leave
        // gaps of 60 and end at 370, inside the card's half width of 450.
        const float x = -300.0f + 200.0f * static_cast<float>(i);
        const std::string name = std::string("Food") + foods[i].first;
        SceneObject* tile = w.CreateObject(name, card);
        tile->GetOrAddComponent<RectTransform>()->Place({0.5f, 0.5f}, {x, 55}, {140, 140});
        auto* image = tile->AddComponent<Image>();
        image->sprite = ArtLibrary::Get(foods[i].second);
        image->raycastTarget = false;
        // The caption is a child of the card rather than the tile, so it repeats the tile's x. Its
        // width of 190 stays under the column spacing of 200, which keeps neighbours from
        // overlapping.
        Label* caption =
            AddLabel(w, card, (name + "Name").c_str(), foods[i].first, 34, {0.5f, 0.5f}, {x, -45}, {190, 44});
        caption->color = {0.30f, 0.32f, 0.38f, 1};
    }
}

SceneObject* AddCupboardInventory(World& w, SceneObject* hud, GenericFurnitureInteraction* cupboard) {
    return AddInventoryPanel(w, hud, cupboard, "CupboardInventoryLogic", CupboardPanelName, "Cupboard",
                             "Clothes and a few boxes.", "CupboardCloseButton");
}

} // namespace

// The computer screen must exist already, as the desk takes it for its panel. The returned
// pointers are plain and own nothing; the world creates the objects.
RoomHud BuildRoom(World& w, SceneObject* computerScreen) {
    SceneObject* cameraObject = w.CreateObject("Main Camera");
    cameraObject->SetTag(Camera::MainTag);
    // Starts above the bed, where the character starts too, so the view need not travel at first.
    // The sprites lie at z 0, in front of a camera at -10.
    cameraObject->SetPosition({BedX, 0.0f, -10.0f});
    cameraObject->AddComponent<Camera>()->backgroundColor = {0.10f, 0.09f, 0.12f, 1};

    SceneObject* room = w.CreateObject("Room");
    SceneObject* background = w.CreateObject("Background", room);
    // Kept because the camera follow needs the background sprite at the end.
    SpriteRenderer* backgroundSprite = AddSprite(background, "room_background", BackgroundOrder);
    SceneObject* floor = w.CreateObject("Floor", room);
    floor->SetLayer(LayerMask::Ground);
    // The floor is 2.5 high, so its top edge is at -3.75 + 1.25 = -2.5. That has to equal
    // FloorTop, or furniture would float or sink.
    floor->SetPosition({0.0f, -3.75f, 0.0f});
    AddSprite(floor, "room_floor", FloorOrder);
    // Spans -17 to 17, three units past the boundary on each side.
    floor->AddComponent<BoxCollider2D>()->size = {34.0f, 2.5f};
    // The boundaries are bare positions without colliders; they limit only what reads them.
    SceneObject* left = w.CreateObject("LeftBoundary", room);
    left->SetPosition({RoomLeft, 0.0f, 0.0f});
    SceneObject* right = w.CreateObject("RightBoundary", room);
    right->SetPosition({RoomRight, 0.0f, 0.0f});

    // Lights: a dim ambient so the bulbs, the window and the furniture's own lights read.
    SceneObject* ambient = w.CreateObject("AmbientLight", room);
    auto* ambientLight = ambient->AddComponent<Light2D>();
    ambientLight->kind = LightKind::Global;
    ambientLight->intensity = 0.55f;
    AddWindows(w, room);
    AddBulbs(w, room);

    // The bed gets no panel, so its result is dropped and the sound loop and delay stay at their
    // defaults.
    AddFurniture(w, room,
                 {BedName,
                  "Bed",
                  BedX,
                  {5.0f, 2.2f},
                  {"bed_sleeping"},
                  "bed_empty",
                  "Bed_Sleeping",
                  "Bed_Empty",
                  GeneratedSounds::NoiseBurst("sfx_bed_rustle", 0.45f, 0.25f)});
    // The only piece with a looping sound: the hum goes on while the character sits there. Its
    // panel is set further down.
    auto* desk = AddFurniture(w, room,
                              {DeskName,
                               "PC",
                               DeskX,
                               {3.5f, 3.0f},
                               {"desk_in_use_0", "desk_in_use_1"},
                               "desk_idle",
                               "Desk_InUse",
                               "Desk_Idle",
                               GeneratedSounds::Tone("sfx_pc_hum_loop", 110.0f, 2.0f, 0.08f),
                               true,
                               0.5f});
    // Starts switched off, as the desk starts idle.
    AddPointLight(w, &desk->Owner(), "DeskMonitorLight", {0.4f, 0.6f, 0.0f}, {0.75f, 0.85f, 1.0f, 1}, 1.0f,
                  3.0f, false);
    auto* cupboard = AddFurniture(w, room,
                                  {CupboardName,
                                   "Cupboard",
                                   CupboardX,
                                   {2.5f, 4.5f},
                                   {"cupboard_open"},
                                   "cupboard_closed",
                                   "Cupboard_Open",
                                   "Cupboard_Closed",
                                   GeneratedSounds::NoiseBurst("sfx_cupboard_open", 0.3f, 0.3f),
                                   false,
                                   0.4f});
    auto* fridge = AddFurniture(w, room,
                                {FridgeName,
                                 "Refrigerator",
                                 FridgeX,
                                 {2.2f, 4.5f},
                                 {"fridge_open"},
                                 "fridge_closed",
                                 "Fridge_Open",
                                 "Fridge_Closed",
                                 GeneratedSounds::Tone("sfx_fridge_open", 660.0f, 0.18f, 0.25f),
                                 false,
                                 0.4f});
    // Off at first like the desk's light, since the fridge starts closed.
    AddPointLight(w, &fridge->Owner(), "FridgeInnerLight", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f, 1}, 0.8f,
                  2.5f, false);

    // The interface over the room.
    SceneObject* hud = w.CreateObject("HUD");
    hud->AddComponent<Canvas>()->sortingOrder = 0;
    hud->GetOrAddComponent<RectTransform>()->Stretch();

    // The hold buttons mirror each other, 60 in from the bottom corners. They carry only an image
    // here; the character's movement is given the objects themselves.
    SceneObject* leftButton = w.CreateObject(LeftHoldButtonName, hud);
    leftButton->GetOrAddComponent<RectTransform>()->Place({0.0f, 0.0f}, {60, 60}, {180, 180});
    leftButton->AddComponent<Image>()->sprite = ArtLibrary::Get("hold_arrow_left");
    SceneObject* rightButton = w.CreateObject(RightHoldButtonName, hud);
    rightButton->GetOrAddComponent<RectTransform>()->Place({1.0f, 0.0f}, {-60, 60}, {180, 180});
    rightButton->AddComponent<Image>()->sprite = ArtLibrary::Get("hold_arrow_right");

    // The computer screen's root stays active and hides by its group.
    desk->uiPanel = computerScreen;

    AddFridgeInventory(w, hud, fridge);
    // Only the cupboard's panel is handed out; the fridge's is reachable through its furniture.
    RoomHud out{hud, AddCupboardInventory(w, hud, cupboard), nullptr};
    // The panel is already inactive at this point, so the search has to include inactive objects.
    out.cupboardCloseButton = out.cupboardPanel->GetComponentInChildren<Button>(true);

    // The character, created after the camera it looks up and the buttons it takes over.
    SceneObject* player = w.CreateObject(PlayerName);
    player->SetPosition({BedX, PlayerY, 0.0f});
    SpriteRenderer* playerSprite = AddSprite(player, "player_idle_0", PlayerOrder);
    // Set only on the character, the one sprite built here whose object travels.
    playerSprite->moves = true;
    // At six frames a second the two idle pictures last a third of a second and the four walking
    // ones two thirds.
    AddAnimator(player, playerSprite,
                {{"Idle", {"player_idle_0", "player_idle_1"}},
                 {"Walk", {"player_walk_0", "player_walk_1", "player_walk_2", "player_walk_3"}}},
                6.0f);
    auto* movement = player->AddComponent<PlayerMovement>();
    movement->leftButton = leftButton;
    movement->rightButton = rightButton;
    movement->leftBoundary = left;
    movement->rightBoundary = right;

    // Added to the camera object made at the start, now that all it refers to exists.
    auto* follow = cameraObject->AddComponent<CameraFollow>();
    follow->target = player;
    follow->leftBoundary = left;
    follow->rightBoundary = right;
    follow->background = backgroundSprite;
    return out;
}

} // namespace scenes
