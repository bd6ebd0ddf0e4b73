#pragma once
// The video app's profile page: the channel's name, which the player can edit, the date the channel was
// joined, and an inbox button whose dot lights when sponsorships unlock and whenever a deal starts over.
// The name and the date live in the two labels; the game manager saves them from there.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class InputField;
class Label;
class SceneObject;
} // namespace engine

class Profile : public engine::Component {
public:
    static constexpr const char* JoinedDateKey = "Profile_JoinedDate";
    static constexpr const char* JoinedPrefix = "Joined: ";

    engine::Handle<engine::Label> profileNameText;
    engine::Handle<engine::Label> joinedDateText;
    engine::Handle<engine::Button> editButton;
    engine::Handle<engine::SceneObject> editPanel;
    engine::Handle<engine::InputField> nameInputField;
    engine::Handle<engine::Button> confirmButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> inboxButton;
    engine::Handle<engine::SceneObject> inboxPanel;
    engine::Handle<engine::Button> backButton;
    engine::Handle<engine::SceneObject> sponsorshipMessagePanel; // optional
    // Optional: what the inbox says while sponsorships are locked; the sponsorship message takes its place
    // once they unlock.
    engine::Handle<engine::SceneObject> emptyInboxText;
    engine::Handle<engine::SceneObject> inboxNotificationDot; // optional

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void WireControls();
    void StoreJoinedDateOnce();
    void OnSponsorshipsUnlocked();
    void OnSponsorshipProgressReset();

    bool sponsorshipUnlocked = false;
};
