#pragma once
namespace engine {
class World;
}

namespace scenes {

// The title scene: main panel, options with the volume sliders, the loading screen, and the objects that
// live on into the game (the game manager and both sound players).
void BuildTitleScene(engine::World& world);

} // namespace scenes
