#include "scenes/Tutorial.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Tutorials/TutorialManager.h"
#include "scenes/PlacedLabel.h"
#include "scenes/art/ArtLibrary.h"
#include "scenes/art/Palette.h"

namespace scenes {

using namespace engine;

namespace {

// Above the money label, the computer, the room's interface and the side panels.
constexpr int TutorialSortOrder = 50;

Label* AddText(World& w, SceneObject* parent, const char* name, const std::string& text, float size,
               Vec2 anchor, Vec2 pos, Vec2 box, Color color) {
    Label* label = PlacedLabel(w, parent, name, text, size, anchor, pos, box);
    label->color = color;
    return label;
}

// A hint: a card with one line over the whole screen. Neither the panel nor the card takes the pointer,
// so the player can act on whatever the hint points at beneath it.
SceneObject* AddHint(World& w, SceneObject* canvas, const char* name, const std::string& line, Vec2 anchor,
                     Vec2 pos, Vec2 size) {
    SceneObject* panel = w.CreateObject(name, canvas);
    panel->GetOrAddComponent<RectTransform>()->Stretch();
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
    SceneObject* card = w.CreateObject("Card", panel);
    card->GetOrAddComponent<RectTransform>()->Place(anchor, pos, size);
    auto* image = card->AddComponent<Image>();
    image->sprite = ArtLibrary::Get("panel");
    image->sliced = true;
    image->color = palette::Card;
    image->raycastTarget = false;
    AddText(w, card, "Line", line, 46, {0.5f, 0.5f}, {0, 0}, {size.x - 60, size.y - 30}, palette::DarkInk);
    panel->SetActive(false);
    return panel;
}

} // namespace

void BuildTutorial(World& w, const TutorialTargets& targets) {
    SceneObject* canvas = w.CreateObject("TutorialHUD");
    canvas->AddComponent<Canvas>()->sortingOrder = TutorialSortOrder;
    canvas->GetOrAddComponent<RectTransform>()->Stretch();

    // Until the intro lifts it, the fade takes every press meant for the interface beneath.
    SceneObject* fade = w.CreateObject(TutorialFadeName, canvas);
    fade->GetOrAddComponent<RectTransform>()->Stretch();
    auto* fadeImage = fade->AddComponent<Image>();
    fadeImage->sprite = ArtLibrary::Get("white");
    fadeImage->color = {0.02f, 0.02f, 0.04f, 1};
    // On the dark floor in front of the bed: the fade is gone by the time the line is typed, and the
    // light wall behind the bed would swallow it.
    Label* mood = AddText(w, fade, TutorialMoodTextName, "", 64, {0.5f, 0}, {0, 95}, {1400, 120},
                          {palette::NightInk.r, palette::NightInk.g, palette::NightInk.b, 0});

    SceneObject* walk = AddHint(w, canvas, TutorialWalkHintName, "Hold an arrow button to walk", {0.5f, 0},
                                {0, 90}, {900, 150});
    // Over the right-hand arrow: the desk is right of the bed.
    SceneObject* cursor = w.CreateObject(TutorialCursorName, walk);
    cursor->GetOrAddComponent<RectTransform>()->Place({1, 0}, {-90, 260}, {120, 120});
    auto* cursorImage = cursor->AddComponent<Image>();
    cursorImage->sprite = ArtLibrary::Get("tutorial_cursor");
    cursorImage->raycastTarget = false;
    // On the floor, where the walk hint was: the money label and the stats stay readable above, and the
    // desk itself moves with the camera, so no arrow.
    SceneObject* desk = AddHint(w, canvas, TutorialDeskHintName, "Tap the computer desk to sit down",
                                {0.5f, 0}, {0, 70}, {1000, 140});
    SceneObject* screen =
        AddHint(w, canvas, TutorialScreenHintName, "Your computer: open Vidnook to post your first video",
                {0.5f, 0.5f}, {0, 60}, {1000, 180});

    // Its own object, never under the fade or a hint: deactivating it would stop the tutorial midway.
    SceneObject* managerObject = w.CreateObject(TutorialManagerName, canvas);
    auto* tutorial = managerObject->AddComponent<TutorialManager>();
    tutorial->fadeImage = fadeImage;
    tutorial->moodText = mood;
    tutorial->walkTutorialPanel = walk;
    tutorial->cursorImage = cursorImage;
    tutorial->pcTutorialPanel = desk;
    tutorial->inPcTutorialPanel = screen;
    for (size_t i = 0; i < targets.buttonsToDisable.size() && i < tutorial->buttonsToDisable.size(); ++i)
        tutorial->buttonsToDisable[i] = targets.buttonsToDisable[i];
}

} // namespace scenes
