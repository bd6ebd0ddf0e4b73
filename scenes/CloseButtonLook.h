#pragma once
// Every panel and window closes with the same button: a red disc with a white cross.
#include <string>

#include "engine/core/Vec.h"
#include "scenes/art/Palette.h"

namespace engine {
class Button;
class SceneObject;
class World;
} // namespace engine

namespace scenes {

constexpr const char* CloseButtonArt = "vid_round_button";
constexpr const char* CloseButtonGlyph = "\u00D7";

// The close button, `size` pixels across, at `position` from the parent's `anchor` point.
engine::Button* AddCloseButton(engine::World& w, engine::SceneObject* parent, const std::string& name,
                               engine::Vec2 anchor, engine::Vec2 position, float size);

} // namespace scenes
