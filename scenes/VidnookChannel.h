#pragma once
// The video platform app's channel pages: "Payout" (earnings into the wallet) and "Profile" (the channel's
// name, joined date and inbox).
namespace engine {
class SceneObject;
class World;
} // namespace engine

namespace scenes {

// Each page stretches over its parent, hides by its CanvasGroup and carries its component on the page
// object itself, which stays active: the load waits for both. Call them inside a scene builder or
// World::Instantiate so the components start with their fields set.
engine::SceneObject* BuildPayoutPage(engine::World& world, engine::SceneObject* parent);
engine::SceneObject* BuildProfilePage(engine::World& world, engine::SceneObject* parent);

} // namespace scenes
