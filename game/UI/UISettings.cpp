#include "game/UI/UISettings.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Browser.h"
#include "engine/ui/Button.h"
#include "game/UI/RewardClaims.h"

void UISettings::OnStart() {
    for (int i = 0; i < LinkCount; ++i) {
        claimed_[i] = RewardClaims::IsClaimed(prefsKeys[i]);
        if (socialButtons[i])
            socialButtons[i]->onClick.AddListener(
                this, [this, i] { OnSocialButtonClicked(socialPanels[i], urls[i], i); });
        if (socialPanels[i] && claimed_[i]) socialPanels[i]->SetActive(false);
    }
    if (backButton) backButton->onClick.AddListener(this, [this] { SetPanelActive(false); });
    if (settingsButton) settingsButton->onClick.AddListener(this, [this] { SetPanelActive(true); });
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
    // A record that arrived after the start may hold the claim already.
    if (claimed_[index] || RewardClaims::IsClaimed(prefsKeys[index])) {
        claimed_[index] = true;
        return;
    }
    // The credit and the mark land together; the mark follows the wallet's save that holds the credit.
    RewardClaims::Claim(prefsKeys[index], REWARD_AMOUNT);
    claimed_[index] = true;
    if (panel && panel->ActiveSelf()) StartRoutine(DisablePanelAfterDelay(panel));
}

engine::Routine UISettings::DisablePanelAfterDelay(engine::Handle<engine::SceneObject> panel) {
    co_await engine::WaitSeconds(PANEL_DISABLE_DELAY);
    // The tag may have been destroyed during the 2.5 s wait, so its handle is checked again.
    if (panel) panel->SetActive(false);
}
