// The shop as the game scene builds it: a sound catalogue, views wired to every item, and room objects
// that start hidden, draw behind the furniture and never catch a tap.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/PC/ShopApp/Shopping.h"
#include "scenes/RoomShopItems.h"
#include "scenes/ShopApp.h"

TEST(ShopScene, TheCatalogueAndItsRoomObjects) {
    engine::World world;
    Shopping* shop = nullptr;
    scenes::ShopRoomObjects room;
    world.Instantiate([&](engine::World& w, engine::SceneObject*) {
        // The room objects come first, because BuildShopApp wires the items to them.
        room = scenes::BuildRoomShopItems(w);
        engine::SceneObject* content = w.CreateObject("ShopContent");
        content->GetOrAddComponent<engine::RectTransform>()->Stretch();
        shop = scenes::BuildShopApp(w, content, room);
        return content;
    });
    // An ASSERT, since the checks below index into the sections and would read past the end of a
    // shorter list.
    ASSERT_EQ(shop->shopSections.size(), 3u);
    std::set<std::string> names;
    for (const ShopSection& section : shop->shopSections) {
        EXPECT_FALSE(section.sectionName.empty());
        // insert reports false in `second` for a name already in the set, so a repeated section
        // name fails here.
        EXPECT_TRUE(names.insert(section.sectionName).second) << section.sectionName;
        for (const ShopItem& item : section.items) {
            EXPECT_GE(item.price, 0);
            EXPECT_GE(item.requiredAdsToUnlock, 0);
            EXPECT_TRUE(item.buyButton && item.itemPanel && item.purchasedPanel);
            // Holds in both directions: an item that needs ads must have the button, and one that
            // needs none must not.
            EXPECT_EQ(static_cast<bool>(item.watchAdsButton), item.requiredAdsToUnlock > 0);
            // Either way of wiring will do, but an item with neither would show nothing in the
            // room once bought.
            EXPECT_TRUE(item.itemToEnable || !item.itemsToEnable.empty());
            EXPECT_FALSE(item.purchasedPanel->ActiveSelf());
        }
    }
    EXPECT_EQ(shop->shopSections[0].sectionName, scenes::DecorSection);
    EXPECT_EQ(shop->shopSections[1].items[0].itemsToEnable.size(), 3u);
    for (const char* name : {"ShopPlant", "ShopPoster", "ShopRug", "ShopFairyLight1", "ShopFairyLight2",
                             "ShopFairyLight3", "ShopNeonSign", "ShopArmchair", "ShopBookshelf"}) {
        engine::SceneObject* o = room.Get(name);
        ASSERT_NE(o, nullptr) << name;
        EXPECT_FALSE(o->ActiveSelf()) << name;
        EXPECT_NE(o->Layer(), engine::LayerMask::DetectingFurniture) << name;
        // The objects are hidden, so the search is told to include inactive ones; otherwise a
        // collider could go unnoticed until the item is shown.
        EXPECT_EQ(o->GetComponentInChildren<engine::Collider2D>(true), nullptr) << name;
        const auto* sprite = o->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_LT(sprite->sortingOrder, 10) << name << " draws behind the furniture";
    }
}
