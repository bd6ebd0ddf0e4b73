#pragma once
// One reward message of the inbox: its list entry, its one-time claim and the detail panel that shows it
// (one detail panel may serve every message). The claim mark lives in the settings store under claimKey,
// so a claim holds across runs and across a fresh save file; the save that holds the credit holds the claim
// too, so a kill between the two writes neither doubles nor loses the reward.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Button;
class Label;
class SceneObject;
} // namespace engine

class InboxMessage : public engine::Component {
public:
    // Raised after any message has been claimed.
    static engine::Event<> OnAnyMessageClaimed;

    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::Button> messageButton;
    std::string claimKey = "InboxMessage_Claimed";
    int32_t rewardAmount = 40000;
    std::string messageTitle = "Title";
    std::string messageDescription = "Description";
    engine::Handle<engine::SceneObject> messageOpenPanel;
    engine::Handle<engine::Label> openPanelTitle;
    engine::Handle<engine::Label> openPanelDescription;
    engine::Handle<engine::Button> openPanelClaimButton;
    engine::Handle<engine::Button> openPanelCloseButton;

    void OnStart() override;

    // Only a stored 1 counts as claimed, or the claim in the live save record.
    bool IsClaimed() const;

private:
    void ClaimReward();
    void OpenMessagePanel();
    void CloseMessagePanel();
    static void DisableButton(engine::Button* button, const std::string& text);
    static void SetButtonText(engine::Button* button, const std::string& text);
};
