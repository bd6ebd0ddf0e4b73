// The restore steps and refresh blocks, in the order the load sequence and SaveEverything run them.
// Each owner of a part of the record adds its entry here, and only here.
#include "game/Data/GameManager.h"

#include "engine/core/World.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/StatsManager.h"

namespace {

Monetization* FindMonetization() {
    return engine::World::HasCurrent() ? engine::World::Current().FindFirst<Monetization>() : nullptr;
}

void LoadStatsData(SaveData& save) {
    StatsManager* stats = StatsManager::Instance.Get();
    if (!stats) return;
    stats->TotalSubs = save.Stats.TotalSubs;
    stats->TotalViews = save.Stats.TotalViews;
    stats->TotalVideos = save.Stats.TotalVideos;
    stats->TotalEarnings = save.Stats.TotalEarnings;
    stats->UpdateUI();
    if (Monetization* monetization = FindMonetization()) monetization->UpdateLockedPanels();
}

void LoadMonetizationData(SaveData& save) {
    Monetization* m = FindMonetization();
    if (!m) return;
    const MonetizationData& d = save.Monetization;
    m->TotalAffiliateClicks = d.TotalAffiliateClicks;
    m->AffiliateRate = d.AffiliateRate;
    m->AffiliateLinksEarnings = d.AffiliateLinksEarnings;
    m->AdsWatched = d.AdsWatched;
    m->AdRpm = d.AdRpm;
    m->AdRevenueEarnings = d.AdRevenueEarnings;
    m->MerchandiseItemsSold = d.MerchandiseItemsSold;
    m->MerchandiseProfitPerItem = d.MerchandiseProfitPerItem;
    m->MerchandiseEarnings = d.MerchandiseEarnings;
    m->SponsorshipDealsCompleted = d.SponsorshipDealsCompleted;
    m->SponsorshipAvgPayout = d.SponsorshipAvgPayout;
    m->SponsorshipsEarnings = d.SponsorshipsEarnings;
    m->SetCurrentVideoEarningMultiplier(d.CurrentVideoEarningMultiplier);
    m->SetPostsThisDeal(d.PostsThisDeal);
    // The payout's paid-out amount is restored here once the payout exists.
    if (d.LastTotals.size() == Monetization::StreamCount) {
        m->SetLastTotals({d.LastTotals[0], d.LastTotals[1], d.LastTotals[2], d.LastTotals[3]});
    }
    m->UpdateAllEarnings();
    m->UpdateLockedPanels();
}

void RefreshStatsData(SaveData& save) {
    const StatsManager* stats = StatsManager::Instance.Get();
    if (!stats) return;
    save.Stats.TotalSubs = stats->TotalSubs;
    save.Stats.TotalViews = stats->TotalViews;
    save.Stats.TotalVideos = stats->TotalVideos;
    save.Stats.TotalEarnings = stats->TotalEarnings;
}

void RefreshMonetizationData(SaveData& save) {
    const Monetization* m = FindMonetization();
    if (!m) return;
    MonetizationData& d = save.Monetization;
    d.TotalAffiliateClicks = m->TotalAffiliateClicks;
    d.AffiliateRate = m->AffiliateRate;
    d.AffiliateLinksEarnings = m->AffiliateLinksEarnings;
    d.AdsWatched = m->AdsWatched;
    d.AdRpm = m->AdRpm;
    d.AdRevenueEarnings = m->AdRevenueEarnings;
    d.MerchandiseItemsSold = m->MerchandiseItemsSold;
    d.MerchandiseProfitPerItem = m->MerchandiseProfitPerItem;
    d.MerchandiseEarnings = m->MerchandiseEarnings;
    d.SponsorshipDealsCompleted = m->SponsorshipDealsCompleted;
    d.SponsorshipAvgPayout = m->SponsorshipAvgPayout;
    d.SponsorshipsEarnings = m->SponsorshipsEarnings;
    d.CurrentVideoEarningMultiplier = m->CurrentVideoEarningMultiplier();
    d.PostsThisDeal = m->PostsThisDeal();
    // The payout's paid-out amount is copied here once the payout exists; until then it keeps its value.
    const auto totals = m->GetLastTotals();
    d.LastTotals.assign(totals.begin(), totals.end());
}

} // namespace

std::vector<GameManager::RestoreStep> GameManager::BuildRestoreSteps() {
    return {
        // Player and furniture go first, then the wallet, then the profile.
        {"LoadStatsDataWhenReady", [] { return static_cast<bool>(StatsManager::Instance); }, LoadStatsData},
        {"LoadMonetizationDataWhenReady", [] { return FindMonetization() != nullptr; }, LoadMonetizationData},
        // The post buttons' cooldowns follow, then the running video.
    };
}

std::vector<GameManager::RefreshBlock> GameManager::BuildRefreshBlocks() {
    return {
        // Player and furniture go first, then the wallet, then the profile.
        {"LoadStatsDataWhenReady", RefreshStatsData},
        {"LoadMonetizationDataWhenReady", RefreshMonetizationData},
        // The post buttons follow.
    };
}
