#include "game/UI/InboxMessage.h"

#include "engine/core/SceneObject.h"
#include "engine/io/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/Data/GameManager.h"
#include "game/PC/WallooApp/PayApp.h"

engine::Event<> InboxMessage::OnAnyMessageClaimed;

namespace {

// Listeners on shared buttons outlive a destroyed message; they go through a handle and do nothing then.
void CallIfAlive(const engine::Handle<InboxMessage>& self, void (*fn)(InboxMessage&)) {
    if (self) fn(*self.Get());
}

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
    return engine::SettingsStore::GetInt(claimKey, 0) == 1;
}

void InboxMessage::OnStart() {
    // The buttons are wired from code, never by scene bindings: opening a message clears the shared claim
    // button's listeners, and a binding that survived that would claim another message.
    engine::Handle<InboxMessage> self = this;
    const auto claim = [self] { CallIfAlive(self, [](InboxMessage& m) { m.ClaimReward(); }); };
    if (claimButton) {
        claimButton->onClick.AddListener(claim);
        if (IsClaimed()) DisableButton(claimButton.Get(), "Claimed");
    }
    if (messageButton)
        messageButton->onClick.AddListener(
            [self] { CallIfAlive(self, [](InboxMessage& m) { m.OpenMessagePanel(); }); });
    if (openPanelClaimButton) openPanelClaimButton->onClick.AddListener(claim);
    if (openPanelCloseButton)
        openPanelCloseButton->onClick.AddListener(
            [self] { CallIfAlive(self, [](InboxMessage& m) { m.CloseMessagePanel(); }); });
    if (messageOpenPanel) messageOpenPanel->SetActive(false);
}

void InboxMessage::ClaimReward() {
    if (IsClaimed()) return;
    if (PayApp::Instance) PayApp::Instance->AddToGrandTotal(static_cast<float>(rewardAmount));
    DisableButton(claimButton.Get(), "Claimed");
    DisableButton(openPanelClaimButton.Get(), "Claimed");
    engine::SettingsStore::SetInt(claimKey, 1);
    engine::SettingsStore::Save();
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
        engine::Handle<InboxMessage> self = this;
        openPanelClaimButton->onClick.AddListener(
            [self] { CallIfAlive(self, [](InboxMessage& m) { m.ClaimReward(); }); });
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
