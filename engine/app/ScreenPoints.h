#pragma once
// Where an object of the scene sits on the screen, in pixels from the bottom left: the centre of an
// interface element, else the centre of a picture in the room seen through the main camera.
#include <string>

#include "engine/core/Vec.h"

namespace engine {

class SceneObject;
class World;

bool ScreenPointOf(const SceneObject& object, Vec2& out);
bool ScreenPointOf(const World& world, const std::string& name, Vec2& out);

} // namespace engine
