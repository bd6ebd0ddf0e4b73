#pragma once
// The room overlay's side column: the stats toggle, the four furniture shortcuts and the camera-mode
// switch down the right edge, and the stats panel under the money label, on a canvas of their own that
// lies over the room and under the room's open furniture panels.
namespace engine {
class SceneObject;
class World;
} // namespace engine

class SidePanels;

namespace scenes {

struct RoomHud;

inline constexpr const char* SidePanelsHudName = "SidePanelsHUD";
inline constexpr const char* StatsPanelName = "StatsPanel";

// Built after the room and the money label, whose cupboard panel and money panel it shows and hides.
// The overlay panels' builders set its settings, inbox, calendar and feedback buttons (the second column,
// at x -124 from the right edge, is kept free for them).
SidePanels* BuildSidePanels(engine::World& world, const RoomHud& room, engine::SceneObject* moneyPanel);

} // namespace scenes
