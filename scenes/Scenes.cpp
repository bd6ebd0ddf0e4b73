#include "scenes/Scenes.h"

#include "engine/core/World.h"
#include "game/Data/GameManager.h"
#include "scenes/SceneLoaderStub.h"

namespace scenes {

namespace {

void BuildTitleScene(engine::World& w) {
    // The game manager lives here so the save is read while the game scene is still on its way.
    w.CreateObject("GameManager")->AddComponent<GameManager>();
    w.CreateObject("SceneLoader")->AddComponent<SceneLoaderStub>()->sceneName = GameSceneName;
}

void BuildGameScene(engine::World& w) { w.CreateObject("Room"); }

} // namespace

void RegisterScenes(engine::World& world) {
    world.RegisterScene(TitleSceneName, BuildTitleScene);
    world.RegisterScene(GameSceneName, BuildGameScene);
}

} // namespace scenes
