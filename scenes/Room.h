#pragma once
// The flat: one room along a horizontal strip, with its floor, walls, furniture, lights, the player's
// character and its hold buttons, the room camera and the furniture's placeholder panels.
namespace engine {
class Button;
class SceneObject;
class World;
} // namespace engine

namespace scenes {

// Object names the save file keeps and tests look up; they must stay stable between versions.
inline constexpr const char* BedName = "Bed";
inline constexpr const char* DeskName = "PC_Desk";
inline constexpr const char* FridgeName = "Fridge";
inline constexpr const char* CupboardName = "Cupboard";
inline constexpr const char* PlayerName = "Player";
inline constexpr const char* LeftHoldButtonName = "LeftHoldButton";
inline constexpr const char* RightHoldButtonName = "RightHoldButton";
inline constexpr const char* ComputerScreenName = "ComputerScreen";
inline constexpr const char* FridgePanelName = "FridgeInventoryPanel";
inline constexpr const char* CupboardPanelName = "CupboardInventoryPanel";

// Where the bed stands (world x); a fresh record puts the character and the camera there.
inline constexpr float BedX = -7.0f;

// What the overlays built after the room take from it (a scene being built is invisible to lookups).
struct RoomHud {
    engine::SceneObject* hud = nullptr;
    engine::SceneObject* cupboardPanel = nullptr;
    engine::Button* cupboardCloseButton = nullptr;
};

// The desk opens `computerScreen` (the computer screen's root) when the character sits down.
RoomHud BuildRoom(engine::World& world, engine::SceneObject* computerScreen);

} // namespace scenes
