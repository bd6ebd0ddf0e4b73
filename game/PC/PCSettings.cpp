/*
 * Start wires two buttons to SetPanelActive, which shows or hides one panel and touches the start
 * menu only when opening.
 */
#include "game/PC/PCSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

void Settings::OnStart() {
    // The listeners test this handle, so a click after the component is gone does nothing.
    engine::Handle<Settings> self = this;
    if (settingsButton)
        settingsButton->onClick.AddListener([self] {
            if (self) self->SetPanelActive(true);
        });
    if (backButton)
        backButton->onClick.AddListener([self] {
            if (self) self->SetPanelActive(false);
        });
}

void Settings::SetPanelActive(bool open) {
    if (settingsPanel) settingsPanel->SetActive(open);
    if (open && startMenuPanel) startMenuPanel->SetActive(false);
}
