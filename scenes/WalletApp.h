#pragma once
// The wallet app "Walloo" in its window, and the room's money label that follows its balance.
namespace engine {
class SceneObject;
class World;
} // namespace engine

class MoneyUI;
class PayApp;

namespace scenes {

// Builds the wallet's views into `content` (the window's content area, which becomes the app's panel) and
// puts PayApp on the window itself, which stays active. Call it inside a scene builder or
// World::Instantiate so the wallet starts with its fields set.
PayApp* BuildWalletApp(engine::World& world, engine::SceneObject* content, bool enableDebugMoney = false);

// The wallet in the computer's Walloo window (`content` is the window's content area) and the money label
// on the room's overlay; returns the money label's panel.
engine::SceneObject* BuildWalletArea(engine::World& world, engine::SceneObject* content);

} // namespace scenes
