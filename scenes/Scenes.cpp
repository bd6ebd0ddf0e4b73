#include "scenes/Scenes.h"

#include "engine/core/World.h"

namespace scenes {

void RegisterScenes(engine::World& world) {
    world.RegisterScene(TitleSceneName, [](engine::World& w) { w.CreateObject("Title"); });
    world.RegisterScene(GameSceneName, [](engine::World& w) { w.CreateObject("Room"); });
}

} // namespace scenes
