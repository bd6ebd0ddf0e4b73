/*
 * Lays out one sprite object for each row of Placements under a common root and hands them back by
 * name, all switched off. The names tie the table, the glows and the later lookups together: each
 * row is entered in byName under its own name, and Get finds it there. The glows come after the
 * table loop because they need their parents in the map, and switching off comes last.
 */
#include "scenes/RoomShopItems.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/art/ArtLibrary.h"

namespace scenes {

using namespace engine;

namespace {

// The room's floor line and draw orders (Room.cpp): the floor draws at 1, the furniture at 10.
constexpr float FloorTop = -2.5f;
// One below ItemOrder, so the rug lies over the floor but under the other shop pieces and the
// furniture.
constexpr int RugOrder = 8;
constexpr int ItemOrder = 9;

struct Placement {
    const char* name;
    const char* art;
    float x;
    // Floor pieces count from FloorTop: the plant's centre is -2.5 + 1.1 = -1.4, the rug's -2.5 -
    // 0.25 = -2.75.
    float y; // the picture's centre
    int order;
};

// Clear of the bed (-9.5..-4.5), the desk (-2.75..0.75), the cupboard (2.75..5.25) and the fridge
// (7.9..10.1); wall pieces hang above the furniture.
constexpr Placement Placements[] = {
    {"ShopPlant", "shop_plant", -3.2f, FloorTop + 1.1f, ItemOrder},
    {"ShopPoster", "shop_poster", 1.5f, 1.7f, ItemOrder},
    {"ShopRug", "shop_rug", -4.0f, FloorTop - 0.25f, RugOrder},
    {"ShopFairyLight1", "shop_fairy_lights", -9.0f, 3.5f, ItemOrder},
    {"ShopFairyLight2", "shop_fairy_lights", -3.5f, 3.5f, ItemOrder},
    {"ShopFairyLight3", "shop_fairy_lights", 2.0f, 3.5f, ItemOrder},
    {"ShopNeonSign", "shop_neon_sign", 6.5f, 2.7f, ItemOrder}, // above the bookshelf, clear of the fridge
    {"ShopArmchair", "shop_armchair", -12.0f, FloorTop + 1.1f, ItemOrder},
    {"ShopBookshelf", "shop_bookshelf", 6.5f, FloorTop + 1.8f, ItemOrder},
};

// The light is a child of the picture and is not entered in byName, so only the picture itself is
// ever switched by name.
void AddGlow(World& w, SceneObject* parent, Color c, float intensity, float radius) {
    SceneObject* o = w.CreateObject("Glow", parent);
    auto* light = o->AddComponent<Light2D>();
    light->kind = LightKind::Point;
    light->color = c;
    light->intensity = intensity;
    light->radius = radius;
}

} // namespace

ShopRoomObjects BuildRoomShopItems(World& w) {
    ShopRoomObjects objects;
    SceneObject* root = w.CreateObject("ShopRoomItems");
    for (const Placement& p : Placements) {
        SceneObject* o = w.CreateObject(p.name, root);
        o->SetPosition({p.x, p.y, 0.0f});
        auto* sprite = o->AddComponent<SpriteRenderer>();
        sprite->sprite = ArtLibrary::Get(p.art);
        sprite->sortingOrder = p.order;
        objects.byName[p.name] = o;
    }
    // Get returns null for a name that is not in Placements, so a renamed row must be renamed here
    // too.
    AddGlow(w, objects.Get("ShopNeonSign"), {1.0f, 0.35f, 0.70f, 1}, 0.9f, 2.6f);
    for (const char* name : {"ShopFairyLight1", "ShopFairyLight2", "ShopFairyLight3"})
        AddGlow(w, objects.Get(name), {1.0f, 0.85f, 0.55f, 1}, 0.35f, 2.5f);
    for (auto& [name, o] : objects.byName)
        o->SetActive(false);
    return objects;
}

} // namespace scenes
