#pragma once
// The shop app in the computer's Shop window: a tab per section ("Decor", "Lights", "Comfort") with the
// item cards, and "Get DC" with the currency packs. The shop's logic sits on the window's content, which
// stays active (the window hides by its group), so it starts with the room.
namespace engine {
class SceneObject;
class World;
} // namespace engine

class Shopping;

namespace scenes {

struct ShopRoomObjects;

// Names the save keys the purchases by: never rename them, and only append items to a section.
inline constexpr const char* DecorSection = "Decor";
inline constexpr const char* LightsSection = "Lights";
inline constexpr const char* ComfortSection = "Comfort";

Shopping* BuildShopApp(engine::World& world, engine::SceneObject* content,
                       const ShopRoomObjects& roomObjects);

} // namespace scenes
