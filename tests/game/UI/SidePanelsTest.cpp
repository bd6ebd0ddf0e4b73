// The side column: the stored stats choice, the furniture shortcuts and their pictures, the present rule,
// the tutorial's hiding and the refresh that the rest of the room calls.
#include "game/UI/SidePanels.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/io/SettingsStore.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "game/House/CameraFollow.h"
#include "game/House/IRoomTutorial.h"
#include "game/House/SidePanelsRefresh.h"
#include "tests/engine/io/TempFolder.h"
#include "tests/game/House/HouseFixture.h"

namespace {

// Stands in for the room's tutorial. It is a component, so it can be placed in the world, and each
// state is a plain flag that a test sets by hand. The two notifications do nothing.
class StubTutorial : public engine::Component, public IRoomTutorial {
public:
    bool transitioning = false, inPc = false, walk = false, pc = false;
    bool IsTransitioning() const override { return transitioning; }
    bool IsInPcTutorialActive() const override { return inPc; }
    bool IsWalkTutorialActive() const override { return walk; }
    bool IsPCTutorialActive() const override { return pc; }
    void OnGroundClickedDuringWalkTutorial() override {}
    void OnPCTutorialComplete() override {}
};

class SidePanelsTest : public HouseFixture {
protected:
    enginetest::TempFolder settings;
    GenericFurnitureInteraction* fridge = nullptr;
    engine::SceneObject* canvas = nullptr;
    std::map<std::string, engine::SpritePtr> sprites;

    void SetUp() override {
        // The settings have to point at the empty folder before the house is built, so nothing in
        // the set-up can read an older choice. TearDown goes the other way round and drops the
        // house first.
        engine::SettingsStore::ResetForTests(settings.Path());
        HouseFixture::SetUp();
        fridge = AddGeneric("Fridge", "Refrigerator", 3);
        canvas = world.FindByName("Canvas");
    }
    void TearDown() override {
        HouseFixture::TearDown();
        engine::SettingsStore::ResetForTests("");
    }

    // Makes a picture at its first request and returns the same one from then on, so tests can
    // compare pictures by pointer. The returned reference stays valid as more are added, because a
    // map does not move its entries.
    const engine::SpritePtr& Art(const std::string& name) {
        engine::SpritePtr& s = sprites[name];
        if (!s) s = engine::Sprite::Create(std::make_shared<engine::Texture>(1, 1));
        return s;
    }
    engine::Button* AddButton(const char* name, float y) {
        engine::SceneObject* o = world.CreateObject(name, canvas);
        o->GetOrAddComponent<engine::RectTransform>()->Place({1, 1}, {-20, y}, {80, 80});
        o->AddComponent<engine::Image>();
        return o->AddComponent<engine::Button>();
    }
    engine::SceneObject* AddPanel(const char* name, bool active) {
        engine::SceneObject* o = world.CreateObject(name, canvas);
        o->SetActive(active);
        return o;
    }

