// Every screen the game has, at 16:9 in two sizes and at 4:3, as a player sees it: no text is drawn over
// another and none leaves its panel, with the figures at the largest values the game shows.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "game/Data/GameManager.h"
#include "game/Data/SaveData.h"
#include "scenes/ComputerScreen.h"
#include "scenes/Room.h"
#include "scenes/Scenes.h"
#include "scenes/Tutorial.h"
#include "tests/e2e/ComputerPlay.h"
#include "tests/e2e/LabelLayout.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

// A test parameter: the window size in pixels that ScriptedPlayer is built with.
struct Size {
    int width, height;
};

// Gives "1280x720" for {1280, 720}. The text goes into test names as well as screenshot names, so
// it must keep to letters and digits, which is what gtest accepts in a parameter name.
std::string Name(const Size& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Size;
// without it a failing case would print the raw bytes of the struct.
void PrintTo(const Size& s, std::ostream* out) {
    *out << Name(s);
}

// A channel at the top of every figure: the counts at the largest a 32-bit count holds.
SaveData Seasoned() {
    SaveData save;
    save.HasSeenTutorial = true;
    // As a float, 999999999 rounds to 1000000000, and the 99999999 of the earnings below rounds to
    // 100000000, so those amounts carry one digit more than the literals show.
    save.Stats = {INT_MAX, INT_MAX, 99999, 999999999.0f};
    save.PayApp = {"flat@wloo", 999999999.0f, true};
    save.Monetization.AdsWatched = 99999999;
    save.Monetization.TotalAffiliateClicks = 99999999;
    save.Monetization.MerchandiseItemsSold = 99999999;
    save.Monetization.SponsorshipDealsCompleted = 99999;
    save.Monetization.AdRevenueEarnings = 99999999.0f;
    save.Monetization.AffiliateLinksEarnings = 99999999.0f;
    save.Monetization.SponsorshipsEarnings = 99999999.0f;
    save.Monetization.MerchandiseEarnings = 99999999.0f;
    save.ShopPurchases.push_back({"Decor", 0, true, 3});
    return save;
}

// SetUp only points the data folder and the settings at a temporary folder. Loading is left to
// Start, so a test can first write a save there, or write none and get the tutorial of a new game.
class ScreenLayout : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        engine::Files::SetPersistentDataPath(dir.path);
        engine::SettingsStore::ResetForTests(dir.path);
    }
    void TearDown() override {
        world.SendQuit();
        world.DestroyEverything();
    }
    void Start() {
        scenes::RegisterScenes(world);
        world.LoadScene(scenes::TitleSceneName);
        player.Step(2);
    }
    // Waits until loading has ended and the game scene is active, for at most 600 steps, so a load
    // that hangs fails the test instead of blocking it.
    void Play() {
        ASSERT_TRUE(player.TapObject("PlayButton"));
        for (int i = 0;
             i < 600 && (GameManager::IsLoading || world.ActiveSceneName() != scenes::GameSceneName); ++i)
            player.Step();
        ASSERT_FALSE(GameManager::IsLoading);
    }
    // Steps twice so that the layout settles, then checks every label. Check stands first in the
    // condition because it must run whether or not LAYOUT_SHOTS is set; a picture is written only
    // when it returns more than zero, under a name such as "1280x720-title.png".
    void Look(const std::string& state) {
        player.Step(2);
        if (e2etest::LabelLayout(world).Check(Name(GetParam()) + " " + state) > 0 && getenv("LAYOUT_SHOTS"))
            player.Screenshot(std::string(getenv("LAYOUT_SHOTS")) + "/" + Name(GetParam()) + "-" + state +
                              ".png");
    }
    void Tap(const std::string& name) {
        ASSERT_TRUE(player.TapObject(name)) << name;
        player.Step(3);
    }

    // The desk is an object in the room, not a button, so the tap goes to its world position. No
    // step follows; callers step as long as they need.
    void TapDesk() {
        engine::SceneObject* desk = world.FindByName(scenes::DeskName);
        ASSERT_TRUE(desk && player.TapWorld(desk->Position()));
    }

    // The order of the members matters: player takes world by reference, so world is built before
    // it and destroyed after it, and the folder outlives both.
    TempSaveFolder dir;
    engine::World world;
    testsupport::ScriptedPlayer player{world, GetParam().width, GetParam().height};
};

