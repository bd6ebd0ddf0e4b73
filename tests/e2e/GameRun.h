#pragma once
// One run of the real game: starts at the title, taps Play and waits for the load to end; the caller
// plays, and the run quits (the game's own quit path) when asked or when it goes away.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "game/Data/GameManager.h"
#include "scenes/Scenes.h"
#include "tests/support/ScriptedPlayer.h"

namespace e2etest {

// From the title: taps Play and steps until the room is up and its load has ended (ten seconds at
// most). False when there was no Play button or the load did not end.
inline bool PlayFromTitle(engine::World& world, testsupport::ScriptedPlayer& player) {
    world.LoadScene(scenes::TitleSceneName);
    player.Step(2);
    if (!player.TapObject("PlayButton")) return false;
    for (int i = 0; i < 600 && (GameManager::IsLoading || world.ActiveSceneName() != scenes::GameSceneName);
         ++i)
        player.Step();
    return !GameManager::IsLoading;
}

struct GameRun {
    engine::World world;
    testsupport::ScriptedPlayer player;

    explicit GameRun(float frameSeconds = 1.0f / 60.0f) : player(world, 1280, 720, frameSeconds) {
        scenes::RegisterScenes(world);
        EXPECT_TRUE(PlayFromTitle(world, player));
    }
    ~GameRun() { Quit(); }
    void Quit() {
        if (quit) return;
        quit = true;
        world.SendQuit();
        world.DestroyEverything();
    }
    std::string TextOf(const std::string& name) const {
        const engine::SceneObject* o = world.FindByName(name);
        const engine::Label* label = o ? o->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : "<none>";
    }

    // Active in the hierarchy, whatever its groups show.
    bool Shown(const std::string& name) const {
        engine::SceneObject* o = world.FindByName(name);
        return o && o->ActiveInHierarchy();
    }
    // A screenshot in the temporary folder, where a backend can draw.
    void Shot(const std::string& file) {
        if (!player.CanDraw()) return;
        player.Step();
        EXPECT_TRUE(player.Screenshot((std::filesystem::temp_directory_path() / file).string()));
    }

private:
    bool quit = false;
};

} // namespace e2etest
