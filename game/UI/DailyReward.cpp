/*
 * Works out from the last recorded claim which day is on offer, draws the calendar to match and
 * pays the claim. RefreshState derives the working fields and UpdateUI only draws them, so the
 * refresh has to come first. Both ways of claiming meet in PayAndRecord, the plain one directly
 * and the doubled one once its ad has ended as completed. The recorded claim is read again before
 * paying and the state is worked out afresh afterwards.
 */
#include "game/UI/DailyReward.h"

#include <algorithm>
#include <charconv>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/Data/GameManager.h"
#include "game/UI/RewardClaims.h"

namespace {

using engine::DateTime;

int64_t TodayTicks() {
    return engine::Clock::UtcNow().DateOnly().Ticks();
}

// Keeps an index inside the reward table, 0 to 6; a last claim of -1 becomes 0.
int ClampDay(int day) {
    return std::clamp(day, 0, static_cast<int>(DailyReward::rewards.size()) - 1);
}

engine::Image* ImageOf(const engine::Handle<engine::SceneObject>& o) {
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

} // namespace

void DailyReward::OnStart() {
    if (panelRoot) panelRoot->SetActive(false);
    if (openPanelButton) openPanelButton->onClick.AddListener(this, &DailyReward::OpenPanel);
    if (closeButton) closeButton->onClick.AddListener(this, &DailyReward::ClosePanel);
    if (claimButton) claimButton->onClick.AddListener(this, &DailyReward::Claim);
    if (claimX2Button) claimX2Button->onClick.AddListener(this, &DailyReward::ClaimX2);
    // Has to come before the first UpdateUI, which puts the selected sprite over one of these.
    CacheOriginalSprites();
    RefreshState();
    UpdateUI();
    UpdateNotificationIcon();
}

void DailyReward::RefreshState() {
    const RewardClaims::DailyClaim last = RewardClaims::LastDailyClaim();
    // A stored index outside the table is clamped on read, so the next day's index never overflows.
    lastClaimedIndex_ = std::clamp(last.dayIdx, -1, static_cast<int>(rewards.size()) - 1);
    lastClaimTicks_ = last.lastTicks;
    if (lastClaimTicks_ <= 0) {
        displayedDay_ = 0;
        canClaim_ = true;
        streakReset_ = true;
    } else {
        // Both sides are cut to whole day numbers before subtracting, so a last claim at 23:59 UTC
        // counts as one day ago at 00:01.
        const int64_t days = TodayTicks() / DateTime::TicksPerDay - lastClaimTicks_ / DateTime::TicksPerDay;
        // Zero means claimed today. A negative count, when the clock now reads earlier than the
        // claim, is treated the same and offers nothing.
        if (days <= 0) {
            canClaim_ = false;
            streakReset_ = false;
            displayedDay_ = ClampDay(lastClaimedIndex_);
        } else if (days == 1) {
            canClaim_ = true;
            streakReset_ = false;
            // With index 2 claimed yesterday this offers index 3, worth 700. After index 6 the
            // clamp stays at 6, so 1500 is offered again on each further consecutive day.
            displayedDay_ = ClampDay(lastClaimedIndex_ + 1);
        } else {
            displayedDay_ = 0;
            canClaim_ = true;
            streakReset_ = true;
        }
    }
    UpdateNotificationIcon();
}

void DailyReward::UpdateUI() {
    if (itemPanels.empty()) return;
    // Index 2 marks panels 0 to 2 as claimed; index -1 or a reset streak marks none.
    const int claimedCount = streakReset_ ? 0 : lastClaimedIndex_ + 1;
    for (std::size_t i = 0; i < itemPanels.size(); ++i) {
        const bool claimed = static_cast<int>(i) < claimedCount;
        if (i < claimedIcons.size() && claimedIcons[i]) {
            claimedIcons[i]->SetActive(claimed);
            if (claimed) EnsureIconUndulled(claimedIcons[i].Get());
        }
        if (itemPanels[i]) Dull(itemPanels[i].Get(), claimed);
    }
    // The original sprites go back first, or a day displayed earlier would keep its highlight
    // beside the new one.
    for (std::size_t i = 0; i < itemPanels.size() && i < originalSprites_.size(); ++i) {
        if (engine::Image* image = ImageOf(itemPanels[i]); image && originalSprites_[i])
            image->sprite = originalSprites_[i];
    }
    if (displayedDay_ >= 0 && displayedDay_ < static_cast<int>(itemPanels.size()) &&
        selectedItemPanelSprite) {
        if (engine::Image* image = ImageOf(itemPanels[displayedDay_]))
            image->sprite = selectedItemPanelSprite;
    }
    if (claimButton) claimButton->interactable = canClaim_;
    if (claimX2Button) claimX2Button->interactable = canClaim_;
}

void DailyReward::UpdateNotificationIcon() {
    if (notificationIcon) notificationIcon->Owner().SetActive(canClaim_);
}

void DailyReward::OpenPanel() {
    RefreshState();
    if (panelRoot) panelRoot->SetActive(true);
    UpdateUI();
    UpdateNotificationIcon();
}

void DailyReward::ClosePanel() {
    if (panelRoot) panelRoot->SetActive(false);
}

void DailyReward::PayAndRecord(int multiplier) {
    // A claim of today that came in after the state was worked out (a save record loaded later) counts.
    if (RewardClaims::LastDailyClaim().lastTicks >= TodayTicks()) {
        RefreshState();
        UpdateUI();
        return;
    }
    // The credit below is this day's reward times the multiplier: index 3 doubled pays 2 * 700 =
    // 1400.
    const int day = ClampDay(displayedDay_);
    lastClaimedIndex_ = day;
    lastClaimTicks_ = TodayTicks();
    // The credit and the stored day land together; the settings follow the save that holds the credit.
    RewardClaims::ClaimDaily({day, lastClaimTicks_}, static_cast<float>(multiplier * rewards[day]));
    canClaim_ = false;
    // With the claim stored for today the day count is 0, so the offer closes and the paid day
    // stays the displayed one.
    RefreshState();
    if (GameManager::Instance) GameManager::Instance->SaveEverything();
    UpdateUI();
    UpdateNotificationIcon();
}

void DailyReward::Claim() {
    if (canClaim_) PayAndRecord(1);
}

void DailyReward::ClaimX2() {
    if (!canClaim_) return;
    AdManager* ads = Owner().GetWorld().FindFirst<AdManager>();
    // Without an ad manager the tap ends here and the day stays claimable.
    if (!ads) return;
    // One wait per tap; each goes at its ad's end, or with this panel.
    AdManager::WaitForNextRewardedAdEnd(this, [this](bool completed) { OnAdComplete(completed); });
    // Shown only after the wait is registered, so an end reported from inside this call would
    // still be heard.
    ads->ShowRewardedAd();
}

void DailyReward::OnAdComplete(bool completed) {
    // The day may have been claimed while the ad ran.
    if (completed && canClaim_) PayAndRecord(2);
}

// A dulled panel keeps blocking raycasts, so a tap on it does not pass to what lies behind.
void DailyReward::Dull(engine::SceneObject* panel, bool dull) {
    auto* group = panel->GetOrAddComponent<engine::CanvasGroup>();
    group->alpha = dull ? 0.5f : 1.0f;
    group->interactable = !dull;
    group->blocksRaycasts = true;
}

// Ignoring parent groups keeps the mark at full alpha on a panel dulled to 0.5, and with raycasts
// off it takes no taps itself.
void DailyReward::EnsureIconUndulled(engine::SceneObject* mark) {
    auto* group = mark->GetOrAddComponent<engine::CanvasGroup>();
    group->ignoreParentGroups = true;
    group->alpha = 1.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
}

// A panel without an image still gets an entry, a null one, so that index i here remains panel i.
void DailyReward::CacheOriginalSprites() {
    originalSprites_.clear();
    for (const auto& panel : itemPanels) {
        engine::Image* image = ImageOf(panel);
        originalSprites_.push_back(image ? image->sprite : nullptr);
    }
}
