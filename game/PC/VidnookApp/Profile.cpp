#include "game/PC/VidnookApp/Profile.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/SettingsStore.h"
#include "engine/text/DateFormat.h"
#include "engine/text/Unicode.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/VidnookUi.h"

using engine::SettingsStore;

void Profile::OnCreate() {
    vidnookui::Show(inboxNotificationDot.Get(), false);
}

void Profile::OnEnable() {
    Monetization::OnSponsorshipProgressReset.Add(this, &Profile::OnSponsorshipProgressReset);
    Monetization::OnSponsorshipsUnlocked.Add(this, &Profile::OnSponsorshipsUnlocked);
}

void Profile::OnDisable() {
    Monetization::OnSponsorshipProgressReset.Remove(this, &Profile::OnSponsorshipProgressReset);
    Monetization::OnSponsorshipsUnlocked.Remove(this, &Profile::OnSponsorshipsUnlocked);
}

void Profile::OnStart() {
    vidnookui::Show(editPanel.Get(), false);
    vidnookui::Show(inboxPanel.Get(), false);
    vidnookui::Show(sponsorshipMessagePanel.Get(), false);
    vidnookui::Show(inboxNotificationDot.Get(), false);
    if (engine::Button* confirm = confirmButton.Get()) confirm->interactable = false;
    WireControls();

    StoreJoinedDateOnce();
    vidnookui::SetText(joinedDateText.Get(), JoinedPrefix + SettingsStore::GetString(JoinedDateKey));

    sponsorshipUnlocked = SettingsStore::GetInt(Monetization::UnlockedSponsorshipsKey, 0) == 1;
    if (sponsorshipUnlocked) {
        const Monetization* m = Owner().GetWorld().FindFirst<Monetization>();
        if (m && m->PostsThisDeal() == 0) vidnookui::Show(inboxNotificationDot.Get(), true);
    }
}

void Profile::WireControls() {
    engine::Handle<Profile> self = this;
    vidnookui::OnClick(editButton.Get(), [self] {
        if (!self) return;
        vidnookui::Show(self->editPanel.Get(), true);
        if (engine::InputField* field = self->nameInputField.Get()) field->SetText("");
        if (engine::Button* confirm = self->confirmButton.Get()) confirm->interactable = false;
        if (engine::InputField* field = self->nameInputField.Get()) field->ActivateInputField();
    });
    vidnookui::OnClick(closeButton.Get(), [self] {
        if (self) vidnookui::Show(self->editPanel.Get(), false);
    });
    vidnookui::OnClick(confirmButton.Get(), [self] {
        if (!self) return;
        // Taken exactly as typed, spaces and all.
        if (const engine::InputField* field = self->nameInputField.Get())
            vidnookui::SetText(self->profileNameText.Get(), field->Text());
        vidnookui::Show(self->editPanel.Get(), false);
    });
    vidnookui::OnClick(inboxButton.Get(), [self] {
        if (!self) return;
        vidnookui::Show(self->inboxPanel.Get(), true);
        vidnookui::Show(self->inboxNotificationDot.Get(), false);
        // The sponsorship message is true only once sponsorships have unlocked.
        if (self->emptyInboxText) {
            vidnookui::Show(self->sponsorshipMessagePanel.Get(), self->sponsorshipUnlocked);
            vidnookui::Show(self->emptyInboxText.Get(), !self->sponsorshipUnlocked);
        }
    });
    vidnookui::OnClick(backButton.Get(), [self] {
        if (self) vidnookui::Show(self->inboxPanel.Get(), false);
    });
    if (engine::InputField* field = nameInputField.Get()) {
        field->onValueChanged.AddListener([self](const std::string& text) {
            if (!self) return;
            if (engine::Button* confirm = self->confirmButton.Get())
                confirm->interactable = !engine::IsNullOrWhiteSpace(text);
        });
        field->onSelect.AddListener([self](const std::string&) {
            if (!self) return;
            if (engine::InputField* f = self->nameInputField.Get()) f->ActivateInputField();
        });
    }
}

void Profile::StoreJoinedDateOnce() {
    if (SettingsStore::HasKey(JoinedDateKey)) return;
    SettingsStore::SetString(JoinedDateKey, engine::FormatDate(engine::Clock::LocalNow(), "MMMM d, yyyy"));
    SettingsStore::Save();
}

void Profile::OnSponsorshipsUnlocked() {
    sponsorshipUnlocked = true;
    vidnookui::Show(inboxNotificationDot.Get(), true);
}

void Profile::OnSponsorshipProgressReset() {
    if (sponsorshipUnlocked) vidnookui::Show(inboxNotificationDot.Get(), true);
}
