#pragma once
// One run of the real game in the test's world: the title, a tap on Play, the load to its end. The
// caller plays, then quits (or leaves the world to end with the test).
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/Data/GameManager.h"
#include "scenes/Scenes.h"
#include "tools/ScriptedPlayer.h"

namespace e2etest {

struct GameRun {
    engine::World world;
    tools::ScriptedPlayer player{world};
    GameRun() {
        scenes::RegisterScenes(world);
        world.LoadScene(scenes::TitleSceneName);
        player.Step(2);
        EXPECT_TRUE(player.TapObject("PlayButton"));
        for (int i = 0; i < 600 && (GameManager::IsLoading || world.ActiveSceneName() != scenes::GameSceneName); ++i)
            player.Step();
        EXPECT_FALSE(GameManager::IsLoading);
    }
    void Quit() {
        world.SendQuit();
        world.DestroyEverything();
    }
};

} // namespace e2etest
