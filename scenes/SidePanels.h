#pragma once
// The room overlay's side column: the stats toggle, the four furniture shortcuts and the camera-mode
// switch in a row along the bottom edge, and the stats panel under the money label, on a canvas of their
// own that lies over the room and under the room's open furniture panels.
#include "engine/core/Vec.h"

namespace engine {
class SceneObject;
class World;
} // namespace engine

class SidePanels;

namespace scenes {

struct RoomHud;

inline constexpr const char* SidePanelsHudName = "SidePanelsHUD";
inline constexpr const char* StatsPanelName = "StatsPanel";

// The column's buttons stand in one row on the floor between the two hold arrows, anchored at the bottom
// centre: the furniture, the windows and whatever the shop hangs on the walls stay clear of it at every
// aspect from 4:3 to 21:9. Slots 0-5 are the side column's, 6-9 the overlay panels' buttons.
inline constexpr float ColumnButtonSize = 88;
engine::Vec2 ColumnSlotPosition(int slot);

// Built after the room and the money label, whose cupboard panel and money panel it shows and hides.
// The overlay panels' builders set its settings, inbox, calendar and feedback buttons.
SidePanels* BuildSidePanels(engine::World& world, const RoomHud& room, engine::SceneObject* moneyPanel);

} // namespace scenes
