#pragma once
// A plain stand-in for the home computer's desktop: a row of buttons in the corner of the room's
// interface, each opening one app window. Apps build their pages into the window AddAppWindow returns.
// Windows hide by their group, never by deactivation, so the components on their pages keep running.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class CanvasGroup;
class SceneObject;
class World;
} // namespace engine

namespace scenes {

class AppHost : public engine::Component {
public:
    std::vector<engine::Handle<engine::CanvasGroup>> windows;
    // Shows this window alone, or closes it when it is the one showing.
    void Toggle(engine::CanvasGroup* window);
};

AppHost* CreateAppHost(engine::World& world);
// The window's content area (stretched, hidden until its button is pressed).
engine::SceneObject* AddAppWindow(engine::World& world, AppHost& host, const std::string& title);

} // namespace scenes
