// Closing a furniture's inventory: the panel hides and the character leaves that piece, and only that one.
#include "game/Kitchen/RefrigeratorInventory.h"

#include <gtest/gtest.h>

#include "tests/game/House/HouseFixture.h"

namespace {

// The inventory logic sits on an object of its own, apart from the panel it hides and the fridge
// it belongs to, so CloseInventory can be called directly without any input.
class RefrigeratorInventoryTest : public HouseFixture {
protected:
    GenericFurnitureInteraction* fridge = nullptr;
    engine::SceneObject* panel = nullptr;
    RefrigeratorInventory* inventory = nullptr;

    void SetUp() override {
        HouseFixture::SetUp();
        fridge = AddGeneric("Fridge", "Refrigerator", 3);
        panel = world.CreateObject("FridgeInventoryPanel", world.FindByName("Canvas"));
        inventory = world.CreateObject("FridgeInventoryLogic")->AddComponent<RefrigeratorInventory>();
        inventory->inventoryPanel = panel;
        inventory->ownerFurniture = fridge;
        // The panel and the owner are wired before this frame, so the component's first step
        // already sees both.
        world.Step(Frame);
    }
    // Reads the animator's state name: "In" while the character is drawn into the piece, "Out"
    // once it has departed.
    std::string Look(const GenericFurnitureInteraction* f) const {
        return f->Owner().GetComponent<engine::Animator>()->CurrentStateName();
    }
};

TEST_F(RefrigeratorInventoryTest, ClosingInTheFridgeTakesTheCharacterOut) {
    pm->SetInteractingFurniture(fridge);
    fridge->OnPlayerArrive();
    // The sprite has to be hidden at this point, or finding it shown after the close would prove
    // nothing.
    ASSERT_FALSE(SpriteShown());
    inventory->CloseInventory();
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(Look(fridge), "Out") << "the fridge departs";
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), nullptr);
    EXPECT_FALSE(pm->IsInteracting());
    EXPECT_TRUE(SpriteShown());
}

TEST_F(RefrigeratorInventoryTest, ClosingEndsAWalkToTheFridge) {
    pm->ToggleFurniture(fridge);
    // Here the character is still walking, so closing must cancel the trip rather than end a stay.
    ASSERT_TRUE(pm->IsGoingToFurniture());
    inventory->CloseInventory();
    EXPECT_FALSE(pm->IsGoingToFurniture());
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), nullptr);
}

TEST_F(RefrigeratorInventoryTest, ACharacterInAnotherPieceStaysThere) {
    // Freed from the bed without the bed's departure, the bed would keep the character drawn into it.
    pm->SetInteractingFurniture(bed);
    // Arrival is called by hand in place of the walk, which puts the bed in its "In" state.
    bed->OnPlayerArrive();
    inventory->CloseInventory();
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), bed);
    EXPECT_TRUE(pm->IsInteracting());
    EXPECT_EQ(Look(bed), "In");
    EXPECT_FALSE(SpriteShown());
    EXPECT_EQ(Look(fridge), "Out") << "the owner departs all the same";
}

TEST_F(RefrigeratorInventoryTest, WithoutAnOwnerTheCurrentPieceIsLeft) {
    CountingFurniture* cupboard = world.CreateObject("Cupboard")->AddComponent<CountingFurniture>();
    cupboard->hides = true;
    // With no owner to compare against, the close falls back to whatever piece the character is
    // using.
    inventory->ownerFurniture.Reset();
    pm->SetInteractingFurniture(cupboard);
    inventory->CloseInventory();
    // Counting departures, rather than checking a flag, also catches a piece that is left twice.
    EXPECT_EQ(cupboard->departures, 1);
    EXPECT_EQ(pm->GetCurrentInteractingFurniture(), nullptr);
    EXPECT_TRUE(SpriteShown());
}

} // namespace
