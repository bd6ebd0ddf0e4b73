/*
 * Drives the taskbar through its own buttons and search field, and reads the outcome from the
 * labels, sprites, active flags and canvas group it changes. The fixture puts a fake clock and a
 * fake device in global slots before each test and clears them afterwards. Build wires the
 * taskbar's references and steps one short frame, so it has started before a test touches it. Two
 * kinds of time must be kept apart: world.Step drives the taskbar's timers, while the time of day
 * is moved by setting or advancing the fake clock.
 */
#include "game/PC/Taskbar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Culture.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/PC/PcTestSupport.h"

namespace {

using engine::SceneObject;

// Each call makes a new sprite, so the tests can tell by pointer which picture is shown.
engine::SpritePtr Sprite() {
    return engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2));
}

class TaskbarTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::FakeClock>();
        clock->SetUtcNow(engine::DateTime::FromParts(2026, 4, 3, 9, 5));
        engine::Clock::Set(clock);
        device = std::make_shared<engine::FakeDeviceInfo>();
        engine::DeviceInfo::Set(device);
        engine::Culture::SetCurrent("en-US");
    }
    void TearDown() override {
        // Clock, device and culture are shared by the whole process, so what a test sets would
        // carry over into the next one.
        engine::Clock::Set(nullptr);
        engine::DeviceInfo::Set(nullptr);
        engine::Culture::SetCurrent("en-US");
    }

    SceneObject* Ui(const std::string& name, SceneObject* parent) {
        SceneObject* o = world.CreateObject(name, parent);
        o->GetOrAddComponent<engine::RectTransform>();
        return o;
    }
    template <class T> T* Add(const std::string& name, SceneObject* parent) {
        return Ui(name, parent)->AddComponent<T>();
    }

    // A root with every reference set; entries are the apps container's children, in order.
    void Build(const std::vector<std::string>& entries = {"Shop", "Workshop"}) {
        world.Instantiate([&](engine::World&, SceneObject*) {
            root = Ui("ComputerScreen", nullptr);
            // withTutorial is read here, so a test must set it before Build. The tutorial is
            // created ahead of the taskbar and so exists by the time the taskbar starts.
            if (withTutorial) tutorial = world.CreateObject("Tutorial")->AddComponent<FakeRoomTutorial>();
            taskbar = root->AddComponent<Taskbar>();
            taskbar->pcUIRoot = root;
            taskbar->timeText = Add<engine::Label>("Time", root);
            taskbar->dateText = Add<engine::Label>("Date", root);
            taskbar->wifiIcon = Add<engine::Image>("Wifi", root);
            taskbar->batteryIcon = Add<engine::Image>("Battery", root);
            // Wifi picture 0 means no connection and 1 means any connection; the five battery
            // pictures run from 0, nearly empty, to 4, full.
            for (int i = 0; i < 2; ++i)
                taskbar->wifiSprites.push_back(Sprite());
            for (int i = 0; i < 5; ++i)
                taskbar->batterySprites.push_back(Sprite());
            taskbar->startMenuButton = Add<engine::Button>("Start", root);
            menu = Ui("Menu", root);
            taskbar->startMenuPanel = menu;
            taskbar->shutdownButton = Add<engine::Button>("Power", menu);
            taskbar->searchInputField = Add<engine::InputField>("Search", menu);
            apps = Ui("Apps", menu);
            for (const std::string& e : entries)
                Add<engine::Button>(e, apps);
            // Sits in the same container as the entries, so it has to be told apart from them, as
            // ShownEntries does below.
            taskbar->noAppsFoundText = Add<engine::Label>("NoApps", apps);
            taskbar->appsContainer = apps;
            return root;
        });
        world.Step(0.01f);
        // Nothing in the fixture adds a canvas group to the root. It comes with the taskbar, so it
        // is fetched only after the step.
        group = root->GetComponent<engine::CanvasGroup>();
    }
    void Search(const std::string& text) { taskbar->searchInputField->SetText(text); }
    // Reads each entry's own flag in container order, so the result holds even while the container
    // or the menu is hidden.
    std::vector<std::string> ShownEntries() const {
        std::vector<std::string> out;
        for (SceneObject* c : apps->Children()) {
            if (c->ActiveSelf() && c != &taskbar->noAppsFoundText->Owner()) out.push_back(c->Name());
        }
        return out;
    }
    bool NoAppsShown() const { return taskbar->noAppsFoundText->Owner().ActiveSelf(); }
    // Sets the group by hand to the state of an open screen, so that a test of hiding starts from
    // something visible.
    void Show() {
        group->alpha = 1;
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    // Finds the picture by comparing pointers; -1 means the icon shows none of the five.
    int BatteryShown() const {
        for (int i = 0; i < 5; ++i)
            if (taskbar->batteryIcon->sprite == taskbar->batterySprites[static_cast<size_t>(i)]) return i;
        return -1;
    }

    engine::World world;
    std::shared_ptr<engine::FakeClock> clock;
    std::shared_ptr<engine::FakeDeviceInfo> device;
    bool withTutorial = false;
    FakeRoomTutorial* tutorial = nullptr;
    SceneObject* root = nullptr;
    SceneObject* menu = nullptr;
    SceneObject* apps = nullptr;
    Taskbar* taskbar = nullptr;
    engine::CanvasGroup* group = nullptr;
};

