#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/World.h"
#include "scenes/Scenes.h"
#include "tools/ScriptedPlayer.h"

namespace {

TEST(TitleScreen, DrawsAndTheScriptedTapOnPlayLoadsTheGame) {
    engine::World world;
    scenes::RegisterScenes(world);
    world.LoadScene(scenes::TitleSceneName);
    tools::ScriptedPlayer player(world);
    ASSERT_TRUE(player.CanDraw());
    player.Step(2);

    // The play button's face colour at its centre, the background elsewhere.
    engine::Vec2 play;
    ASSERT_TRUE(player.ScreenPointOf("PlayButton", play));
    const engine::Rgba8 face = player.PixelAt(static_cast<int>(play.x) - 100, static_cast<int>(play.y));
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.g, 150);
    EXPECT_LT(face.b, 120);
    const engine::Rgba8 corner = player.PixelAt(5, 5);
    EXPECT_NE(corner, face);

    const auto png = std::filesystem::temp_directory_path() / "flatcast_title_test.png";
    ASSERT_TRUE(player.Screenshot(png.string()));
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    std::filesystem::remove(png);

    ASSERT_TRUE(player.TapObject("PlayButton"));
    player.Step();
    EXPECT_EQ(world.ActiveSceneName(), scenes::GameSceneName);
}

} // namespace
