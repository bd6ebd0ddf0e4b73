/*
 * Offers one reward per UTC day and pays it into the wallet. RefreshState derives the offered day,
 * the right to claim and the streak from the stored settings, and the UI methods only draw that
 * result. Both claim paths end in PayAndRecord, which writes the settings and then derives the
 * state from them again. The doubled path first waits for a static ad event, so its subscriptions
 * are tracked and removed with the panel.
 */
#include "game/UI/DailyReward.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/SettingsStore.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/Data/GameManager.h"
#include "game/PC/WallooApp/PayApp.h"

namespace {

using engine::DateTime;

// The time of day is dropped, so every moment of one UTC date gives the same count.
int64_t TodayTicks() {
    return engine::Clock::UtcNow().DateOnly().Ticks();
}

int ClampDay(int day) {
    return std::clamp(day, 0, static_cast<int>(DailyReward::rewards.size()) - 1);
}

engine::Image* ImageOf(const engine::Handle<engine::SceneObject>& o) {
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

} // namespace

int64_t DailyReward::ParseStoredTicks(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that doesn't fit, so "123x" is caught by the ptr
    // check. Empty text and overflow are caught by the error code.
    if (ec != std::errc() || ptr != end || value <= 0 || value > DateTime::MaxTicks) return 0;
    return value;
}

void DailyReward::OnStart() {
    if (panelRoot) panelRoot->SetActive(false);
    engine::Handle<DailyReward> self = this;
    const auto wire = [self](engine::Handle<engine::Button>& button, void (DailyReward::*fn)()) {
        if (button)
            button->onClick.AddListener([self, fn] {
                // The listener holds a handle, not a bare pointer, so a click after this component
                // is gone does nothing.
                if (self) (self.Get()->*fn)();
            });
    };
    wire(openPanelButton, &DailyReward::OpenPanel);
    wire(closeButton, &DailyReward::ClosePanel);
    wire(claimButton, &DailyReward::Claim);
    wire(claimX2Button, &DailyReward::ClaimX2);
    // Must come before the first UpdateUI, which puts the selected sprite on a panel; cached
    // later, that sprite would be taken for the panel's own.
    CacheOriginalSprites();
    RefreshState();
    UpdateUI();
    UpdateNotificationIcon();
}

void DailyReward::OnDestroy() {
    // The ad manager outlives this panel; its event must not call into a destroyed one.
    for (engine::EventToken t : pendingAdWaits_)
        AdManager::OnRewardedAdCompleted.Remove(t);
    pendingAdWaits_.clear();
}

void DailyReward::RefreshState() {
    // A stored index outside the table is clamped on read, so the next day's index never overflows.
    lastClaimedIndex_ =
        std::clamp(engine::SettingsStore::GetInt(DayIdxKey, -1), -1, static_cast<int>(rewards.size()) - 1);
    lastClaimTicks_ = ParseStoredTicks(engine::SettingsStore::GetString(LastTicksKey, "0"));
    if (lastClaimTicks_ <= 0) {
        displayedDay_ = 0;
        canClaim_ = true;
        streakReset_ = true;
    } else {
        // Each side is cut to whole days before subtracting, so this counts midnights, not spans
        // of 24 hours: a claim at 23:50 and a look at 00:10 are one day apart.
        const int64_t days = TodayTicks() / DateTime::TicksPerDay - lastClaimTicks_ / DateTime::TicksPerDay;
        // Also covers a negative count, when the device clock was set back after a claim: nothing
        // can be claimed until the date passes the stored one.
        if (days <= 0) {
            canClaim_ = false;
            streakReset_ = false;
            displayedDay_ = ClampDay(lastClaimedIndex_);
        } else if (days == 1) {
            canClaim_ = true;
            streakReset_ = false;
            // After the last day the clamp holds the index: 6 + 1 becomes 6 again, so an unbroken
            // streak goes on paying 1500.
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
    // An index of 2 marks panels 0 to 2 as claimed. After a reset the old index is still stored
    // but must not be drawn, hence the zero.
    const int claimedCount = streakReset_ ? 0 : lastClaimedIndex_ + 1;
    for (std::size_t i = 0; i < itemPanels.size(); ++i) {
        const bool claimed = static_cast<int>(i) < claimedCount;
        if (i < claimedIcons.size() && claimedIcons[i]) {
            claimedIcons[i]->SetActive(claimed);
            if (claimed) EnsureIconUndulled(claimedIcons[i].Get());
        }
        if (itemPanels[i]) Dull(itemPanels[i].Get(), claimed);
    }
    // Every panel gets its own sprite back before one is highlighted, or yesterday's highlight
    // would stay beside today's.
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
    // With index 3 and a multiplier of 2 this pays 700 * 2 = 1400.
    const int day = ClampDay(displayedDay_);
    if (PayApp::Instance) PayApp::Instance->AddToGrandTotal(static_cast<float>(multiplier * rewards[day]));
    lastClaimedIndex_ = day;
    lastClaimTicks_ = TodayTicks();
    // Both values must be stored before RefreshState below, which reads them back. It then finds
    // zero days since the claim, so claiming is off and the paid day stays the displayed one.
    engine::SettingsStore::SetInt(DayIdxKey, day);
    engine::SettingsStore::SetString(LastTicksKey, std::to_string(lastClaimTicks_));
    engine::SettingsStore::Save();
    canClaim_ = false;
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
    if (!ads) return;
    // Each wait removes its own subscription when the ad ends; the handle keeps a destroyed panel out.
    engine::Handle<DailyReward> self = this;
    // The listener needs its own token, but Add returns it only after the listener is built. The
    // shared slot is therefore captured first and filled by the assignment.
    auto token = std::make_shared<engine::EventToken>(0);
    *token =
        AdManager::OnRewardedAdCompleted.Add([self, token](std::string placement, AdCompletionState state) {
            AdManager::OnRewardedAdCompleted.Remove(*token);
            if (!self) return;
            std::erase(self->pendingAdWaits_, *token);
            self->OnAdComplete(placement, state);
        });
    // Listed before the ad is shown, so that even an ad that ends inside ShowRewardedAd finds its
    // token here to erase.
    pendingAdWaits_.push_back(*token);
    ads->ShowRewardedAd();
}

// A skipped or failed ad ends the wait without paying and leaves the day claimable.
void DailyReward::OnAdComplete(const std::string& placement, AdCompletionState state) {
    if (placement != RewardedPlacement || state != AdCompletionState::COMPLETED) return;
    // The day may have been claimed while the ad ran.
    if (canClaim_) PayAndRecord(2);
}

// Raycasts stay blocked in both states, so a claimed panel still catches clicks instead of passing
// them to what lies behind.
void DailyReward::Dull(engine::SceneObject* panel, bool dull) {
    auto* group = panel->GetOrAddComponent<engine::CanvasGroup>();
    group->alpha = dull ? 0.5f : 1.0f;
    group->interactable = !dull;
    group->blocksRaycasts = true;
}

// A mark placed inside a dulled panel would inherit its 0.5 alpha; ignoring parent groups keeps it
// at full strength. It takes no clicks itself.
void DailyReward::EnsureIconUndulled(engine::SceneObject* mark) {
    auto* group = mark->GetOrAddComponent<engine::CanvasGroup>();
    group->ignoreParentGroups = true;
    group->alpha = 1.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
}

void DailyReward::CacheOriginalSprites() {
    originalSprites_.clear();
    for (const auto& panel : itemPanels) {
        engine::Image* image = ImageOf(panel);
        // A null is stored for a panel without an image, so the indices stay in step with
        // itemPanels.
        originalSprites_.push_back(image ? image->sprite : nullptr);
    }
}
