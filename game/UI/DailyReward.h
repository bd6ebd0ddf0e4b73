#pragma once
// The seven-day calendar of rising rewards, claimable once per UTC day, or doubled through a completed
// rewarded ad. Consecutive UTC days advance the streak; a missed day starts it again at day 1. The state is
// the pair of stored settings below, or the later claim the save record holds (RewardClaims); day
// boundaries are midnight UTC.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "game/Monetization/AdManager.h"
#include "game/UI/RewardClaims.h"

namespace engine {
class Button;
class Image;
class SceneObject;
} // namespace engine

class DailyReward : public engine::Component {
public:
    static constexpr std::array<int, 7> rewards = {200, 300, 500, 700, 900, 1000, 1500};
    static constexpr const char* DayIdxKey = RewardClaims::DailyDayIdxKey;       // "DR_DayIdx"
    static constexpr const char* LastTicksKey = RewardClaims::DailyLastTicksKey; // "DR_LastTicks"

    engine::Handle<engine::Button> openPanelButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::SceneObject> panelRoot;
    std::vector<engine::Handle<engine::SceneObject>> itemPanels;
    engine::SpritePtr selectedItemPanelSprite;
    engine::Handle<engine::Button> claimButton;
    engine::Handle<engine::Button> claimX2Button;
    std::vector<engine::Handle<engine::SceneObject>> claimedIcons;
    engine::Handle<engine::Image> notificationIcon;

    void OnStart() override;

    // The working state, as last worked out.
    int DisplayedDay() const { return displayedDay_; }
    bool CanClaim() const { return canClaim_; }
    bool StreakReset() const { return streakReset_; }

    // A stored tick count as the game reads it (RewardClaims::ParseStoredTicks).
    static int64_t ParseStoredTicks(const std::string& text) { return RewardClaims::ParseStoredTicks(text); }

private:
    void RefreshState();
    void UpdateUI();
    void UpdateNotificationIcon();
    void OpenPanel();
    void ClosePanel();
    void Claim();
    void ClaimX2();
    // The end of the rewarded showing a doubled claim waited for.
    void OnAdComplete(bool completed);
    // Pays the offered day times multiplier, stores it as claimed today and redraws.
    void PayAndRecord(int multiplier);
    static void Dull(engine::SceneObject* panel, bool dull);
    static void EnsureIconUndulled(engine::SceneObject* mark);
    void CacheOriginalSprites();

    int lastClaimedIndex_ = -1;
    int64_t lastClaimTicks_ = 0;
    int displayedDay_ = 0;
    bool canClaim_ = false;
    bool streakReset_ = false;
    std::vector<engine::SpritePtr> originalSprites_;
};
