#pragma once
// The shop's "Get DC" page: the five currency packs with the store's prices, sold by an IAPManager on the
// page itself.
namespace engine {
class SceneObject;
class World;
} // namespace engine

class IAPManager;

namespace scenes {

inline constexpr const char* CurrencyPacksPageName = "GetDCPage";

// The page fills `pageArea`; it stays active and hides by its group.
IAPManager* BuildCurrencyPacksPage(engine::World& world, engine::SceneObject* pageArea);

} // namespace scenes
