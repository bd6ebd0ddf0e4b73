#pragma once
// The home computer's screen on its own canvas: wallpaper, desktop icons, the app windows, the computer's
// settings panel, the taskbar and the start menu. The root, its windows and its pages are active from
// the start and hidden by their groups, so every component the load waits for starts with the room.
#include <string>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class World;
} // namespace engine

class AppManager;
class PanelManager;
class Taskbar;

namespace scenes {

inline constexpr const char* ComputerCanvasName = "Computer";
inline constexpr const char* ComputerStartButtonName = "StartButton";
inline constexpr const char* ComputerStartMenuName = "StartMenu";
inline constexpr const char* ComputerSearchFieldName = "SearchField";
inline constexpr const char* ComputerShutdownButtonName = "ShutDownButton";

struct ComputerScreen {
    engine::SceneObject* root = nullptr; // the desk's panel
    Taskbar* taskbar = nullptr;
    AppManager* apps = nullptr;
    PanelManager* vidnookTabs = nullptr;
    engine::SceneObject* vidnookPageArea = nullptr; // right of the Vidnook tabs
    engine::SceneObject* vidnookHome = nullptr;     // the "Home" page, for the post page
    engine::SceneObject* wallooContent = nullptr;
    engine::SceneObject* shopContent = nullptr;
    std::vector<engine::Button*> desktopIcons; // the apps' icons, then the settings icon
};

// Call it inside a scene builder or World::Instantiate so the components start with their fields set.
ComputerScreen BuildComputerScreen(engine::World& world);
// Puts `page` behind the Vidnook tab named `tabName`; the page hides by its group.
void SetVidnookPage(const ComputerScreen& screen, const std::string& tabName, engine::SceneObject* page);

} // namespace scenes