TEST(TaskbarBattery, PercentHalvesToEvenInSinglePrecision) {
    struct Case {
        float level;
        int percent;
        int sprite;
    };
    // Halves go to the even percent: 0.205 is 20.5 and gives 20, 0.215 is 21.5 and gives 22. The
    // product must stay a float. 0.845f is stored slightly above 0.845, so in double it would come
    // to just over 84.5 and give 85; in float it rounds to exactly 84.5 and gives 84. The sprite
    // changes between 5 and 6, between 20 and 22, and between 84 and 86.
    const Case cases[] = {
        {0.05f, 5, 0},   {0.06f, 6, 1},   {0.205f, 20, 1}, {0.215f, 22, 2}, {0.505f, 50, 2},
        {0.845f, 84, 3}, {0.855f, 86, 4}, {1.0f, 100, 4},  {0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Taskbar::BatteryPercent(c.level), c.percent);
        EXPECT_EQ(Taskbar::BatterySpriteIndex(c.level), c.sprite);
    }
    // A level of -1 is no percentage and takes the full picture.
    EXPECT_EQ(Taskbar::BatterySpriteIndex(-1.0f), 4);
}

TEST_F(TaskbarTest, ClockAndDateInLocalTimeAndTheCulturesSeparator) {
    clock->SetUtcOffsetMinutes(120);
    // 07:05 UTC plus 120 minutes is 09:05 local time. Single digits in each part check the leading
    // zeros, and 3 April as 03-04-26 shows that the day comes before the month.
    clock->SetUtcNow(engine::DateTime::FromParts(2026, 4, 3, 7, 5));
    Build();
    EXPECT_EQ(taskbar->timeText->text, "09:05");
    EXPECT_EQ(taskbar->dateText->text, "03-04-26");

    ASSERT_TRUE(engine::Culture::SetCurrent("fi-FI"));
    // Asked of the culture instead of written out, so the test follows whatever separator that
    // culture has. The date keeps its hyphens in both cultures.
    const std::string sep = engine::Culture::Current().TimeSeparator();
    // Moves only the time of day; the step after it lets the taskbar's timer run and rewrite the
    // label.
    clock->AdvanceSeconds(60);
    world.Step(1.0f);
    EXPECT_EQ(taskbar->timeText->text, "09" + sep + "06");
    EXPECT_EQ(taskbar->dateText->text, "03-04-26");
}

TEST_F(TaskbarTest, StatusIconsFollowTheDeviceOnTheirTimer) {
    device->batteryLevel = 0.05f;
    Build();
    EXPECT_EQ(BatteryShown(), 0);
    EXPECT_EQ(taskbar->wifiIcon->sprite, taskbar->wifiSprites[0]);

    device->batteryLevel = -1.0f;
    device->reachability = engine::NetworkReachability::ViaCarrierDataNetwork;
    // The icons are set at the start and then wait for an interval of about 5 seconds. With
    // Build's 0.01 this makes 4.01 seconds, too early; the next step brings it to 5.02, past the
    // interval.
    world.Step(4.0f);
    EXPECT_EQ(BatteryShown(), 0) << "the status waits for its interval";
    world.Step(1.01f);
    EXPECT_EQ(BatteryShown(), 4);
    EXPECT_EQ(taskbar->wifiIcon->sprite, taskbar->wifiSprites[1]);

    device->reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
    // Each 5-second step lets one more refresh happen. A local network shows the same picture as
    // mobile data, and only the lost connection brings back picture 0.
    world.Step(5.0f);
    EXPECT_EQ(taskbar->wifiIcon->sprite, taskbar->wifiSprites[1]);
    device->reachability = engine::NetworkReachability::NotReachable;
    world.Step(5.0f);
    EXPECT_EQ(taskbar->wifiIcon->sprite, taskbar->wifiSprites[0]);
}

