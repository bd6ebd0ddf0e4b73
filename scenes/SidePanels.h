#pragma once
// The room overlay's side column: the stats toggle, the four furniture shortcuts and the camera-mode
// switch down the right edge, and the stats panel under the money label, on a canvas of their own that
// lies over the room and under the room's open furniture panels.
namespace engine {
class SceneObject;
class World;
} // namespace engine

namespace scenes {

struct RoomHud;

inline constexpr const char* SidePanelsHudName = "SidePanelsHUD";
inline constexpr const char* StatsPanelName = "StatsPanel";

// Built after the room and the money label, whose cupboard panel and money panel it shows and hides.
void BuildSidePanels(engine::World& world, const RoomHud& room, engine::SceneObject* moneyPanel);

} // namespace scenes
