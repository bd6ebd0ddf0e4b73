#pragma once
// The bar sliders of the interface, and the volume row (a caption and a slider driving one channel's
// volume), shared by the title's options card and the room's settings panel.
#include "engine/core/Vec.h"
#include "game/Audio/VolumeType.h"

namespace engine {
class SceneObject;
class Slider;
class World;
} // namespace engine

namespace scenes {

// A bar with a fill that grows from the left and, when it can be dragged, a knob at the value.
engine::Slider* MakeBarSlider(engine::World& w, const char* name, engine::SceneObject* parent,
                              engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                              engine::Color fill, bool draggable);

struct VolumeRowLook {
    float captionSize = 52;
    engine::Color captionInk{1, 1, 1, 1};
    engine::Color fill{1, 1, 1, 1};
    float captionWidth = 360;
    float sliderWidth = 460;
};

// The caption ("<name>Label") left of the slider (`name`), both centred on the row at y in `card`.
void AddVolumeRow(engine::World& w, engine::SceneObject* card, const char* name, const char* caption,
                  Audio::VolumeType type, float y, const VolumeRowLook& look);

} // namespace scenes
