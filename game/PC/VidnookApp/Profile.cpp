/*
 * Drives the profile page through listeners wired in OnStart and through two Monetization events
 * that are heard only between OnEnable and OnDisable. The inbox click handler and both event
 * handlers share sponsorshipUnlocked, which OnStart takes from the settings store. A confirmed
 * name goes no further than its label, while the joined date is stored on the first start and read
 * back on later ones.
 */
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
    // Both events belong to the Monetization class rather than to an object, so subscribing needs
    // no Monetization in the world. OnDisable must remove the same two pairs, or a later enable
    // would add them a second time.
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

    // A missing key reads as 0, and any value other than exactly 1 counts as locked.
    sponsorshipUnlocked = SettingsStore::GetInt(Monetization::UnlockedSponsorshipsKey, 0) == 1;
    if (sponsorshipUnlocked) {
        const Monetization* m = Owner().GetWorld().FindFirst<Monetization>();
        // An unlocked channel gets its dot back at start only while the current deal has no posts:
        // 0 lights it, 3 leaves it dark.
        if (m && m->PostsThisDeal() == 0) vidnookui::Show(inboxNotificationDot.Get(), true);
    }
}

void Profile::WireControls() {
    vidnookui::OnClick(editButton.Get(), this, [this] {
        vidnookui::Show(editPanel.Get(), true);
        if (engine::InputField* field = nameInputField.Get()) field->SetText("");
        // Switched off directly, so an empty field starts with confirm off whether or not clearing
        // it raised a change.
        if (engine::Button* confirm = confirmButton.Get()) confirm->interactable = false;
        if (engine::InputField* field = nameInputField.Get()) field->ActivateInputField();
    });
    vidnookui::OnClick(closeButton.Get(), this, [this] { vidnookui::Show(editPanel.Get(), false); });
    vidnookui::OnClick(confirmButton.Get(), this, [this] {
        // Taken exactly as typed, spaces and all.
        if (const engine::InputField* field = nameInputField.Get())
            vidnookui::SetText(profileNameText.Get(), field->Text());
        vidnookui::Show(editPanel.Get(), false);
    });
    vidnookui::OnClick(inboxButton.Get(), this, [this] {
        vidnookui::Show(inboxPanel.Get(), true);
        vidnookui::Show(inboxNotificationDot.Get(), false);
        // The sponsorship message is true only once sponsorships have unlocked.
        if (emptyInboxText) {
            vidnookui::Show(sponsorshipMessagePanel.Get(), sponsorshipUnlocked);
            vidnookui::Show(emptyInboxText.Get(), !sponsorshipUnlocked);
        }
    });
    vidnookui::OnClick(backButton.Get(), this, [this] { vidnookui::Show(inboxPanel.Get(), false); });
    if (engine::InputField* field = nameInputField.Get()) {
        field->onValueChanged.AddListener(this, [this](const std::string& text) {
            // Three spaces keep confirm off; a space followed by a letter turns it on, and that
            // leading space then stays in the name.
            if (engine::Button* confirm = confirmButton.Get())
                confirm->interactable = !engine::IsNullOrWhiteSpace(text);
        });
        field->onSelect.AddListener(this, [this](const std::string&) {
            if (engine::InputField* f = nameInputField.Get()) f->ActivateInputField();
        });
    }
}

void Profile::StoreJoinedDateOnce() {
    // The first stored date wins, so later starts leave it alone.
    if (SettingsStore::HasKey(JoinedDateKey)) return;
    SettingsStore::SetString(JoinedDateKey, engine::FormatDate(engine::Clock::LocalNow(), "MMMM d, yyyy"));
    SettingsStore::Save();
}

void Profile::OnSponsorshipsUnlocked() {
    // Set along with the dot because the next inbox click reads this flag to choose which message
    // to show.
    sponsorshipUnlocked = true;
    vidnookui::Show(inboxNotificationDot.Get(), true);
}

void Profile::OnSponsorshipProgressReset() {
    // A reset that arrives while sponsorships are still locked lights nothing.
    if (sponsorshipUnlocked) vidnookui::Show(inboxNotificationDot.Get(), true);
}
