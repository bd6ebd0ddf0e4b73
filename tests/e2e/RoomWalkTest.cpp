// The real game scene, played by taps: the character wakes in the bed, walks to each piece of furniture
// when it is tapped, each reacts, and a hold walk stops at the room's end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/Data/GameManager.h"
#include "game/House/GenericFurnitureInteraction.h"
#include "game/House/LightBulb.h"
#include "game/House/PlayerMovement.h"
#include "game/House/Window.h"
#include "scenes/Room.h"
#include "scenes/Scenes.h"
#include "tests/e2e/GameRun.h"
#include "tests/e2e/SeededSave.h"
#include "tests/game/Data/SaveTestSupport.h"
#include "tests/support/ScriptedPlayer.h"

namespace {

// Each test starts in a freshly loaded room with the character in bed, reached from the title
// screen by taps.
class RoomRun : public ::testing::Test {
protected:
    TempSaveFolder dir;
    engine::World world;
    // Declared after the world it refers to, so it is built later and destroyed earlier.
    testsupport::ScriptedPlayer player{world};

    void SetUp() override {
        engine::Files::SetPersistentDataPath(dir.path);
        ASSERT_TRUE(e2etest::SeedSeenTutorial(dir.path));
        engine::SettingsStore::ResetForTests(dir.path);
        scenes::RegisterScenes(world);
        ASSERT_TRUE(e2etest::PlayFromTitle(world, player));
        // A few frames let the room settle before the first check.
        player.Step(5);
    }
    // The world is shut down here, while the save folder still exists, because the quit may write
    // a save.
    void TearDown() override {
        world.SendQuit();
        world.DestroyEverything();
    }

