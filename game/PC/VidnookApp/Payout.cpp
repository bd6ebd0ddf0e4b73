/*
 * Treats the withdrawable balance as a difference, GetTotalEarnings less paidOutEarnings, so a
 * withdrawal raises the paid-out sum and leaves the earnings as they are. OnStart finds the
 * monetization and the wallet app and wires the buttons; OnFrame then redraws balance, bar and
 * link state from current values. The link has no flag of its own: the enabled state of
 * selectionImage is the link, read through IsLinked. TransferIfAboveLimit passes its link, amount
 * and goal checks before it changes anything, and each of its outcomes is reported through
 * ShowFeedback, which restarts one shared animation.
 */
#include "game/PC/VidnookApp/Payout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/MathUtil.h"
#include "game/Data/GameManager.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/VidnookUi.h"
#include "game/PC/WallooApp/PayApp.h"

using engine::Format;

void Payout::OnStart() {
    engine::World& world = Owner().GetWorld();
    monetization = world.FindFirst<Monetization>();
    payApp = world.FindFirst<PayApp>();
    if (engine::Button* link = linkWalletButton.Get()) linkButtonImage = link->GetComponent<engine::Image>();

    vidnookui::OnClick(linkWalletButton.Get(), this, [this] { ShowLocalWalletList(); });
    vidnookui::OnClick(backButton.Get(), this, [this] { vidnookui::Show(walletListPanel.Get(), false); });
    if (engine::SceneObject* entry = walletIdDetailPanel.Get())
        vidnookui::OnClick(entry->GetComponent<engine::Button>(), this, [this] { ToggleLink(); });
    if (engine::SceneObject* panel = withdrawPanel.Get())
        vidnookui::OnClick(panel->GetComponentInChildren<engine::Button>(), this,
                           [this] { TransferIfAboveLimit(); });

    // The mark must be set from the save before RefreshLinkButton below reads it. Without a game
    // manager or a current save the page starts unlinked.
    if (engine::Image* mark = selectionImage.Get()) {
        GameManager* gm = GameManager::Instance.Get();
        const SaveData* save = gm ? gm->GetCurrentSave() : nullptr;
        mark->SetEnabled(save && save->PayApp.IsWalletLinked);
    }

    // The fade works on a CanvasGroup, which is added if the label has none. The label's resting
    // position is kept as the base from which the rise is measured.
    if (engine::Label* label = feedbackText.Get()) {
        engine::SceneObject& o = label->Owner();
        engine::CanvasGroup* group = o.GetComponent<engine::CanvasGroup>();
        if (!group) group = o.AddComponent<engine::CanvasGroup>();
        feedbackGroup = group;
        if (const engine::RectTransform* t = o.GetComponent<engine::RectTransform>()) {
            feedbackBaseX = t->anchoredPosition.x;
            feedbackBaseY = t->anchoredPosition.y;
        }
        group->alpha = 0.0f;
    }
    RefreshLinkButton();
}

// With 12500 earned and 10000 paid out, 2500 is available.
float Payout::AvailableAmount() const {
    const Monetization* m = monetization.Get();
    return m ? m->GetTotalEarnings() - paidOutEarnings : 0.0f;
}

// A missing mark image counts as unlinked, which also makes TransferIfAboveLimit refuse.
bool Payout::IsLinked() const {
    const engine::Image* mark = selectionImage.Get();
    return mark && mark->Enabled();
}

void Payout::OnFrame() {
    if (monetization) {
        const float available = AvailableAmount();
        vidnookui::SetText(withdrawLimitValue.Get(), Format("{0:F0}/{1:F0}", {available, WithdrawGoal}));
        // Written so that NaN also gives an empty bar.
        const float fill = std::min(available / WithdrawGoal, 1.0f);
        // 4000 of 10000 fills 0.4 and 15000 is capped at 1. NaN passes through std::min and then
        // fails the comparison with 0, as a negative balance does.
        vidnookui::SetFill(withdrawBar.Get(), fill > 0.0f ? fill : 0.0f);
    }
    RefreshLinkButton();
}

// Runs on every frame, so a mark or wallet id changed elsewhere shows up without a notification.
void Payout::RefreshLinkButton() {
    const bool linked = IsLinked();
    if (engine::Image* image = linkButtonImage.Get())
        image->sprite = linked ? linkedWalletSprite : defaultWalletSprite;
    vidnookui::Show(defaultButtonText.Get(), !linked);
    vidnookui::Show(walletLogo.Get(), linked);
    vidnookui::Show(linkedWalletIdText.Get(), linked);
    if (linked && payApp) vidnookui::SetText(linkedWalletIdText.Get(), payApp->WalletId());
}

