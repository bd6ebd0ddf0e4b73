/*
 * Checks how the PC screen swaps what is visible: AppManager shows one listed window at a time,
 * PanelManager shows the pages whose name matches the chosen tab and changes the tab sprites, and
 * Settings trades the start menu for its own panel. Windows and pages are judged by their
 * CanvasGroup through Shown and Hidden, the settings test by which objects are active. Each world
 * is wired inside one Instantiate callback and stepped once, so the components have their
 * references before their first frame. After that the tests drive them by direct calls or button
 * clicks.
 */
#include "game/PC/AppManager.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/PC/PCSettings.h"
#include "game/PC/PanelManager.h"
#include "tests/game/PC/PcTestSupport.h"

namespace {

using engine::CanvasGroup;
using engine::SceneObject;

// All three values must agree: a window that is drawn but ignores clicks does not count as shown.
bool Shown(const CanvasGroup* g) {
    return g->alpha == 1.0f && g->interactable && g->blocksRaycasts;
}
// Not the opposite of Shown: a half-faded group, or an invisible one that still catches clicks, is
// neither.
bool Hidden(const CanvasGroup* g) {
    return g->alpha == 0.0f && !g->interactable && !g->blocksRaycasts;
}

// stray is a window that is deliberately kept out of allPanels, to try opening something the
// manager does not know.
class AppManagerTest : public ::testing::Test {
protected:
    // The tutorial is optional. Without it the pointer stays null and the manager has to open
    // windows freely.
    void Build(bool withTutorial) {
        world.Instantiate([&](engine::World& w, SceneObject*) {
            SceneObject* root = w.CreateObject("Root");
            if (withTutorial) tutorial = w.CreateObject("Tutorial")->AddComponent<FakeRoomTutorial>();
            apps = root->AddComponent<AppManager>();
            // Iterates by reference to the pointer, so the loop fills the windows array itself.
            for (CanvasGroup*& g : windows) {
                g = w.CreateObject("Window", root)->AddComponent<CanvasGroup>();
                apps->allPanels.emplace_back(g);
            }
            stray = w.CreateObject("Stray", root)->AddComponent<CanvasGroup>();
            return root;
        });
        world.Step(0.01f);
    }

    engine::World world;
    AppManager* apps = nullptr;
    FakeRoomTutorial* tutorial = nullptr;
    CanvasGroup* windows[3] = {};
    CanvasGroup* stray = nullptr;
};

TEST_F(AppManagerTest, OneWindowAtATime) {
    Build(false);
    // No window has been opened yet, so the manager must have hidden them all at startup.
    for (CanvasGroup* g : windows)
        EXPECT_TRUE(Hidden(g));
    apps->OpenAppByReference(windows[0]);
    apps->OpenAppByReference(windows[1]);
    EXPECT_TRUE(Hidden(windows[0]));
    EXPECT_TRUE(Shown(windows[1]));
    EXPECT_TRUE(Hidden(windows[2]));
    // Hidden windows stay active objects; they are hidden through the CanvasGroup and not by
    // switching the object off.
    for (CanvasGroup* g : windows)
        EXPECT_TRUE(g->Owner().ActiveSelf());

    apps->CloseApp(windows[1]);
    EXPECT_TRUE(Hidden(windows[1]));

    // Opened first so that the stray window has something to hide.
    apps->OpenAppByReference(windows[2]);
    apps->OpenAppByReference(stray);
    for (CanvasGroup* g : windows)
        EXPECT_TRUE(Hidden(g)) << "a window not listed shows nothing and hides the rest";
}

TEST_F(AppManagerTest, TutorialBlocksOpeningButNotClosing) {
    Build(true);
    apps->OpenAppByReference(windows[0]);
    // Set only after the first window is open. The refused request must leave that window alone,
    // so the tutorial has to be checked before the others are hidden.
    tutorial->inPc = true;
    apps->OpenAppByReference(windows[1]);
    EXPECT_TRUE(Shown(windows[0]));
    EXPECT_TRUE(Hidden(windows[1]));
    // Closing ignores the tutorial, so a player is never stuck with an open window.
    apps->CloseApp(windows[0]);
    EXPECT_TRUE(Hidden(windows[0]));
}

class PanelManagerTest : public ::testing::Test {
protected:
    struct Tab {
        const char* name;
        bool withPage;
    };
    // Builds one button per tab, and a page only where asked for. Tab names may repeat, and the
    // name is used for both the navigation entry and the page object.
    void Build(const std::vector<Tab>& tabs, const std::string& defaultName) {
        world.Instantiate([&](engine::World& w, SceneObject*) {
            SceneObject* root = w.CreateObject("Root");
            root->GetOrAddComponent<engine::RectTransform>();
            tabsManager = root->AddComponent<PanelManager>();
            tabsManager->activeSprite = active;
            tabsManager->defaultPanelName = defaultName;
            for (const Tab& t : tabs) {
                SceneObject* button = w.CreateObject(std::string(t.name) + "Tab", root);
                button->GetOrAddComponent<engine::RectTransform>();
                auto* image = button->AddComponent<engine::Image>();
                // Each button gets a sprite of its own, so comparing pointers tells exactly whose
                // face is showing.
                image->sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2));
                // Kept to check that a tab gets its own original sprite back once another is
                // selected.
                sceneSprites.push_back(image->sprite);
                auto* b = button->AddComponent<engine::Button>();
                b->targetGraphic = image;
                buttons.push_back(b);
                CanvasGroup* page =
                    t.withPage ? w.CreateObject(t.name, root)->AddComponent<CanvasGroup>() : nullptr;
                pages.push_back(page);
                tabsManager->navItems.push_back({t.name, b, page, {}});
            }
            return root;
        });
        world.Step(0.01f);
    }
    engine::SpritePtr Face(size_t i) const { return buttons[i]->TargetImage()->sprite; }

    engine::World world;
    PanelManager* tabsManager = nullptr;
    engine::SpritePtr active = engine::Sprite::Create(std::make_shared<engine::Texture>(2, 2));
    std::vector<engine::Button*> buttons;
    std::vector<CanvasGroup*> pages;
    std::vector<engine::SpritePtr> sceneSprites;
};

