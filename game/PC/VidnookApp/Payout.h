#pragma once
// The video app's payout page: how much of the channel's lifetime earnings has not been paid out yet,
// against a withdrawal goal, the link to the wallet app's wallet, and the withdrawal that moves the whole
// available amount into that wallet. Short feedback lines rise and fade over the page.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
class SceneObject;
} // namespace engine

class Monetization;
class PayApp;

class Payout : public engine::Component {
public:
    static constexpr float WithdrawGoal = 10000.0f;

    engine::Handle<engine::Label> withdrawLimitValue;
    engine::Handle<engine::Image> withdrawBar;
    engine::Handle<engine::Button> linkWalletButton; // its own image shows the link state
    engine::Handle<engine::Label> defaultButtonText;
    engine::Handle<engine::SceneObject> walletLogo;
    engine::Handle<engine::Label> linkedWalletIdText;
    engine::SpritePtr linkedWalletSprite;
    engine::SpritePtr defaultWalletSprite;
    // Its enabled flag is the link mark; the save keeps it.
    engine::Handle<engine::Image> selectionImage;
    engine::Handle<engine::SceneObject> walletListPanel;
    engine::Handle<engine::SceneObject>
        walletIdDetailPanel; // the list's one entry; its button toggles the link
    engine::Handle<engine::Button> backButton;
    // Optional: the list's hint, shown with the wallet entry, and what the list says in its place while
    // there is no wallet to list.
    engine::Handle<engine::SceneObject> walletListHint;
    engine::Handle<engine::SceneObject> noWalletPanel;
    engine::Handle<engine::SceneObject> withdrawPanel; // carries the withdraw button
    engine::Handle<engine::Label> feedbackText;
    float feedbackDuration = 1.2f;
    float feedbackRiseDistance = 40.0f;
    std::string insufficientFundsMessage = "Not enough to withdraw";
    std::string noWalletMessage = "Link a wallet first";

    // The part of the lifetime earnings already moved to the wallet.
    float PaidOutEarnings() const { return paidOutEarnings; }
    void SetPaidOutEarnings(float value) { paidOutEarnings = value; }
    // Lifetime earnings less what was paid out; 0 without the channel's monetization.
    float AvailableAmount() const;
    bool IsLinked() const;

    void ShowLocalWalletList();
    void ToggleLink();
    void TransferIfAboveLimit();

    void OnStart() override;
    void OnFrame() override;

private:
    void RefreshLinkButton();
    void ShowFeedback(const std::string& message);
    engine::Routine AnimateFeedback();
    void PlaceFeedback(float alpha, float rise);

    float paidOutEarnings = 0.0f;
    engine::Handle<Monetization> monetization;
    engine::Handle<PayApp> payApp;
    engine::Handle<engine::Image> linkButtonImage;
    engine::Handle<engine::CanvasGroup> feedbackGroup;
    float feedbackBaseX = 0.0f;
    float feedbackBaseY = 0.0f;
    engine::RoutineHandle feedbackRoutine;
};
