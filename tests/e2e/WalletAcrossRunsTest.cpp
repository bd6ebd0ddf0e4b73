// The wallet in the real game, over two runs on one data folder: make a wallet, add money, quit, start
// again, and the balance and the id are back, in the room's label and in the wallet app.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/Data/GameManager.h"
#include "game/PC/WallooApp/PayApp.h"
#include "scenes/Scenes.h"
#include "tests/e2e/ComputerPlay.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/SeededSave.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

using WalletRun = e2etest::GameRun;

// Both runs use one temporary folder. The data path and the settings store are pointed at it, and
// the tutorial marked as seen, before either run is built, because a run made earlier would start
// with other data.
TEST(WalletAcrossRuns, MoneyAddedInOneRunIsThereInTheNextWithTheSignBeforeTheAmount) {
    TempSaveFolder dir;
    engine::Files::SetPersistentDataPath(dir.path);
    ASSERT_TRUE(e2etest::SeedSeenTutorial(dir.path));
    engine::SettingsStore::ResetForTests(dir.path);
    {
        // This scope ends the first game before the save file is read and before the second game
        // starts, so the second run can't borrow live state from the first.
        WalletRun first;
        EXPECT_EQ(first.TextOf("MoneyText"), "0 Ð");
        ASSERT_TRUE(e2etest::OpenComputerApp(first.world, first.player, "Walloo"));
        EXPECT_TRUE(first.Shown("CreateView"));
        EXPECT_FALSE(first.Shown("MainView"));

        ASSERT_TRUE(first.player.TapObject("WalletIdInput"));
        // The field filters while typing: the hyphen and the space are dropped and capitals are
        // lowered, the accented one too, so seven typed characters leave five.
        first.player.Type("Ab-C 9É");
        EXPECT_EQ(first.world.FindByName("WalletIdInput")->GetComponent<engine::InputField>()->Text(),
                  "abc9é");
        first.Shot("flatcast_wallet_create.png");
        ASSERT_TRUE(first.player.TapObject("ConfirmWalletButton"));
        EXPECT_TRUE(first.Shown("MainView"));
        EXPECT_FALSE(first.Shown("CreateView"));

        ASSERT_TRUE(PayApp::Instance);
        // 1500.4 tells the displays apart: the room label shortens it to 1.5K, the app label drops
        // the fraction, and the save must still hold the .4.
        PayApp::Instance->AddToGrandTotal(1500.4f);
        EXPECT_EQ(first.TextOf("MoneyText"), "1.5K Ð");
        EXPECT_EQ(first.TextOf("BalanceText"), "Ð 1500");
        first.Shot("flatcast_wallet_first_run.png");
    }
    auto onDisk = SaveDataFromText(dir.Read("saveData.json"));
    ASSERT_TRUE(onDisk);
    // The stored id is the typed name with "@wloo" added.
    EXPECT_EQ(onDisk->PayApp.WalletId, "abc9é@wloo");
    EXPECT_FLOAT_EQ(onDisk->PayApp.GrandTotal, 1500.4f);
    {
        WalletRun second;
        EXPECT_EQ(second.TextOf("MoneyText"), "1.5K Ð");
        ASSERT_TRUE(PayApp::Instance);
        // Read before the app is opened, so the loading can't depend on opening it.
        EXPECT_FLOAT_EQ(PayApp::Instance->GrandTotal(), 1500.4f);
        EXPECT_EQ(PayApp::Instance->WalletId(), "abc9é@wloo");
        ASSERT_TRUE(e2etest::OpenComputerApp(second.world, second.player, "Walloo"));
        EXPECT_TRUE(second.Shown("MainView")) << "a loaded id skips the create view";
        EXPECT_EQ(second.TextOf("BalanceText"), "Ð 1500");
        second.Shot("flatcast_wallet_second_run.png");

        ASSERT_TRUE(second.player.TapObject("MyWalletsButton"));
        EXPECT_TRUE(second.Shown("WalletListView"));
        EXPECT_EQ(second.TextOf("WalletIdText"), "abc9é@wloo");
        second.Shot("flatcast_wallet_list.png");
    }
}

} // namespace