    // A null entry means the scene has no such panel, and the field of the side panels stays
    // empty.
    struct Panels {
        engine::SceneObject* stats = nullptr;
        engine::SceneObject* money = nullptr;
    };
    // Side panels with every button and picture set, built the way scene code builds them.
    SidePanels* Make(Panels p) {
        // Filled inside the builder and returned afterwards; the fields are all set there, before
        // the test gets the component.
        SidePanels* sp = nullptr;
        world.Instantiate([&](engine::World& w, engine::SceneObject*) {
            engine::SceneObject* o = w.CreateObject("SidePanels", canvas);
            sp = o->AddComponent<SidePanels>();
            sp->statsPanel = p.stats;
            sp->moneyPanel = p.money;
            sp->inventoryPanel = AddPanel("Inventory", true);
            // Buttons are 80 high and each is placed 90 below the last, which leaves a gap of 10
            // between them.
            float y = -10;
            for (auto [field, name] : {std::pair{&sp->statsToggleButton, "Stats"},
                                       {&sp->pcButton, "Pc"},
                                       {&sp->bedButton, "BedB"},
                                       {&sp->foodButton, "Food"},
                                       {&sp->inventoryButton, "Inv"},
                                       {&sp->inventoryCloseButton, "InvClose"},
                                       {&sp->cameraButton, "Cam"},
                                       {&sp->settingsButton, "Settings"},
                                       {&sp->inboxButton, "Inbox"},
                                       {&sp->calendarButton, "Calendar"},
                                       {&sp->feedbackButton, "Feedback"}}) {
                *field = AddButton(name, y);
                // The next button's position, counted downwards from the top edge.
                y -= 90;
            }
            sp->statsOnSprite = Art("stats_on");
            sp->statsOffSprite = Art("stats_off");
            sp->pcOnSprite = Art("pc_on");
            sp->pcOffSprite = Art("pc_off");
            sp->bedOnSprite = Art("bed_on");
            sp->bedOffSprite = Art("bed_off");
            sp->foodOnSprite = Art("food_on");
            sp->foodOffSprite = Art("food_off");
            sp->inventoryOnSprite = Art("inv_on");
            sp->inventoryOffSprite = Art("inv_off");
            sp->cameraModeOnSprite = Art("cam_on");
            sp->cameraModeOffSprite = Art("cam_off");
            sp->emptyButtonSprite = Art("empty");
            return o;
        });
        return sp;
    }
    static engine::SpritePtr Picture(const engine::Handle<engine::Button>& b) {
        return b->Owner().GetComponent<engine::Image>()->sprite;
    }
};

// Without a stored choice, the stats panel's own active state decides at the start; the money
// panel follows it and does not count alone. With a stored one, only 1 means shown, so a stored 2
// hides both panels although they were built active.
TEST_F(SidePanelsTest, TheStoredStatsChoiceAndTheToggle) {
    struct Case {
        const char* label;
        int stored;     // -1: absent
        int statsPanel; // -1: none, 0 inactive, 1 active
        int moneyPanel;
        bool shownAtStart;
    };
    for (const Case& c :
         {Case{"absent, stats active", -1, 1, 1, true}, Case{"absent, stats inactive", -1, 0, 1, false},
          Case{"2 stored", 2, 1, 1, false}, Case{"money panel only", -1, -1, 1, false},
          Case{"neither panel", -1, -1, -1, false}}) {
        SCOPED_TRACE(c.label);
        engine::SettingsStore::DeleteKey(SidePanels::StatsKey);
        if (c.stored >= 0) engine::SettingsStore::SetInt(SidePanels::StatsKey, c.stored);
        Panels p;
        if (c.statsPanel >= 0) p.stats = AddPanel("Stats", c.statsPanel == 1);
        if (c.moneyPanel >= 0) p.money = AddPanel("Money", c.moneyPanel == 1);
        SidePanels* sp = Make(p);
        // Without a panel there is nothing to show, and the toggle's picture stays off whatever is
        // stored.
        const bool anyPanel = p.stats || p.money;
        for (engine::SceneObject* panel : {p.stats, p.money}) {
            if (panel) {
                EXPECT_EQ(panel->ActiveSelf(), c.shownAtStart);
            }
        }
        EXPECT_EQ(Picture(sp->statsToggleButton), c.shownAtStart ? Art("stats_on") : Art("stats_off"));

        sp->statsToggleButton->Click();
        // Where there are panels, a click reverses what the start showed. With neither, the state
        // begins as off, so the click stores 1 all the same, though no picture changes.
        const bool shownAfter = anyPanel ? !c.shownAtStart : true;
        for (engine::SceneObject* panel : {p.stats, p.money}) {
            if (panel) {
                EXPECT_EQ(panel->ActiveSelf(), shownAfter);
            }
        }
        EXPECT_EQ(Picture(sp->statsToggleButton), anyPanel && shownAfter ? Art("stats_on") : Art("stats_off"))
            << "without panels the picture stays off";
        engine::SettingsStore::ResetForTests(settings.Path()); // what the next run reads
        EXPECT_EQ(engine::SettingsStore::GetInt(SidePanels::StatsKey, -1), shownAfter ? 1 : 0);

        // The row's side panels and the panels it made go before the next row builds its own, and
        // the frame completes their removal.
        world.Destroy(&sp->Owner());
        for (engine::SceneObject* panel : {p.stats, p.money})
            if (panel) world.Destroy(panel);
        world.Step(Frame);
    }
}

// The button works as a toggle. The first click sends the player to the desk and its picture turns
// on at once; a second click, when the player is there, ends the interaction and turns it off.
TEST_F(SidePanelsTest, TheDeskShortcutWalksThereAndItsPictureFollows) {
    SidePanels* sp = Make({});
    EXPECT_EQ(Picture(sp->pcButton), Art("pc_off"));
    sp->pcButton->Click();
    EXPECT_TRUE(pm->IsGoingToFurniture());
    EXPECT_EQ(Picture(sp->pcButton), Art("pc_on")) << "on from the start of the walk";
    WalkUntilStill();
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), desk);
    EXPECT_EQ(Picture(sp->pcButton), Art("pc_on"));
    sp->pcButton->Click();
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), nullptr);
    EXPECT_EQ(Picture(sp->pcButton), Art("pc_off"));
}

