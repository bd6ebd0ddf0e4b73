// The real room's camera on entering: from the first frame the room shows it stands where following the
// character puts it, wherever the save left the camera, so the room does not slide in sideways.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "game/Data/GameManager.h"
#include "game/Data/SaveData.h"
#include "game/House/CameraFollow.h"
#include "scenes/Scenes.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

// Where following puts the camera: over the character, held so most of the view stays in the room.
float FollowX(const CameraFollow& f) {
    const float margin = f.halfCamWidth * std::clamp(f.visibleViewportWidth, 0.0f, 1.0f);
    const float x = f.target->Position().x + f.offset.x;
    return std::max(std::min(x, f.maxX - margin), f.minX + margin);
}

TEST(RoomCamera, TheFirstRoomFrameShowsTheCameraWhereFollowingPutsIt) {
    struct Case {
        const char* label;
        engine::Vec3 player;
        engine::Vec3 camera;
    };
    const Case cases[] = {
        {"standing by the fridge, the camera saved at the far left",
         {9.0f, -0.05f, 0.0f},
         {-40.0f, 0.0f, -10.0f}},
        {"waking in the bed, the camera saved mid-room", {0.0f, 0.0f, 0.0f}, {1.5f, 0.0f, -10.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempSaveFolder dir;
        SaveData seeded;
        seeded.HasSeenTutorial = true;
        seeded.Player.Position = c.player;
        seeded.Player.CameraPosition = c.camera;
        dir.Write("saveData.json", SaveDataToText(seeded));
        engine::Files::SetPersistentDataPath(dir.path);
        engine::SettingsStore::ResetForTests(dir.path);
        {
            engine::World world;
            testsupport::ScriptedPlayer player{world};
            scenes::RegisterScenes(world);
            world.LoadScene(scenes::TitleSceneName);
            player.Step(2);
            ASSERT_TRUE(player.TapObject("PlayButton"));
            std::vector<float> offBy;
            for (int i = 0; i < 900 && offBy.size() < 60; ++i) {
                player.Step();
                if (world.ActiveSceneName() != scenes::GameSceneName) continue;
                const CameraFollow* follow = world.FindFirst<CameraFollow>();
                ASSERT_NE(follow, nullptr);
                ASSERT_TRUE(follow->target);
                offBy.push_back(follow->Owner().Position().x - FollowX(*follow));
            }
            ASSERT_EQ(offBy.size(), 60u) << "a second of the room";
            for (std::size_t f = 0; f < offBy.size(); ++f)
                EXPECT_NEAR(offBy[f], 0.0f, 1e-4f) << "frame " << f << " of the room";
            world.SendQuit();
            world.DestroyEverything();
        }
        engine::SettingsStore::ResetForTests("");
    }
}

} // namespace
