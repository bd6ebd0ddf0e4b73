#pragma once
// The room overlay's money label: a small panel in the top-left corner, on a canvas of its own.
namespace engine {
class World;
}

class MoneyUI;

namespace scenes {

// "HUD" with the always-active "MoneyLogic" (the MoneyUI) and the "MoneyPanel" it writes into.
MoneyUI* BuildMoneyLabel(engine::World& world);

} // namespace scenes
