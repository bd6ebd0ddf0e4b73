// The home computer in the real game: the desk opens the screen after its delay with a ticking clock,
// the start menu finds an app by a typed prefix, each window opens alone, and shutting down walks the
// character off the desk while the screen's objects stay active.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "engine/ui/Label.h"
#include "game/Data/GameManager.h"
#include "game/House/IFurnitureInteraction.h"
#include "game/House/PlayerMovement.h"
#include "game/PC/WallooApp/PayApp.h"
#include "scenes/ComputerScreen.h"
#include "scenes/Room.h"
#include "scenes/Scenes.h"
#include "tests/e2e/ComputerPlay.h"
#include "tests/e2e/SeededSave.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tools/ScriptedPlayer.h"

namespace {

using e2etest::ShownByGroups;

class ComputerScreenGame : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::FakeClock>();
        clock->SetUtcNow(engine::DateTime::FromParts(2026, 4, 3, 9, 5));
        engine::Clock::Set(clock);
        engine::Files::SetPersistentDataPath(dir.path);
        ASSERT_TRUE(e2etest::SeedSeenTutorial(dir.path));
        engine::SettingsStore::ResetForTests(dir.path);
        scenes::RegisterScenes(world);
        world.LoadScene(scenes::TitleSceneName);
        player.Step(2);
        ASSERT_TRUE(player.TapObject("PlayButton"));
        for (int i = 0; i < 600 && (GameManager::IsLoading || world.ActiveSceneName() != scenes::GameSceneName);
             ++i)
            player.Step();
        ASSERT_FALSE(GameManager::IsLoading);
    }
    void TearDown() override {
        world.SendQuit();
        world.DestroyEverything();
        engine::Clock::Set(nullptr);
    }
    std::string Text(const std::string& name) const {
        const engine::SceneObject* o = world.FindByName(name);
        const engine::Label* label = o ? o->GetComponentInChildren<engine::Label>(true) : nullptr;
        return label ? label->text : "<none>";
    }
    bool Active(const std::string& name) const { return world.FindByName(name) != nullptr; }

    std::shared_ptr<engine::FakeClock> clock;
    TempSaveFolder dir;
    engine::World world;
    tools::ScriptedPlayer player{world};
};

TEST_F(ComputerScreenGame, DeskOpensTheScreenSearchFindsAnAppWindowsOpenAloneShutdownLeaves) {
    ASSERT_TRUE(Active(scenes::ComputerScreenName)) << "the root is active, hidden by its group";
    EXPECT_FALSE(ShownByGroups(world, scenes::ComputerScreenName));

    ASSERT_TRUE(e2etest::SitAtComputer(world, player));
    ASSERT_TRUE(PlayerMovement::Instance);
    EXPECT_EQ(PlayerMovement::Instance->GetCurrentInteractingFurniture(),
              world.FindByName(scenes::DeskName)->GetComponent<IFurnitureInteraction>());
    const std::string shownAt = Text("Clock");
    EXPECT_EQ(Text("Date").size(), 8u);
    clock->AdvanceSeconds(120);
    player.StepSeconds(1.1);
    EXPECT_NE(Text("Clock"), shownAt) << "the clock ticks";

    ASSERT_TRUE(player.TapObject(scenes::ComputerStartButtonName));
    EXPECT_TRUE(Active(scenes::ComputerStartMenuName));
    ASSERT_TRUE(player.TapObject(scenes::ComputerSearchFieldName));
    player.Type("VID");
    EXPECT_TRUE(Active("Vidnook"));
    EXPECT_FALSE(Active("Walloo"));
    EXPECT_FALSE(Active("NoAppsFound"));
    ASSERT_TRUE(player.TapObject("Vidnook"));
    EXPECT_FALSE(Active(scenes::ComputerStartMenuName));
    EXPECT_TRUE(ShownByGroups(world, "VidnookWindow"));

    for (const char* app : {"Walloo", "Shop", "Vidnook"}) {
        SCOPED_TRACE(app);
        ASSERT_TRUE(e2etest::OpenComputerApp(world, player, app));
        for (const char* other : {"Vidnook", "Walloo", "Shop"})
            EXPECT_EQ(ShownByGroups(world, std::string(other) + "Window"), std::string(other) == app) << other;
    }
    ASSERT_TRUE(player.TapObject("MonetizeTab"));
    EXPECT_TRUE(ShownByGroups(world, "Monetize"));
    EXPECT_FALSE(ShownByGroups(world, "Home"));

    ASSERT_TRUE(player.TapObject(scenes::ComputerStartButtonName));
    ASSERT_TRUE(player.TapObject(scenes::ComputerShutdownButtonName));
    player.Step(2);
    EXPECT_FALSE(ShownByGroups(world, scenes::ComputerScreenName));
    EXPECT_EQ(PlayerMovement::Instance->GetCurrentInteractingFurniture(), nullptr);
    // Everything behind the screen keeps running.
    for (const char* name : {scenes::ComputerScreenName, "VidnookWindow", "WallooWindow", "Home", "Monetize"})
        EXPECT_TRUE(Active(name)) << name;
    EXPECT_TRUE(PayApp::Instance);
}

} // namespace
