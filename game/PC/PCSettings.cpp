/*
 * Both buttons go through SetPanelActive, which hides the start menu on opening but does not bring
 * it back on closing; unset references are skipped.
 */
#include "game/PC/PCSettings.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

void Settings::OnStart() {
    if (settingsButton) settingsButton->onClick.AddListener(this, [this] { SetPanelActive(true); });
    if (backButton) backButton->onClick.AddListener(this, [this] { SetPanelActive(false); });
}

void Settings::SetPanelActive(bool open) {
    if (settingsPanel) settingsPanel->SetActive(open);
    if (open && startMenuPanel) startMenuPanel->SetActive(false);
}