void Payout::ShowLocalWalletList() {
    vidnookui::Show(walletListPanel.Get(), true);
    engine::SceneObject* entry = walletIdDetailPanel.Get();
    const bool hasWallet = payApp && !payApp->WalletId().empty();
    vidnookui::Show(walletListHint.Get(), hasWallet);
    vidnookui::Show(noWalletPanel.Get(), !hasWallet);
    if (hasWallet) {
        vidnookui::Show(entry, true);
        if (entry) vidnookui::SetText(entry->GetComponentInChildren<engine::Label>(), payApp->WalletId());
        return;
    }
    // No wallet to link to: the link goes; the next save of any kind writes that.
    vidnookui::Show(entry, false);
    if (engine::Image* mark = selectionImage.Get()) mark->SetEnabled(false);
}

// The mark is flipped before SaveEverything, so that the save finds the new state.
void Payout::ToggleLink() {
    if (engine::Image* mark = selectionImage.Get()) mark->SetEnabled(!mark->Enabled());
    RefreshLinkButton();
    if (GameManager* gm = GameManager::Instance.Get()) gm->SaveEverything();
}

void Payout::TransferIfAboveLimit() {
    Monetization* m = monetization.Get();
    PayApp* wallet = payApp.Get();
    // The mark can still be enabled while the wallet id is empty, so both are tested.
    if (!m || !wallet || !IsLinked() || wallet->WalletId().empty()) {
        ShowFeedback(noWalletMessage);
        return;
    }
    const float available = m->GetTotalEarnings() - paidOutEarnings;
    // Earnings edited in a file can sum past the float range. Such an amount would be written to the file
    // as 0 and could be withdrawn again, so it is refused like an empty balance.
    if (!std::isfinite(available) || !std::isfinite(wallet->GrandTotal() + available) ||
        !std::isfinite(paidOutEarnings + available) || available <= 0.01f) {
        ShowFeedback(insufficientFundsMessage);
        return;
    }
    if (available < WithdrawGoal) {
        // With 7500 available the line reads "Need 2500 more".
        ShowFeedback(Format("Need {0:F0} more", {WithdrawGoal - available}));
        return;
    }
    // The paid-out amount and the counted totals go first, so the wallet's save holds all three together.
    paidOutEarnings += available;
    // Same order as the streams. With the current counters marked as counted, UpdateAllEarnings
    // below finds no growth to turn into new earnings.
    m->SetLastTotals(
        {m->AdsWatched, m->TotalAffiliateClicks, m->SponsorshipDealsCompleted, m->MerchandiseItemsSold});
    wallet->AddToGrandTotal(available);
    m->UpdateAllEarnings();
    // The local copy still holds the amount moved, though the balance has just been used up.
    ShowFeedback(Format("Withdrawn {0:F0}", {available}));
}

// The running animation is stopped first; otherwise two routines would write the same alpha and
// position.
void Payout::ShowFeedback(const std::string& message) {
    engine::Label* label = feedbackText.Get();
    if (!label) return;
    label->text = message;
    StopRoutine(feedbackRoutine);
    feedbackRoutine = StartRoutine(AnimateFeedback());
}

// Computed from the stored base rather than the current position, so an interrupted animation
// causes no drift.
void Payout::PlaceFeedback(float alpha, float rise) {
    if (engine::CanvasGroup* group = feedbackGroup.Get()) group->alpha = alpha;
    if (engine::Label* label = feedbackText.Get()) {
        if (auto* t = label->Owner().GetComponent<engine::RectTransform>())
            t->anchoredPosition = {feedbackBaseX, feedbackBaseY + rise};
    }
}

// With 1.2 seconds and a rise of 40, p is 0.5 after 0.6 seconds: alpha 0.5, offset 20. The last
// step can take p past 1, where the clamped alpha already hides the label. A duration of 0 or less
// skips the loop, and with it the division.
engine::Routine Payout::AnimateFeedback() {
    if (!feedbackGroup) co_return;
    PlaceFeedback(0.0f, 0.0f);
    for (float t = 0.0f; t < feedbackDuration;) {
        t += engine::Time::Delta();
        const float p = t / feedbackDuration;
        PlaceFeedback(engine::Clamp01(1.0f - p), feedbackRiseDistance * p);
        co_await engine::WaitFrame{};
    }
    PlaceFeedback(0.0f, 0.0f);
}