TEST_P(ScreenLayout, TitleRoomPanelsAndComputer) {
    // Has to be on disk before Start loads the title scene.
    dir.Write("saveData.json", SaveDataToText(Seasoned()));
    Start();
    Look("title");
    Tap("OptionsButton");
    Look("title options");
    Tap("BackButton");
    Play();
    player.StepSeconds(1);
    Look("room");

    struct Panel {
        const char* open;
        const char* close;
    };
    // Each panel is closed before the next one opens, so a check sees one panel at a time.
    for (const Panel& p :
         {Panel{"SettingsButton", "SettingsBackButton"}, Panel{"InboxButton", "InboxBackButton"},
          Panel{"CalendarButton", "DailyRewardCloseButton"},
          Panel{"FeedbackButton", "FeedbackCloseButton"}}) {
        Tap(p.open);
        Look(std::string("panel of ") + p.open);
        Tap(p.close);
    }
    Tap("InboxButton");
    Tap("InboxOpenButton1");
    Look("inbox message");
    Tap("InboxMessageCloseButton");
    Tap("InboxBackButton");

    Tap("InventoryButton");
    player.StepSeconds(8);
    Look("cupboard");
    Tap("CupboardCloseButton");
    Tap("FoodButton");
    player.StepSeconds(8);
    Look("fridge");
    Tap("FridgeCloseButton");

    ASSERT_TRUE(e2etest::SitAtComputer(world, player));
    Look("desktop");
    Tap(scenes::ComputerStartButtonName);
    Look("start menu");
    // The same button closes the menu again, which would otherwise lie over the apps opened next.
    Tap(scenes::ComputerStartButtonName);
    for (const char* tab : {"Home", "Analytics", "Monetize", "Payout", "Profile"}) {
        ASSERT_TRUE(e2etest::OpenComputerApp(world, player, "Vidnook", tab));
        Look(std::string("Vidnook ") + tab);
    }
    ASSERT_TRUE(e2etest::OpenComputerApp(world, player, "Walloo"));
    Look("Walloo");
    for (const char* tab : {"Decor", "Lights", "Comfort", "GetDC"}) {
        ASSERT_TRUE(e2etest::OpenComputerApp(world, player, "Shop", tab));
        Look(std::string("Shop ") + tab);
    }
    ASSERT_TRUE(e2etest::OpenComputerApp(world, player, "Vidnook", "Home"));
    Tap("PostButton0");
    player.StepSeconds(3);
    Look("live video");
}

TEST_P(ScreenLayout, TutorialPhases) {
    // No save is written here, so HasSeenTutorial is unset and the tutorial plays from its
    // beginning.
    Start();
    Play();
    player.StepSeconds(4.5);
    Look("tutorial intro");
    TapDesk();
    player.StepSeconds(4);
    Look("tutorial mood");
    player.StepSeconds(4);
    Look("tutorial walk hint");
    engine::Vec2 arrow;
    ASSERT_TRUE(player.ScreenPointOf(scenes::RightHoldButtonName, arrow));
    // The walk hint asks for a held button, so this is a press, a second of game time and a
    // release instead of a tap.
    player.Press(arrow);
    player.StepSeconds(1);
    player.Release(arrow);
    player.StepSeconds(2);
    Look("tutorial desk hint");
    TapDesk();
    player.StepSeconds(2.8);
    Look("tutorial screen hint");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayout,
                         ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{1600, 1200}),
                         [](const auto& info) { return "At" + Name(info.param); });

} // namespace
