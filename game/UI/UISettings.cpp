/*
 * Hooks up the panel's open and close buttons and the social links at start, restoring each link's
 * claim mark from the settings store. A click then runs from the link's opening to the reward, the
 * saved mark and the delayed hiding of the tag, and the mark held in memory stops every later
 * click after the opening.
 */
#include "game/UI/UISettings.h"

#include "engine/core/SceneObject.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Browser.h"
#include "engine/ui/Button.h"
#include "game/PC/WallooApp/PayApp.h"

void UISettings::OnStart() {
    engine::Handle<UISettings> self = this;
    for (int i = 0; i < LinkCount; ++i) {
        // Only a stored 1 counts as claimed; a key never written reads as 0.
        claimed_[i] = engine::SettingsStore::GetInt(prefsKeys[i], 0) == 1;
        if (socialButtons[i])
            socialButtons[i]->onClick.AddListener([self, i] {
                if (self) self->OnSocialButtonClicked(self->socialPanels[i], self->urls[i], i);
            });
        if (socialPanels[i] && claimed_[i]) socialPanels[i]->SetActive(false);
    }
    if (backButton)
        backButton->onClick.AddListener([self] {
            if (self) self->SetPanelActive(false);
        });
    if (settingsButton)
        settingsButton->onClick.AddListener([self] {
            if (self) self->SetPanelActive(true);
        });
}

void UISettings::SetPanelActive(bool active) {
    if (settingsPanel) settingsPanel->SetActive(active);
}

void UISettings::SetSettingsButtonInteractable(bool interactable) {
    if (settingsButton) settingsButton->interactable = interactable;
}

void UISettings::OnSocialButtonClicked(engine::Handle<engine::SceneObject> panel, const std::string& url,
                                       int index) {
    // The reward does not depend on the browser opening: a refused link is logged by the opener.
    engine::Browser::Open(url);
    // Placed after the opening, so a claimed link still opens but pays nothing more.
    if (claimed_[index]) return;
    if (PayApp::Instance) PayApp::Instance->AddToGrandTotal(REWARD_AMOUNT);
    claimed_[index] = true;
    engine::SettingsStore::SetInt(prefsKeys[index], 1);
    engine::SettingsStore::Save();
    if (panel && panel->ActiveSelf()) StartRoutine(DisablePanelAfterDelay(panel));
}

engine::Routine UISettings::DisablePanelAfterDelay(engine::Handle<engine::SceneObject> panel) {
    co_await engine::WaitSeconds(PANEL_DISABLE_DELAY);
    // The tag may have been destroyed during the 2.5 s wait, so its handle is checked again.
    if (panel) panel->SetActive(false);
}
