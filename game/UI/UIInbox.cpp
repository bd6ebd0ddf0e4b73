/*
 * Opens and closes the inbox panel and keeps its badge in step with the scene's messages. The
 * badge is worked out anew from every message's claim state at the start, on opening, after a
 * claim and on a repeating timer.
 */
#include "game/UI/UIInbox.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/UI/InboxMessage.h"

void UIInbox::OnStart() {
    if (inboxPanel) inboxPanel->SetActive(false);
    if (inboxButton) {
        inboxButton->onClick.AddListener(this, &UIInbox::OpenPanel);
        // The image must take pointer hits for the button to be clickable through it.
        if (auto* image = inboxButton->Owner().GetComponent<engine::Image>()) image->raycastTarget = true;
    }
    if (backButton) backButton->onClick.AddListener(this, &UIInbox::ClosePanel);
    InboxMessage::OnAnyMessageClaimed.Add(this, &UIInbox::OnAnyMessageClaimed);
    UpdateNotificationIcon();
    // The event reports only claims made through a message; the timer also catches a save record
    // that arrives later with claims in it.
    InvokeRepeating(UpdateTimerName, 0.5, 1.0, [this] { UpdateNotificationIcon(); });
}

void UIInbox::OnDestroy() {
    CancelInvoke(UpdateTimerName);
}

void UIInbox::SetInboxButtonInteractable(bool interactable) {
    if (inboxButton) inboxButton->interactable = interactable;
}

void UIInbox::SetBackButtonInteractable(bool interactable) {
    if (backButton) backButton->interactable = interactable;
}

void UIInbox::UpdateNotificationIcon() {
    if (!notificationIcon) return;
    bool anyUnclaimed = false;
    for (const InboxMessage* m : Owner().GetWorld().FindAll<InboxMessage>(true)) {
        if (!m->IsClaimed()) {
            anyUnclaimed = true;
            break;
        }
    }
    // A scene with no messages hides the badge too.
    notificationIcon->Owner().SetActive(anyUnclaimed);
}

void UIInbox::OpenPanel() {
    if (inboxPanel) inboxPanel->SetActive(true);
    UpdateNotificationIcon();
}

void UIInbox::ClosePanel() {
    if (inboxPanel) inboxPanel->SetActive(false);
}

void UIInbox::OnAnyMessageClaimed() {
    UpdateNotificationIcon();
}
