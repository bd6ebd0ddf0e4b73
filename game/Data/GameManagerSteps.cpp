// The restore steps and refresh blocks, in the order the load sequence and SaveEverything run them.
// Each owner of a part of the record adds its entry here, and only here.
#include "game/Data/GameManager.h"

#include "engine/core/World.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/PostButton.h"
#include "game/PC/VidnookApp/PostPanelController.h"
#include "game/PC/VidnookApp/StatsManager.h"

namespace {

// Gives null without a current world too, so a ready test can ask every frame while scenes change.
Monetization* FindMonetization() {
    return engine::World::HasCurrent() ? engine::World::Current().FindFirst<Monetization>() : nullptr;
}

// The channel's totals and the twelve stream fields have the same names in the record and in their owners,
// so one list serves the load and the save.
template <class To, class From> void CopyTotals(To& to, const From& from) {
    // The first argument is the one written: the load passes the StatsManager there, the save
    // passes the record. A total added to both types must be added here as well, or it is neither
    // restored nor saved.
    to.TotalSubs = from.TotalSubs;
    to.TotalViews = from.TotalViews;
    to.TotalVideos = from.TotalVideos;
    to.TotalEarnings = from.TotalEarnings;
}

// Holds just the fields that both sides expose under the same name. The multiplier, the posts of
// the deal, the paid-out sum and the last totals go through setters and getters, so the load and
// refresh functions handle those themselves.
template <class To, class From> void CopyStreams(To& to, const From& from) {
    to.TotalAffiliateClicks = from.TotalAffiliateClicks;
    to.AffiliateRate = from.AffiliateRate;
    to.AffiliateLinksEarnings = from.AffiliateLinksEarnings;
    to.AdsWatched = from.AdsWatched;
    to.AdRpm = from.AdRpm;
    to.AdRevenueEarnings = from.AdRevenueEarnings;
    to.MerchandiseItemsSold = from.MerchandiseItemsSold;
    to.MerchandiseProfitPerItem = from.MerchandiseProfitPerItem;
    to.MerchandiseEarnings = from.MerchandiseEarnings;
    to.SponsorshipDealsCompleted = from.SponsorshipDealsCompleted;
    to.SponsorshipAvgPayout = from.SponsorshipAvgPayout;
    to.SponsorshipsEarnings = from.SponsorshipsEarnings;
}

void LoadStatsData(SaveData& save) {
    StatsManager* stats = StatsManager::Instance.Get();
    if (!stats) return;
    CopyTotals(*stats, save.Stats);
    // The totals were written straight into the fields, so the display has to be told. The locked
    // panels follow, after the new totals are in place.
    stats->UpdateUI();
    if (Monetization* monetization = FindMonetization()) monetization->UpdateLockedPanels();
}

void LoadMonetizationData(SaveData& save) {
    Monetization* m = FindMonetization();
    if (!m) return;
    const MonetizationData& d = save.Monetization;
    CopyStreams(*m, d);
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
    // Reverse of the load: here the record is written and the manager only read.
    CopyTotals(save.Stats, *stats);
}

void RefreshMonetizationData(SaveData& save) {
    const Monetization* m = FindMonetization();
    if (!m) return;
    MonetizationData& d = save.Monetization;
    CopyStreams(d, *m);
    d.CurrentVideoEarningMultiplier = m->CurrentVideoEarningMultiplier();
    d.PostsThisDeal = m->PostsThisDeal();
    // The payout's paid-out amount is copied here once the payout exists; until then it keeps its value.
    const auto totals = m->GetLastTotals();
    d.LastTotals.assign(totals.begin(), totals.end());
}

// Of two buttons with the same row only the first gets the saved end; an entry without a button is dropped.
void RestorePostButtonCooldowns(SaveData& save) {
    // The record drives the loop, so a button without an entry keeps its present end time.
    for (const PostButtonData& entry : save.PostButtons) {
        if (PostButton* button = PostButton::FindByConfigIndex(entry.ConfigIndex))
            button->SetCooldownEndTime(entry.CooldownEndTimeTicks);
    }
}

// The record is not used here and is taken only to fit the signature of a restore step. A missing
// panel ends the step quietly.
void RestoreRunningVideo(SaveData&) {
    if (!engine::World::HasCurrent()) return;
    if (PostPanelController* panel = engine::World::Current().FindFirst<PostPanelController>())
        panel->RestoreOfflineSessionIfAny();
}

void RefreshPostButtons(SaveData& save) {
    // Rebuilt from the buttons that exist now, so entries whose button is gone do not pile up in
    // the file.
    save.PostButtons.clear();
    for (const PostButton* button : PostButton::GetAllButtons())
        save.PostButtons.push_back({button->configIndex, button->GetCooldownEndTimeTicks()});
}

} // namespace

std::vector<GameManager::RestoreStep> GameManager::BuildRestoreSteps() {
    return {
        // Player and furniture go first, then the wallet, then the profile.
        {"LoadStatsDataWhenReady", [] { return static_cast<bool>(StatsManager::Instance); }, LoadStatsData},
        {"LoadMonetizationDataWhenReady", [] { return FindMonetization() != nullptr; }, LoadMonetizationData},
        {"RestorePostButtonCooldownsWhenReady", [] { return !PostButton::GetAllButtons().empty(); },
         RestorePostButtonCooldowns},
        // The running video goes last, whether or not its panel is there.
        {"RestoreOfflineSessionIfAny", nullptr, RestoreRunningVideo},
    };
}

std::vector<GameManager::RefreshBlock> GameManager::BuildRefreshBlocks() {
    return {
        // Player and furniture go first, then the wallet, then the profile.
        {"LoadStatsDataWhenReady", RefreshStatsData},
        {"LoadMonetizationDataWhenReady", RefreshMonetizationData},
        {"RestorePostButtonCooldownsWhenReady", RefreshPostButtons},
    };
}
