// The game's action asset in the running game scene: one scripted tap is one "TouchPosition" report, at
// the tapped pixel.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "game/Data/GameManager.h"
#include "game/Input/PlayerControls.h"
#include "scenes/Scenes.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/SeededSave.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/support/ScriptedPlayer.h"

TEST(TouchInGame, OneTapIsOneReportAtTheTappedPixel) {
    TempSaveFolder dir;
    engine::Files::SetPersistentDataPath(dir.path);
    ASSERT_TRUE(e2etest::SeedSeenTutorial(dir.path));
    engine::SettingsStore::ResetForTests(dir.path);
    engine::Input::Reset();
    engine::World world;
    testsupport::ScriptedPlayer player{world};
    engine::Input::Install(world);
    scenes::RegisterScenes(world);
    ASSERT_TRUE(e2etest::PlayFromTitle(world, player));

    // A second copy of the asset, listening beside the player's own.
    PlayerControls controls;
    controls.Enable();
    std::vector<engine::Vec2> reports;
    controls.Player().TouchPosition()->performed.Add(
        [&](const engine::InputActionContext& c) { reports.push_back(c.ReadValueVec2()); });
    player.Tap({321.0f, 456.0f});
    player.Step(3);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0].x, 321.0f);
    EXPECT_FLOAT_EQ(reports[0].y, 456.0f);
    player.Tap({321.0f, 456.0f});
    player.Step(3);
    EXPECT_EQ(reports.size(), 2u) << "a second tap on the very same pixel still reports";
    world.SendQuit();
    world.DestroyEverything();
    engine::Input::Reset();
}