// Covers the tab chosen by name at startup, then clicks, which must end in the same state as a
// start on that tab.
TEST_F(PanelManagerTest, DefaultTabAtStartAndTabsSwitchPages) {
    Build({{"Home", true}, {"Analytics", true}, {"Empty", false}}, "Analytics");
    EXPECT_TRUE(Hidden(pages[0]));
    EXPECT_TRUE(Shown(pages[1]));
    EXPECT_EQ(Face(0), sceneSprites[0]);
    EXPECT_EQ(Face(1), active);
    EXPECT_EQ(Face(2), sceneSprites[2]);

    buttons[0]->Click();
    EXPECT_TRUE(Shown(pages[0]));
    EXPECT_TRUE(Hidden(pages[1]));
    EXPECT_EQ(Face(0), active);
    EXPECT_EQ(Face(1), sceneSprites[1]);

    // A tab without a page still takes the active sprite.
    buttons[2]->Click();
    // Selecting it also hides the page that was open, so no page is left visible.
    EXPECT_EQ(Face(2), active);
    EXPECT_TRUE(Hidden(pages[0]));
}

TEST_F(PanelManagerTest, NamesMatchExactlySoDuplicatesSelectTogether) {
    // The default is the third tab, so showing "Home" has to switch two pages on and one off.
    Build({{"Home", true}, {"Home", true}, {"Other", true}}, "Other");
    tabsManager->ShowPanel("Home");
    EXPECT_TRUE(Shown(pages[0]));
    EXPECT_TRUE(Shown(pages[1]));
    EXPECT_TRUE(Hidden(pages[2]));
    // Differs only in case and so matches no tab: every page is hidden and every button returns to
    // its own sprite, with nothing left selected.
    tabsManager->ShowPanel("home");
    for (CanvasGroup* p : pages)
        EXPECT_TRUE(Hidden(p));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(Face(i), sceneSprites[i]);
}

TEST(SettingsPanel, OpeningClosesTheStartMenuAndBackLeavesItClosed) {
    engine::World world;
    Settings* settings = nullptr;
    world.Instantiate([&](engine::World& w, SceneObject*) {
        SceneObject* root = w.CreateObject("Root");
        settings = root->AddComponent<Settings>();
        settings->settingsButton = w.CreateObject("Gear", root)->AddComponent<engine::Button>();
        settings->backButton = w.CreateObject("Back", root)->AddComponent<engine::Button>();
        settings->settingsPanel = w.CreateObject("Panel", root);
        settings->startMenuPanel = w.CreateObject("Menu", root);
        // The scene starts with the menu open and the settings closed, so the first click has to
        // change both.
        settings->settingsPanel->SetActive(false);
        return root;
    });
    world.Step(0.01f);
    settings->settingsButton->Click();
    EXPECT_TRUE(settings->settingsPanel->ActiveSelf());
    EXPECT_FALSE(settings->startMenuPanel->ActiveSelf());
    settings->backButton->Click();
    EXPECT_FALSE(settings->settingsPanel->ActiveSelf());
    // Back closes the settings only; the start menu is not brought back.
    EXPECT_FALSE(settings->startMenuPanel->ActiveSelf());
}

} // namespace
