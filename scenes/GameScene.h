#pragma once
namespace engine {
class World;
}

namespace scenes {

// The game scene "Game": the room, its interface and the home computer's apps.
void BuildGameScene(engine::World& world);

} // namespace scenes
