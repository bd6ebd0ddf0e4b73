#pragma once
// The room objects that the shop's items show once bought: sprites behind the furniture, without
// colliders and off the furniture layer, so they never catch a tap. All start inactive.
#include <map>
#include <string>

namespace engine {
class SceneObject;
class World;
} // namespace engine

namespace scenes {

struct ShopRoomObjects {
    std::map<std::string, engine::SceneObject*> byName;
    engine::SceneObject* Get(const std::string& name) const {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    }
};

ShopRoomObjects BuildRoomShopItems(engine::World& world);

} // namespace scenes