    // This and the next helper dereference without a check: the room must be loaded and the name
    // must be in it.
    PlayerMovement& Movement() { return *PlayerMovement::Instance; }
    engine::SceneObject& Object(const char* name) { return *world.FindByName(name); }
    // Looks the component up by its interface, so the result can be compared by address with what
    // PlayerMovement reports. It is null if the object is no furniture.
    IFurnitureInteraction* Furniture(const char* name) {
        return Object(name).GetComponent<IFurnitureInteraction>();
    }
    // The furniture's panel is shown (panels may start inactive, so they are reached through it).
    bool PanelShown(const char* furniture) {
        auto* gfi = Object(furniture).GetComponent<GenericFurnitureInteraction>();
        // Furniture without a panel counts as not shown, so a check that expects a panel fails
        // here instead of crashing.
        if (!gfi || !gfi->uiPanel) return false;
        engine::SceneObject& panel = *gfi->uiPanel;
        const engine::CanvasGroup* g = panel.GetComponent<engine::CanvasGroup>();
        // A panel without a CanvasGroup is judged by its active state alone. With one it must also
        // be more than half faded in, so an alpha of exactly 0.5 is still hidden.
        return panel.ActiveInHierarchy() && (!g || g->alpha > 0.5f);
    }
    // Taps the middle of the furniture and steps until the character has got there.
    void WalkTo(const char* name) {
        player.TapWorld(Object(name).Position());
        // The limit of 900 frames, fifteen seconds at sixty a second, turns a walk that never
        // arrives into a failed check instead of an endless loop.
        for (int i = 0; i < 900 && Movement().IsGoingToFurniture(); ++i)
            player.Step();
    }
    void Shot(const char* file) {
        if (const char* out = std::getenv("FLATCAST_SHOTS")) player.Screenshot(std::string(out) + "/" + file);
    }
};

// The pieces are visited in one unbroken run, so each walk starts where the last piece let the
// character go, and leaving a piece properly is a condition for reaching the next.
TEST_F(RoomRun, WakesInBedAndEachTappedPieceIsReachedAndReacts) {
    ASSERT_TRUE(PlayerMovement::Instance);
    EXPECT_EQ(Movement().GetCurrentInteractingFurniture(), Furniture(scenes::BedName));
    // While the character lies in bed its own sprite is off; it comes back on after leaving a
    // piece, as checked at the end of each round.
    EXPECT_FALSE(Object(scenes::PlayerName).GetComponent<engine::SpriteRenderer>()->Enabled());
    Shot("room_in_bed.png");

    struct Case {
        const char* name;
        const char* panel;
        float delay;
    };
    for (const Case& c : {Case{scenes::DeskName, scenes::ComputerScreenName, 0.5f},
                          Case{scenes::FridgeName, scenes::FridgePanelName, 0.4f},
                          Case{scenes::CupboardName, scenes::CupboardPanelName, 0.4f}}) {
        EXPECT_EQ(Object(c.name).GetComponent<GenericFurnitureInteraction>()->uiPanel->Name(), c.panel);
        SCOPED_TRACE(c.name);
        player.TapWorld(Object(c.name).Position());
        // A third of a second is enough for the tap to take effect but too short to arrive, so the
        // walk is caught under way.
        player.Step(20);
        EXPECT_TRUE(Movement().IsGoingToFurniture());
        if (std::string(c.name) == scenes::DeskName) Shot("room_walking.png");
        for (int i = 0; i < 900 && Movement().IsGoingToFurniture(); ++i)
            player.Step();
        EXPECT_EQ(Movement().GetCurrentInteractingFurniture(), Furniture(c.name));
        EXPECT_TRUE(Movement().IsInteracting());
        // The character must stop exactly at the piece's interaction point, not merely close to
        // it.
        EXPECT_FLOAT_EQ(Object(scenes::PlayerName).Position().x, Furniture(c.name)->InteractionX());
        EXPECT_TRUE(Movement().GetArrivedFurniture().empty());
        EXPECT_FALSE(PanelShown(c.name)) << "opens only after its delay";
        if (std::string(c.name) == scenes::DeskName) Shot("room_at_desk.png");
        // The tenth of a second on top keeps the check clear of the frame on which the panel
        // opens: 0.6 seconds for the desk, 0.5 for the other two.
        player.StepSeconds(c.delay + 0.1);
        EXPECT_TRUE(PanelShown(c.name));
        // Each panel has its own way out, which also gets the character out of the piece.
        if (std::string(c.name) == scenes::DeskName) player.TapObject("StartButton");
        // The results of these taps are not checked here; a tap that missed shows up below as a
        // panel still open.
        player.TapObject(std::string(c.name) == scenes::DeskName     ? "ShutDownButton"
                         : std::string(c.name) == scenes::FridgeName ? "FridgeCloseButton"
                                                                     : "CupboardCloseButton");
        player.Step(2);
        EXPECT_FALSE(PanelShown(c.name));
        EXPECT_EQ(Movement().GetCurrentInteractingFurniture(), nullptr);
        EXPECT_TRUE(Object(scenes::PlayerName).GetComponent<engine::SpriteRenderer>()->Enabled());
    }

    // The bed comes last, so the character must also be able to return to the piece it started in.
    WalkTo(scenes::BedName);
    EXPECT_EQ(Movement().GetCurrentInteractingFurniture(), Furniture(scenes::BedName));
}

TEST_F(RoomRun, HoldWalkStopsAtTheRoomsEndAndATapOnTheButtonsIsNoRoomTap) {
    engine::Vec2 right;
    // Fills in the button's screen point, which the press and the release then share.
    ASSERT_TRUE(player.ScreenPointOf(scenes::RightHoldButtonName, right));
    player.Press(right);
    EXPECT_EQ(Movement().GetCurrentInteractingFurniture(), nullptr) << "a hold press leaves the bed";
    player.StepSeconds(8.0); // 21 units from the bed to the end at 3 a second
    // The way takes seven of the eight seconds, so for the last one the button is still held
    // against the boundary. The exact match shows that the character neither stops short nor runs
    // past it.
    EXPECT_FLOAT_EQ(Object(scenes::PlayerName).Position().x, world.FindByName("RightBoundary")->Position().x);
    player.Release(right);
    player.Step(2);
    // Had the press also counted as a tap on the room, the character might now be heading for a
    // piece behind the button.
    EXPECT_FALSE(Movement().IsGoingToFurniture());
    EXPECT_EQ(Movement().GetCurrentInteractingFurniture(), nullptr);
}

// These rules concern how the scene is put together, and breaking one would otherwise show up only
// as odd behaviour in play.
TEST_F(RoomRun, SceneKeepsItsFurnitureRules) {
    std::set<std::string> names;
    // Inactive objects are included, so furniture that is hidden at the start has to keep the
    // rules as well.
    for (IFurnitureInteraction* f : world.FindAll<IFurnitureInteraction>(true)) {
        // The interface gives no access to the owner, so the cast goes across to the component
        // that implements it.
        engine::SceneObject& o = dynamic_cast<engine::Component*>(f)->Owner();
        // insert reports false in second when the name is already in the set. Unique names matter
        // because objects are looked up by name.
        EXPECT_TRUE(names.insert(o.Name()).second) << "duplicate furniture name " << o.Name();
        const engine::Collider2D* c = o.GetComponent<engine::Collider2D>();
        ASSERT_NE(c, nullptr) << o.Name();
        EXPECT_EQ(o.Layer(), engine::LayerMask::DetectingFurniture) << o.Name();
    }
    EXPECT_GE(names.size(), 6u) << "the four pieces and the two windows";
    // Windows and bulbs keep their state in the settings store under their ids.
    std::set<std::string> windowIds, bulbIds;
    // Two windows with one id would share a single stored state.
    for (const Window* w : world.FindAll<Window>(true))
        EXPECT_TRUE(windowIds.insert(w->windowId).second) << "duplicate window id " << w->windowId;
    for (const LightBulb* b : world.FindAll<LightBulb>(true))
        EXPECT_TRUE(bulbIds.insert(b->bulbId).second) << "duplicate bulb id " << b->bulbId;
    EXPECT_EQ(windowIds.size(), 2u);
    EXPECT_EQ(bulbIds.size(), 2u);
    // Inactive objects may carry the tag too; they are skipped, and exactly one active piece must
    // remain for each tag.
    for (const char* tag : {"Bed", "PC", "Refrigerator", "Cupboard"}) {
        int active = 0;
        for (engine::SceneObject* o : world.FindAllWithTag(tag)) {
            if (!o->ActiveInHierarchy()) continue;
            ++active;
            EXPECT_NE(o->GetComponent<IFurnitureInteraction>(), nullptr) << tag;
        }
        EXPECT_EQ(active, 1) << tag;
    }
    // The computer tutorial accepts a tap on any object whose name holds "PC": only the desk may.
    std::set<engine::SceneObject*> withPC;
    // Objects are reached through their components, so one with four components turns up four
    // times; the set counts it once. The search is case-sensitive.
    for (engine::Component* c : world.FindAll<engine::Component>(true))
        if (c->Owner().Name().find("PC") != std::string::npos) withPC.insert(&c->Owner());
    ASSERT_EQ(withPC.size(), 1u);
    EXPECT_EQ((*withPC.begin())->Name(), scenes::DeskName);
}

} // namespace