TEST_F(SidePanelsTest, ShortcutsDoNothingWhileLoadingOrInCameraMode) {
    SidePanels* sp = Make({});
    // A picture that the side panels do not know. Any refresh would replace it, so finding it
    // untouched proves that the click stopped before the refresh.
    const engine::SpritePtr sentinel = Art("sentinel");
    world.Instantiate([&](engine::World& w, engine::SceneObject*) {
        engine::SceneObject* o = w.CreateObject("GameManager");
        // Disabled inside the builder, so the object has its GameManager without the component
        // running. The test sets the static loading flag itself.
        o->AddComponent<GameManager>()->SetEnabled(false);
        return o;
    });
    auto* follow = world.FindByName("Camera")->AddComponent<CameraFollow>();
    for (const bool loading : {true, false}) {
        SCOPED_TRACE(loading ? "loading" : "camera mode");
        // The second pass clears the flag before it turns camera mode on, so each pass has one
        // single reason to block the shortcut. The flag is left false at the end.
        GameManager::IsLoading = loading;
        if (!loading) sp->cameraButton->Click();
        // Set after the camera click, because that click changes pictures itself and could
        // overwrite the sentinel.
        sp->pcButton->Owner().GetComponent<engine::Image>()->sprite = sentinel;
        sp->pcButton->Click();
        EXPECT_FALSE(pm->IsGoingToFurniture());
        EXPECT_EQ(Picture(sp->pcButton), sentinel) << "not even a refresh";
    }
    EXPECT_EQ(Picture(sp->cameraButton), Art("cam_on"));
    // The same button leaves camera mode again, and its picture goes back to off.
    sp->cameraButton->Click();
    EXPECT_FALSE(CameraFollow::CameraModeActive());
    EXPECT_EQ(Picture(sp->cameraButton), Art("cam_off"));
    world.Destroy(follow);
}

// Furniture that is inactive counts as absent, just like furniture the room never had. Its button
// can't be pressed and shows the empty picture.
TEST_F(SidePanelsTest, AButtonWhoseFurnitureIsAbsentIsEmptyUntilItComesBack) {
    fridge->Owner().SetActive(false);
    SidePanels* sp = Make({});
    EXPECT_FALSE(sp->foodButton->interactable);
    EXPECT_EQ(Picture(sp->foodButton), Art("empty"));
    EXPECT_FALSE(sp->inventoryButton->interactable) << "no cupboard in this room";
    // Clearing the empty picture shows the fallback: the button stays without furniture but gets
    // its off picture, not a null one.
    sp->emptyButtonSprite = nullptr;
    sp->UpdateAllToggleButtonSprites();
    EXPECT_EQ(Picture(sp->foodButton), Art("food_off")) << "without an empty picture, the off one";

    // Bringing the furniture back does not update the button by itself here; the explicit refresh
    // below does, and it makes the button usable again.
    fridge->Owner().SetActive(true);
    sp->UpdateAllToggleButtonSprites();
    EXPECT_TRUE(sp->foodButton->interactable);
    EXPECT_EQ(Picture(sp->foodButton), Art("food_off"));
    sp->foodButton->Click();
    EXPECT_EQ(Picture(sp->foodButton), Art("food_on"));
}

TEST_F(SidePanelsTest, EveryTutorialFlagHidesAllElevenButtonsAtTheNextRefresh) {
    SidePanels* sp = Make({});
    auto* tutorial = world.CreateObject("Tutorial")->AddComponent<StubTutorial>();
    // True only if each of the eleven buttons has the given state. allShown(false) therefore means
    // that every button is hidden, not merely that one is. A button added to the side panels has
    // to be added to this list as well.
    const auto allShown = [&](bool shown) {
        for (const auto* b :
             {&sp->statsToggleButton, &sp->pcButton, &sp->bedButton, &sp->foodButton, &sp->inventoryButton,
              &sp->inventoryCloseButton, &sp->cameraButton, &sp->settingsButton, &sp->inboxButton,
              &sp->calendarButton, &sp->feedbackButton}) {
            if ((*b)->Owner().ActiveSelf() != shown) return false;
        }
        return true;
    };
    // Walks through the flags by member pointer with one set at a time, which shows that each is
    // enough alone. It is cleared again before the next one, and the refresh after that must bring
    // the buttons back.
    for (bool StubTutorial::*flag :
         {&StubTutorial::transitioning, &StubTutorial::inPc, &StubTutorial::walk, &StubTutorial::pc}) {
        tutorial->*flag = true;
        EXPECT_TRUE(allShown(true)) << "nothing changes between refreshes";
        RefreshSidePanels();
        EXPECT_TRUE(allShown(false));
        tutorial->*flag = false;
        RefreshSidePanels();
        EXPECT_TRUE(allShown(true));
    }
}

// The test calls no refresh for the first two checks: starting and ending an interaction must
// reach the pictures on their own.
TEST_F(SidePanelsTest, TheRoomsRefreshReachesThePicturesAndNothingOnceThePanelsAreGone) {
    SidePanels* sp = Make({});
    pm->SetInteractingFurniture(bed);
    EXPECT_EQ(Picture(sp->bedButton), Art("bed_on"));
    pm->ExitInteraction();
    EXPECT_EQ(Picture(sp->bedButton), Art("bed_off"));

    world.Destroy(&sp->Owner());
    // The removal takes effect in this frame, after which the static Instance must be empty.
    world.Step(Frame);
    EXPECT_FALSE(SidePanels::Instance);
    RefreshSidePanels(); // after the game scene ends: touches nothing
    // Takes the same route as the first interaction, now without side panels to update, and must
    // simply pass.
    pm->SetInteractingFurniture(bed);
}

} // namespace
