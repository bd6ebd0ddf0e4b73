// Two runs of the real scenes on one data folder: play, quit, play again, and the record is there.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "game/Data/GameManager.h"
#include "game/Data/SaveSystem.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "scenes/Scenes.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/SeededSave.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

using e2etest::GameRun;

// Each run has its own scope, so the first world is gone before the second is built and the totals
// can only come back through the folder.
TEST(RecordAcrossRuns, ChannelTotalsSurviveAQuitAndARestart) {
    TempSaveFolder dir;
    engine::Files::SetPersistentDataPath(dir.path);
    ASSERT_TRUE(e2etest::SeedSeenTutorial(dir.path));
    engine::SettingsStore::ResetForTests(dir.path);
    {
        GameRun first;
        ASSERT_TRUE(StatsManager::Instance);
        StatsManager::Instance->TotalSubs = 1234;
        StatsManager::Instance->TotalViews = 56789;
        // The totals were set straight into the fields, so it is the save made on quitting that
        // has to carry them.
        first.Quit();
    }
    ASSERT_TRUE(dir.Has("saveData.json"));
    {
        GameRun second;
        ASSERT_TRUE(StatsManager::Instance);
        EXPECT_EQ(StatsManager::Instance->TotalSubs, 1234);
        EXPECT_EQ(StatsManager::Instance->TotalViews, 56789);
        second.Quit();
    }
    // Read after the second quit, so the total has been through a load and another save.
    auto onDisk = SaveDataFromText(dir.Read("saveData.json"));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->Stats.TotalSubs, 1234);
}

// The main file cannot be loaded, so the game must set it aside, start from the backup and write a
// new main file on quitting.
TEST(RecordAcrossRuns, AMainFileOfAHundredThousandNestedBracketsStartsTheGameOnTheBackup) {
    TempSaveFolder dir;
    engine::Files::SetPersistentDataPath(dir.path);
    engine::SettingsStore::ResetForTests(dir.path);
    // Under a key the record does not have, where only a walk over the whole tree would go.
    const std::string hostile = R"({"Junk":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    dir.Write("saveData.json", hostile);
    SaveData backup;
    backup.HasSeenTutorial = true;
    backup.Stats.TotalSubs = 4321;
    dir.Write("saveData.bak.json", SaveDataToText(backup));
    {
        GameRun run;
        ASSERT_TRUE(StatsManager::Instance);
        // The broken file holds no totals, so 4321 can only have come from the backup.
        EXPECT_EQ(StatsManager::Instance->TotalSubs, 4321);
        run.Quit();
    }
    // The unreadable file is kept under a new name with its contents unchanged.
    EXPECT_EQ(dir.Read("saveData.json.corrupt-1"), hostile);
    auto onDisk = SaveDataFromText(dir.Read("saveData.json"));
    ASSERT_TRUE(onDisk) << "the quit save wrote a main file";
    EXPECT_EQ(onDisk->Stats.TotalSubs, 4321);
    // The backup must still hold the good record and must not have been replaced by the broken
    // main file.
    EXPECT_EQ(SaveDataFromText(dir.Read("saveData.bak.json"))->Stats.TotalSubs, 4321)
        << "the backup was kept";
}

} // namespace
