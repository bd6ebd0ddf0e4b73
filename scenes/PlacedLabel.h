#pragma once
// The room's interface writes its lines one way: bold, centred in their box, never a pointer target.
#include <string>

#include "engine/core/Vec.h"

namespace engine {
class Label;
class SceneObject;
class World;
} // namespace engine

namespace scenes {

engine::Label* PlacedLabel(engine::World& world, engine::SceneObject* parent, const std::string& name,
                           const std::string& text, float size, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 box);

} // namespace scenes
