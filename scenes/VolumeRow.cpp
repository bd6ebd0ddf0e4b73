/*
 * Builds slider bars out of a background, a fill and an optional knob, and rows that pair a
 * caption with such a bar. AddVolumeRow gets its bar from MakeBarSlider and puts a
 * VolumeController on the same object, giving it the slider and the volume type. Neither function
 * sets a slider value.
 */
#include "scenes/VolumeRow.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/Audio/VolumeController.h"
#include "scenes/art/ArtLibrary.h"

namespace scenes {

using namespace engine;

Slider* MakeBarSlider(World& w, const char* name, SceneObject* parent, Vec2 anchor, Vec2 position, Vec2 size,
                      Color fill, bool draggable) {
    SceneObject* o = w.CreateObject(name, parent);
    o->GetOrAddComponent<RectTransform>()->Place(anchor, position, size);
    auto* bg = o->AddComponent<Image>();
    bg->sprite = ArtLibrary::Get("ui_bar_bg");
    bg->sliced = true;
    auto* slider = o->AddComponent<Slider>();
    slider->interactable = draggable;
    slider->tints.disabled = slider->tints.normal; // a progress bar is not a switched-off control

    SceneObject* fillObj = w.CreateObject("Fill", o);
    auto* fillRect = fillObj->GetOrAddComponent<RectTransform>();
    // Both anchors lie on the left edge and the width is zero, so the bar is empty until the
    // Slider widens this rect through fillRect.
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {0, 1};
    fillRect->pivot = {0, 0.5f};
    fillRect->sizeDelta = {0, 0};
    auto* fillImage = fillObj->AddComponent<Image>();
    fillImage->sprite = ArtLibrary::Get("ui_bar_fill");
    fillImage->sliced = true;
    fillImage->color = fill;
    // Presses on the fill go to the bar behind it, which carries the Slider.
    fillImage->raycastTarget = false;
    slider->fillRect = fillRect;

    // A bar that can't be dragged gets no knob, and its handleRect is left unset.
    if (draggable) {
        SceneObject* knob = w.CreateObject("Knob", o);
        auto* knobRect = knob->GetOrAddComponent<RectTransform>();
        knobRect->anchorMin = knobRect->anchorMax = {0, 0.5f};
        // Larger than the bar so it stands out above and below: a height of 36 gives 57.6.
        knobRect->sizeDelta = {size.y * 1.6f, size.y * 1.6f};
        auto* knobImage = knob->AddComponent<Image>();
        knobImage->sprite = ArtLibrary::Get("slider_knob");
        knobImage->raycastTarget = false;
        slider->handleRect = knobRect;
    }
    return slider;
}

void AddVolumeRow(World& w, SceneObject* card, const char* name, const char* caption, Audio::VolumeType type,
                  float y, const VolumeRowLook& look) {
    constexpr float Gap = 40;
    // With the default look this is 360 + 40 + 460 = 860. The caption's middle is then (360 - 860)
    // / 2 = -250, covering -430 to -70, and the slider's is 200, covering -30 to 430.
    const float width = look.captionWidth + Gap + look.sliderWidth;
    SceneObject* text = w.CreateObject(std::string(name) + "Label", card);
    text->GetOrAddComponent<RectTransform>()->Place({0.5f, 0.5f}, {(look.captionWidth - width) / 2, y},
                                                    {look.captionWidth, 80});
    auto* label = text->AddComponent<Label>();
    label->text = caption;
    label->fontSize = look.captionSize;
    label->alignment = TextAlign::Left;
    label->color = look.captionInk;
    label->raycastTarget = false;
    Slider* slider = MakeBarSlider(w, name, card, {0.5f, 0.5f}, {(width - look.sliderWidth) / 2, y},
                                   {look.sliderWidth, 36}, look.fill, true);
    auto* controller = slider->Owner().AddComponent<VolumeController>();
    controller->volumeType = type;
    controller->volumeSlider = slider;
}

} // namespace scenes
