#include "game/UI/InboxMessage.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/Data/GameManager.h"
#include "game/UI/RewardClaims.h"

engine::Event<> InboxMessage::OnAnyMessageClaimed;

namespace {

// The button's own label, else the first in its children that are themselves switched on, whether or not
// the panel around them is shown right now (the shared detail panel is still hidden while it is filled).
engine::Label* FirstLabel(engine::SceneObject& o) {
    if (auto* label = o.GetComponent<engine::Label>()) return label;
    for (engine::SceneObject* child : o.Children()) {
        if (!child->ActiveSelf()) continue;
        if (engine::Label* label = FirstLabel(*child)) return label;
    }
    return nullptr;
}

} // namespace

bool InboxMessage::IsClaimed() const {
    return RewardClaims::IsClaimed(claimKey);
}

void InboxMessage::OnStart() {
    // The buttons are wired from code, never by scene bindings: opening a message clears the shared claim
    // button's listeners, and a binding that survived that would claim another message. Listeners on
    // shared buttons go with a destroyed message.
    if (claimButton) {
        claimButton->onClick.AddListener(this, &InboxMessage::ClaimReward);
        if (IsClaimed()) DisableButton(claimButton.Get(), "Claimed");
    }
    if (messageButton) messageButton->onClick.AddListener(this, &InboxMessage::OpenMessagePanel);
    if (openPanelClaimButton) openPanelClaimButton->onClick.AddListener(this, &InboxMessage::ClaimReward);
    if (openPanelCloseButton)
        openPanelCloseButton->onClick.AddListener(this, &InboxMessage::CloseMessagePanel);
    if (messageOpenPanel) messageOpenPanel->SetActive(false);
}

void InboxMessage::ClaimReward() {
    if (IsClaimed()) return;
    // The credit and the mark land together (RewardClaims); the mark follows the save that holds the credit.
    RewardClaims::Claim(claimKey, static_cast<float>(rewardAmount));
    DisableButton(claimButton.Get(), "Claimed");
    DisableButton(openPanelClaimButton.Get(), "Claimed");
    if (GameManager::Instance) GameManager::Instance->SaveEverything();
    OnAnyMessageClaimed.Raise();
}

void InboxMessage::OpenMessagePanel() {
    if (!messageOpenPanel) return;
    if (openPanelTitle) openPanelTitle->text = messageTitle;
    if (openPanelDescription) openPanelDescription->text = messageDescription;
    if (openPanelClaimButton) {
        // The panel is shared: its claim button claims the message it shows, and only that one.
        openPanelClaimButton->onClick.RemoveAllListeners();
        openPanelClaimButton->onClick.AddListener(this, &InboxMessage::ClaimReward);
        if (IsClaimed()) {
            DisableButton(openPanelClaimButton.Get(), "Claimed");
        } else {
            openPanelClaimButton->interactable = true;
            SetButtonText(openPanelClaimButton.Get(), "Claim");
        }
    }
    messageOpenPanel->SetActive(true);
}

void InboxMessage::CloseMessagePanel() {
    if (messageOpenPanel) messageOpenPanel->SetActive(false);
}

void InboxMessage::DisableButton(engine::Button* button, const std::string& text) {
    if (!button) return;
    button->interactable = false;
    SetButtonText(button, text);
}

void InboxMessage::SetButtonText(engine::Button* button, const std::string& text) {
    if (!button) return;
    // The game has one label kind, so the first label on the button or its active children takes it.
    if (engine::Label* label = FirstLabel(button->Owner())) label->text = text;
}
