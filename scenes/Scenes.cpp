/*
 * Pairs each scene name with its builder function, so that the world can build a scene from its
 * name.
 */
#include "scenes/Scenes.h"

#include "engine/core/World.h"
#include "scenes/DemoScene.h"
#include "scenes/GameScene.h"
#include "scenes/TitleScene.h"

namespace scenes {

void RegisterScenes(engine::World& world) {
    world.RegisterScene(TitleSceneName, BuildTitleScene);
    world.RegisterScene(GameSceneName, BuildGameScene);
    world.RegisterScene(DemoSceneName, BuildDemoScene);
}

} // namespace scenes
