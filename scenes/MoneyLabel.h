#pragma once
// The room overlay's money label: a small panel in the top-left corner, on a canvas of its own.
namespace engine {
class SceneObject;
class World;
} // namespace engine

class MoneyUI;

namespace scenes {

// "HUD" with the always-active "MoneyLogic" (the MoneyUI) and the "MoneyPanel" it writes into, handed
// out through `panel` when given (the side panels show and hide it).
MoneyUI* BuildMoneyLabel(engine::World& world, engine::SceneObject** panel = nullptr);

} // namespace scenes
