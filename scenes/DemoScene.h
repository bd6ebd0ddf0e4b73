#pragma once
namespace engine {
class World;
}

namespace scenes {

// Every interface control on one screen, for trying the toolkit by hand or by script.
void BuildDemoScene(engine::World& world);

} // namespace scenes