TEST_F(TaskbarTest, SearchShowsTheFirstPrefixMatchElseTheFirstContainingName) {
    Build();
    EXPECT_FALSE(menu->ActiveSelf());
    EXPECT_FALSE(apps->ActiveSelf());
    struct Case {
        const char* text;
        std::vector<std::string> shown;
        bool noApps;
    };
    // "shop" is contained in both names, but only Shop starts with it, so the prefix wins. "hop"
    // starts neither and is in both, so the first entry in the container is taken. Upper and lower
    // case make no difference, and a search shows one entry at most.
    const Case cases[] = {
        {"shop", {"Shop"}, false},     {"SHOP", {"Shop"}, false},   {"hop", {"Shop"}, false},
        {"work", {"Workshop"}, false}, {"ks", {"Workshop"}, false}, {"zzz", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Search(c.text);
        EXPECT_TRUE(apps->ActiveSelf());
        EXPECT_EQ(ShownEntries(), c.shown);
        EXPECT_EQ(NoAppsShown(), c.noApps);
    }

    Search("work");
    Search("");
    EXPECT_FALSE(apps->ActiveSelf());
    EXPECT_FALSE(NoAppsShown());
    EXPECT_EQ(ShownEntries(), (std::vector<std::string>{"Workshop"})) << "entries keep the last search";
    // Shop was switched off by the search for "work", so a new search must switch entries on as
    // well as off. "sh" is in Workshop too, but Shop starts with it.
    Search("sh");
    EXPECT_EQ(ShownEntries(), (std::vector<std::string>{"Shop"}));
}

TEST_F(TaskbarTest, StartMenuTogglesAndClosesOnAnAppEntry) {
    Build();
    taskbar->startMenuButton->Click();
    EXPECT_TRUE(menu->ActiveSelf());
    taskbar->startMenuButton->Click();
    EXPECT_FALSE(menu->ActiveSelf());
    taskbar->startMenuButton->Click();
    Search("shop");
    // Child 0 is Shop, the first entry Build added. The test gives it no listener, so closing the
    // menu is the taskbar's own doing.
    apps->Child(0)->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(menu->ActiveSelf());
}

TEST_F(TaskbarTest, ShutdownHidesTheScreenByItsGroupAndKeepsItActive) {
    Build();
    Show();
    taskbar->startMenuButton->Click();
    taskbar->shutdownButton->Click();
    // Only the group hides the screen. The root stays active, so its components go on running.
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(menu->ActiveSelf());

    // The screen comes back only through the desk, not through OpenUI.
    taskbar->OpenUI();
    // OpenUI takes effect at the next timer pass, so without this step the check would prove
    // nothing.
    world.Step(0.01f);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(TaskbarTest, OpenUIShowsAtTheNextTimerPassAndShutdownUIDeactivates) {
    Build();
    // A group with alpha 0 that takes no input is one OpenUI leaves hidden, as the shutdown test
    // shows. This one starts faint but interactable, so OpenUI has a screen it may bring to full.
    group->alpha = 0.2f;
    group->interactable = true;
    taskbar->OpenUI();
    EXPECT_EQ(group->alpha, 0.2f) << "not inside the call";
    world.Step(0.01f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);

    // Goes further than the shutdown button, which leaves the root active: here the root itself is
    // switched off.
    taskbar->ShutdownUI();
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(TaskbarTest, InPcTutorialStartMenuAndShutdownDoNothing) {
    withTutorial = true;
    Build();
    // Set only after the taskbar has started and cleared again further down, so the taskbar has to
    // ask the tutorial at each click and not remember its first answer.
    tutorial->inPc = true;
    Show();
    taskbar->startMenuButton->Click();
    EXPECT_FALSE(menu->ActiveSelf());
    taskbar->shutdownButton->Click();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);

    tutorial->inPc = false;
    taskbar->startMenuButton->Click();
    EXPECT_TRUE(menu->ActiveSelf());
}

TEST_F(TaskbarTest, ADestroyedTaskbarNoLongerHearsItsButtonsOrSearchField) {
    Build();
    // Removes the component alone; the root, the menu and the controls stay. The step gives the
    // removal a frame to finish.
    world.Destroy(taskbar);
    world.Step(0.01f);
    // Each control outlives the taskbar; under the sanitizers a listener left behind reads freed memory.
    menu->SetActive(true);
    Show();
    // Start would toggle the menu off, and shutdown and the app entries would close it, so a
    // listener left on one of them shows in the final check.
    for (engine::Button* b : root->GetComponentsInChildren<engine::Button>(true))
        b->Click();
    engine::InputField* search = menu->GetComponentInChildren<engine::InputField>(true);
    ASSERT_NE(search, nullptr);
    search->SetText("shop");
    EXPECT_TRUE(menu->ActiveSelf()) << "nobody toggles the menu any more";
}

} // namespace
