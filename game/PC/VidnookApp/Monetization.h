#pragma once
// The channel's four earning streams (ad revenue, affiliate links, sponsorships, merchandise, always in
// that order) and the monetization page they drive. A stream unlocks when the channel's subscribers reach
// its threshold; its counter sets its level, the level its value per unit, and each growth of the counter
// since it was last counted is turned into earnings.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/PC/VidnookApp/IStreamEarnings.h"

enum class MonetizationType : int32_t {
    AdRevenue = 0,
    AffiliateLinks = 1,
    Sponsorships = 2,
    Merchandise = 3
};

class Monetization : public IStreamEarnings {
public:
    static constexpr int StreamCount = 4;
    static constexpr int32_t SponsorshipPostsPerDeal = 3;
    static constexpr const char* UnlockedSponsorshipsKey = "HasUnlockedSponsorships";

    // The sponsorship unlock was performed; the deal progress became 0.
    static inline engine::Event<> OnSponsorshipsUnlocked;
    static inline engine::Event<> OnSponsorshipProgressReset;

    // Model -------------------------------------------------------------------------------------
    int32_t AdsWatched = 0;
    float AdRpm = 0.0f; // per 1000 ads watched
    float AdRevenueEarnings = 0.0f;
    int32_t TotalAffiliateClicks = 0;
    float AffiliateRate = 0.0f; // per click
    float AffiliateLinksEarnings = 0.0f;
    int32_t SponsorshipDealsCompleted = 0;
    float SponsorshipAvgPayout = 0.0f; // per deal
    float SponsorshipsEarnings = 0.0f;
    int32_t MerchandiseItemsSold = 0;
    float MerchandiseProfitPerItem = 0.0f;
    float MerchandiseEarnings = 0.0f;

    // Scene data --------------------------------------------------------------------------------
    std::vector<int32_t> unlockSubs{1000, 5000, 10000, 20000};
    // One entry per stream, in stream order.
    std::vector<engine::Handle<engine::Label>> lockedProgressTexts;
    std::vector<engine::Handle<engine::Label>> levelTexts;
    std::vector<engine::Handle<engine::Label>> earningsTexts;
    std::vector<engine::Handle<engine::Image>> lockedProgressBars;
    std::vector<engine::Handle<engine::SceneObject>> lockedPanels;
    std::vector<engine::Handle<engine::SceneObject>> unlockedPanels;
    std::vector<engine::Handle<engine::Button>> infoButtons;
    std::vector<engine::Handle<engine::Button>> closeInfoButtons;
    std::vector<engine::Handle<engine::SceneObject>> infoPanels;
    // Two per stream: its counter, then its value.
    std::vector<engine::Handle<engine::Label>> statTexts;
    engine::Handle<engine::Label> sponsorshipProgressText;
    engine::Handle<engine::SceneObject> sponsorshipMessagePanel;

    // Levels and values ---------------------------------------------------------------------------
    static int32_t GetAdRevenueLevel(int32_t adsWatched);
    static float GetAdRpm(int32_t level);
    static int32_t GetAffiliateLinksLevel(int32_t clicks);
    static float GetAffiliateLinksRate(int32_t level);
    static float GetAffiliateLinksCTR(int32_t level);
    static int32_t GetSponsorshipLevel(int32_t dealsCompleted);
    static float GetSponsorshipAvgPayoutForLevel(int32_t level);
    static int32_t GetMerchandiseLevel(int32_t itemsSold);
    static float GetMerchandiseProfitForLevel(int32_t level);

    // Operations --------------------------------------------------------------------------------
    float CurrentVideoEarningMultiplier() const { return currentVideoEarningMultiplier; }
    void SetCurrentVideoEarningMultiplier(float multiplier) { currentVideoEarningMultiplier = multiplier; }

    int32_t PostsThisDeal() const { return postsThisDeal; }
    void SetPostsThisDeal(int32_t posts);

    void UpdateAllEarnings();
    void UpdateAdRevenueEarnings();
    void UpdateAffiliateLinksEarnings();
    void UpdateSponsorshipsEarnings();
    void UpdateMerchandiseEarnings();
    void UpdateLockedPanels() override;
    void IncrementPostCount();
    float GetTotalEarnings() const override;

    bool SponsorshipsJustUnlocked() const { return sponsorshipsJustUnlocked; }
    void ConsumeSponsorshipsJustUnlockedFlag() { sponsorshipsJustUnlocked = false; }

    // The counter values already turned into earnings, in stream order; -1 means never counted.
    std::array<int32_t, StreamCount> GetLastTotals() const { return lastTotals; }
    void SetLastTotals(const std::array<int32_t, StreamCount>& totals) { lastTotals = totals; }

    // For scene bindings.
    void RefreshLockedPanelsFromStats() { UpdateLockedPanels(); }
    void UpdateAdRevenueEarningsUI() { UpdateAdRevenueEarnings(); }
    void UpdateSponsorshipsEarningsUI() { UpdateSponsorshipsEarnings(); }
    void UpdateMerchandiseEarningsUI() { UpdateMerchandiseEarnings(); }
    void UpdateAffiliateLinksEarningsUI(int32_t /*viewers*/) { UpdateAffiliateLinksEarnings(); }
    void UpdateAllEarningsUI(int32_t /*viewers*/) { UpdateAllEarnings(); }
    void CloseAllInfoPanels();
    void OpenInfoPanel(int index) { SetInfoPanel(index, true); }
    void CloseInfoPanel(int index) { SetInfoPanel(index, false); }

    void OnStart() override;

private:
    void SetInitialTexts();
    void SetupInfoButtons();
    void SetInfoPanel(int index, bool open);
    bool InfoPanelOpen(int index) const;
    bool UnlockedViewActive(int stream) const;
    void SetStatText(int index, const std::string& text);
    // The counter's growth since the stream was last counted, which becomes counted. A stream never
    // counted starts from 0, and (when resetsEarnings) from no earnings.
    float TakeGrowth(int stream, int32_t counter, float& earnings, bool resetsEarnings);
    void ShowStream(int stream, const std::string& counterText, const std::string& valueText, int32_t level,
                    float earnings);

    float currentVideoEarningMultiplier = 1.0f;
    std::array<int32_t, StreamCount> lastTotals{-1, -1, -1, -1};
    int32_t postsThisDeal = 0;
    // Held for this run only.
    bool sponsorshipsUnlocked = false;
    bool sponsorshipsJustUnlocked = false;
    std::vector<bool> infoPanelStates;
};
