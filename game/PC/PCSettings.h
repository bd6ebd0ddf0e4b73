#pragma once
// Opens and closes the computer's own settings panel (not the room's settings). Opening it closes the
// start menu it is reached from.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class SceneObject;
} // namespace engine

class Settings : public engine::Component {
public:
    engine::Handle<engine::Button> settingsButton;
    engine::Handle<engine::Button> backButton;
    engine::Handle<engine::SceneObject> settingsPanel;
    engine::Handle<engine::SceneObject> startMenuPanel;

    void OnStart() override;

private:
    void SetPanelActive(bool open);
};
