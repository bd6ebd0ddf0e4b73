/*
 * Turns four running counters into earnings and keeps the streams' views in step with the
 * subscriber count. UpdateLockedPanels compares subscribers with each stream's threshold and
 * switches its locked and unlocked views. The unlocked view's active flag then decides whether
 * UpdateAllEarnings counts that stream, so the panels have to be brought up to date first.
 * Counting takes a counter's growth since the last count, finds the level from the whole counter
 * and pays the growth at that level's rate. Sponsorship deals are themselves built up from posts,
 * with leftover posts carried into the next deal.
 */
#include "game/PC/VidnookApp/Monetization.h"

#include <algorithm>
#include <limits>

#include "engine/io/SettingsStore.h"
#include "engine/text/Format.h"
#include "engine/util/MathUtil.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "game/PC/VidnookApp/VidnookUi.h"

using engine::Format;

namespace {

// Stream numbers index the per-stream lists and lastTotals. statTexts holds two labels per stream,
// at 2 * stream and 2 * stream + 1, so Merchandise uses 6 and 7. Renumbering a stream means
// reordering those lists too.
constexpr int AdRevenue = 0;
constexpr int Affiliate = 1;
constexpr int Sponsorship = 2;
constexpr int Merchandise = 3;

// Counter thresholds of levels 2..10 (level 1 starts at anything below the first) and the values of
// levels 1..10.
struct LevelTable {
    std::array<int32_t, 9> from;
    std::array<float, 10> value;
};

constexpr LevelTable AdTable{{10000, 30000, 75000, 150000, 350000, 550000, 800000, 1100000, 1500000},
                             {1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 6.0f}};
constexpr LevelTable AffiliateTable{{10000, 30000, 60000, 100000, 160000, 240000, 350000, 500000, 750000},
                                    {0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f, 0.45f, 0.50f, 0.75f}};
// Indexed by level like AffiliateTable's values, so it has no thresholds of its own.
constexpr std::array<float, 10> AffiliateCtr{0.02f, 0.04f, 0.06f, 0.08f, 0.10f,
                                             0.12f, 0.14f, 0.16f, 0.18f, 0.20f};
constexpr LevelTable SponsorshipTable{
    {10, 25, 35, 50, 75, 100, 150, 200, 250},
    {50.0f, 75.0f, 110.0f, 150.0f, 200.0f, 275.0f, 350.0f, 450.0f, 600.0f, 800.0f}};
constexpr LevelTable MerchandiseTable{{2500, 7500, 15000, 30000, 50000, 75000, 100000, 150000, 200000},
                                      {2.5f, 3.75f, 5.0f, 6.25f, 7.5f, 8.75f, 10.0f, 12.5f, 15.0f, 20.0f}};

// Relies on ascending thresholds, since it stops at the first one not reached. A threshold belongs
// to the level it opens: with AdTable, 29999 gives level 2 and 30000 gives level 3. Negative
// counters give level 1, and passing all nine gives 10.
int32_t LevelFor(const LevelTable& table, int32_t counter) {
    int32_t level = 1;
    for (int32_t threshold : table.from) {
        if (counter >= threshold)
            ++level;
        else
            break;
    }
    return level;
}

// Levels outside 2..10 are worth what level 1 is.
float ValueFor(const std::array<float, 10>& values, int32_t level) {
    return level >= 2 && level <= 10 ? values[level - 1] : values[0];
}

// Gives null for an index outside the list, so a list shorter than the number of streams is never
// read past its end.
template <class T> T* At(const std::vector<engine::Handle<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].Get() : nullptr;
}

} // namespace

int32_t Monetization::GetAdRevenueLevel(int32_t adsWatched) {
    return LevelFor(AdTable, adsWatched);
}
float Monetization::GetAdRpm(int32_t level) {
    return ValueFor(AdTable.value, level);
}
int32_t Monetization::GetAffiliateLinksLevel(int32_t clicks) {
    return LevelFor(AffiliateTable, clicks);
}
float Monetization::GetAffiliateLinksRate(int32_t level) {
    return ValueFor(AffiliateTable.value, level);
}
float Monetization::GetAffiliateLinksCTR(int32_t level) {
    return ValueFor(AffiliateCtr, level);
}
int32_t Monetization::GetSponsorshipLevel(int32_t dealsCompleted) {
    return LevelFor(SponsorshipTable, dealsCompleted);
}
float Monetization::GetSponsorshipAvgPayoutForLevel(int32_t level) {
    return ValueFor(SponsorshipTable.value, level);
}
int32_t Monetization::GetMerchandiseLevel(int32_t itemsSold) {
    return LevelFor(MerchandiseTable, itemsSold);
}
float Monetization::GetMerchandiseProfitForLevel(int32_t level) {
    return ValueFor(MerchandiseTable.value, level);
}

// The order matters: the placeholder texts go in first so that real figures can replace them, and
// the info states are sized before UpdateLockedPanels reads them. Earnings come last because they
// depend on the views that UpdateLockedPanels has just switched.
void Monetization::OnStart() {
    SetInitialTexts();
    SetupInfoButtons();
    UpdateLockedPanels();
    UpdateAllEarnings();
}

void Monetization::SetInitialTexts() {
    static const char* const initial[] = {
        "Ads Watched: 0",     "Avg RPM: Ð 1.00",  "Clicks: 0",     "Avg Rate: Ð 0.10 / click",
        "Deals Completed: 0", "Avg Payout: Ð 50", "Items Sold: 0", "Profit/Item: Ð 2.50"};
    for (int i = 0; i < 8; ++i)
        SetStatText(i, initial[i]);
    for (const auto& label : earningsTexts)
        vidnookui::SetText(label.Get(), "Total Earnings: Ð 0.00");
    // Real levels start at 1, so "Lv 0" marks a stream that has not been counted yet.
    for (const auto& label : levelTexts)
        vidnookui::SetText(label.Get(), "Lv 0");
    vidnookui::SetText(sponsorshipProgressText.Get(), Format("0/{0}", {SponsorshipPostsPerDeal}));
}

void Monetization::SetupInfoButtons() {
    if (infoButtons.empty()) return;
    infoPanelStates.assign(infoButtons.size(), false);
    for (int i = 0; i < static_cast<int>(infoButtons.size()); ++i) {
        // The index is captured by value; a reference to the loop variable would dangle by the
        // time of a click.
        vidnookui::OnClick(At(infoButtons, i), this, [this, i] { SetInfoPanel(i, true); });
        vidnookui::OnClick(At(closeInfoButtons, i), this, [this, i] { SetInfoPanel(i, false); });
    }
    for (const auto& panel : infoPanels)
        vidnookui::Show(panel.Get(), false);
    for (const auto& button : closeInfoButtons)
        vidnookui::Show(button.Get(), false);
}

// The open and close buttons swap places, so one press always leads back to the other state. If
// the state list no longer matches the button list, it is rebuilt with everything closed before
// this index is set.
void Monetization::SetInfoPanel(int index, bool open) {
    if (index < 0 || index >= static_cast<int>(infoButtons.size())) return;
    if (infoPanelStates.size() != infoButtons.size()) infoPanelStates.assign(infoButtons.size(), false);
    infoPanelStates[index] = open;
    vidnookui::Show(At(infoPanels, index), open);
    vidnookui::Show(At(infoButtons, index), !open);
    vidnookui::Show(At(closeInfoButtons, index), open);
}

bool Monetization::InfoPanelOpen(int index) const {
    return index >= 0 && index < static_cast<int>(infoPanelStates.size()) && infoPanelStates[index];
}

void Monetization::CloseAllInfoPanels() {
    for (int i = 0; i < static_cast<int>(infoPanelStates.size()); ++i)
        SetInfoPanel(i, false);
}

// The view object itself is the record of whether a stream may earn; a missing view counts as
// locked.
bool Monetization::UnlockedViewActive(int stream) const {
    const engine::SceneObject* view = At(unlockedPanels, stream);
    return view && view->ActiveSelf();
}

void Monetization::SetStatText(int index, const std::string& text) {
    vidnookui::SetText(At(statTexts, index), text);
}

void Monetization::SetPostsThisDeal(int32_t posts) {
    postsThisDeal = posts;
    vidnookui::SetText(sponsorshipProgressText.Get(),
                       Format("{0}/{1}", {postsThisDeal, SponsorshipPostsPerDeal}));
    if (postsThisDeal == 0) OnSponsorshipProgressReset.Raise();
}

// Subtracts a deal's worth of posts instead of clearing the count, so any surplus goes towards the
// next deal. When nothing is left over, SetPostsThisDeal raises the reset event before the deal
// total goes up. Both additions stop at the integer limit instead of overflowing.
void Monetization::IncrementPostCount() {
    SetPostsThisDeal(engine::SaturatingAdd(postsThisDeal, 1));
    if (postsThisDeal >= SponsorshipPostsPerDeal) {
        SetPostsThisDeal(postsThisDeal - SponsorshipPostsPerDeal);
        SponsorshipDealsCompleted = engine::SaturatingAdd(SponsorshipDealsCompleted, 1);
    }
    vidnookui::SetText(sponsorshipProgressText.Get(),
                       Format("{0}/{1}", {postsThisDeal, SponsorshipPostsPerDeal}));
}

// Adds the stored figures without recounting, so growth that no update has taken yet is not in the
// sum.
float Monetization::GetTotalEarnings() const {
    return AdRevenueEarnings + AffiliateLinksEarnings + SponsorshipsEarnings + MerchandiseEarnings;
}

void Monetization::UpdateAllEarnings() {
    if (UnlockedViewActive(AdRevenue)) UpdateAdRevenueEarnings();
    if (UnlockedViewActive(Affiliate)) UpdateAffiliateLinksEarnings();
    if (UnlockedViewActive(Sponsorship)) UpdateSponsorshipsEarnings();
    if (UnlockedViewActive(Merchandise)) UpdateMerchandiseEarnings();
}

// Returns how far the counter has risen since the last count and moves the mark up, so the same
// growth is not paid twice. A negative mark means never counted: it becomes 0 and the whole
// counter is growth, which is why the old earnings are cleared first when resetsEarnings is set. A
// counter at or below its mark returns 0 and leaves the mark alone, so it must climb past the old
// mark before it earns again.
float Monetization::TakeGrowth(int stream, int32_t counter, float& earnings, bool resetsEarnings) {
    int32_t& last = lastTotals[stream];
    if (last < 0) {
        last = 0;
        if (resetsEarnings) earnings = 0.0f;
    }
    // Counted in 64 bits: a restored counter and total may lie far apart.
    const int64_t growth = static_cast<int64_t>(counter) - last;
    if (growth <= 0) return 0.0f;
    last = counter;
    return static_cast<float>(growth);
}

void Monetization::ShowStream(int stream, const std::string& counterText, const std::string& valueText,
                              int32_t level, float earnings) {
    SetStatText(2 * stream, counterText);
    SetStatText(2 * stream + 1, valueText);
    vidnookui::SetText(At(levelTexts, stream), Format("Lv {0}", {level}));
    vidnookui::SetText(At(earningsTexts, stream), Format("Total Earnings: Ð {0:F2}", {earnings}));
}

// The level comes from the new total, so growth that crosses a threshold is paid wholly at the
// higher rate. Going from 8000 to 12000 ads reaches level 2: 4000 / 1000 * 1.5 = 6.00 at a
// multiplier of 1.
void Monetization::UpdateAdRevenueEarnings() {
    if (!UnlockedViewActive(AdRevenue)) return;
    const float growth = TakeGrowth(AdRevenue, AdsWatched, AdRevenueEarnings, true);
    const int32_t level = GetAdRevenueLevel(AdsWatched);
    AdRpm = GetAdRpm(level);
    if (growth > 0.0f) AdRevenueEarnings += AdRpm * (growth / 1000.0f) * currentVideoEarningMultiplier;
    ShowStream(AdRevenue, Format("Ads Watched: {0}", {AdsWatched}), Format("Avg RPM: Ð {0:F2}", {AdRpm}),
               level, AdRevenueEarnings);
}

void Monetization::UpdateAffiliateLinksEarnings() {
    if (!UnlockedViewActive(Affiliate)) return;
    const float growth = TakeGrowth(Affiliate, TotalAffiliateClicks, AffiliateLinksEarnings, true);
    const int32_t level = GetAffiliateLinksLevel(TotalAffiliateClicks);
    AffiliateRate = GetAffiliateLinksRate(level);
    if (growth > 0.0f) AffiliateLinksEarnings += AffiliateRate * growth * currentVideoEarningMultiplier;
    ShowStream(Affiliate, Format("Clicks: {0}", {TotalAffiliateClicks}),
               Format("Avg Rate: Ð {0:F2} / click", {AffiliateRate}), level, AffiliateLinksEarnings);
}

// Passes false to TakeGrowth, so a first count adds to the earnings already held. A tenth deal
// reaches level 2 and pays 75 at a multiplier of 1.
void Monetization::UpdateSponsorshipsEarnings() {
    // Callers ask for this one directly after counting a post, whether or not its view is showing.
    const float growth = TakeGrowth(Sponsorship, SponsorshipDealsCompleted, SponsorshipsEarnings, false);
    const int32_t level = GetSponsorshipLevel(SponsorshipDealsCompleted);
    SponsorshipAvgPayout = GetSponsorshipAvgPayoutForLevel(level);
    if (growth > 0.0f) SponsorshipsEarnings += SponsorshipAvgPayout * growth * currentVideoEarningMultiplier;
    ShowStream(Sponsorship, Format("Deals Completed: {0}", {SponsorshipDealsCompleted}),
               Format("Avg Payout: Ð {0:F0}", {SponsorshipAvgPayout}), level, SponsorshipsEarnings);
}

void Monetization::UpdateMerchandiseEarnings() {
    if (!UnlockedViewActive(Merchandise)) return;
    const float growth = TakeGrowth(Merchandise, MerchandiseItemsSold, MerchandiseEarnings, true);
    const int32_t level = GetMerchandiseLevel(MerchandiseItemsSold);
    MerchandiseProfitPerItem = GetMerchandiseProfitForLevel(level);
    // Merchandise sells at its own price whatever the video.
    if (growth > 0.0f) MerchandiseEarnings += MerchandiseProfitPerItem * growth;
    ShowStream(Merchandise, Format("Items Sold: {0}", {MerchandiseItemsSold}),
               Format("Profit/Item: Ð {0:F2}", {MerchandiseProfitPerItem}), level, MerchandiseEarnings);
}

// Can be called again whenever the subscriber count changes; the views follow the count both ways,
// while the sponsorship unlock below is announced once per set flag. With no StatsManager the
// count is 0, so streams with a positive threshold show as locked.
void Monetization::UpdateLockedPanels() {
    const int32_t subs = StatsManager::Instance ? StatsManager::Instance->TotalSubs : 0;
    // A stream without a threshold is skipped and its views stay as they are.
    const int streams = std::min<int>(StreamCount, static_cast<int>(unlockSubs.size()));
    for (int i = 0; i < streams; ++i) {
        const int32_t threshold = unlockSubs[i];
        const bool unlocked = subs >= threshold;

        vidnookui::SetText(At(lockedProgressTexts, i), Format("{0} / {1}", {subs, threshold}));
        // A threshold of 0 or less is reached by any channel.
        const float fill =
            threshold > 0 ? engine::Clamp01(static_cast<float>(subs) / static_cast<float>(threshold)) : 1.0f;
        vidnookui::SetFill(At(lockedProgressBars, i), fill);

        engine::SceneObject* lockedView = At(lockedPanels, i);
        engine::SceneObject* unlockedView = At(unlockedPanels, i);
        // Switched only as a pair, so a stream with one view missing is not left with nothing to
        // show.
        if (lockedView && unlockedView) {
            lockedView->SetActive(!unlocked);
            unlockedView->SetActive(unlocked);
        }
        vidnookui::Show(At(levelTexts, i), unlocked);
        vidnookui::Show(At(infoButtons, i), unlocked && !InfoPanelOpen(i));
        vidnookui::Show(At(closeInfoButtons, i), unlocked && InfoPanelOpen(i));
        vidnookui::Show(At(statTexts, 2 * i), unlocked);
        vidnookui::Show(At(statTexts, 2 * i + 1), unlocked);

        // This mark also keeps TakeGrowth from treating the stream as never counted. With 300
        // clicks at the unlock and 340 later, 40 clicks earn 40 * 0.10 = 4.00 at a multiplier of
        // 1, not 34.00.
        if (i == Affiliate && unlocked && lastTotals[Affiliate] < 0) {
            // Clicks made before the stream was first counted never earn.
            lastTotals[Affiliate] = TotalAffiliateClicks;
        }
        if (i == Sponsorship) {
            vidnookui::Show(sponsorshipMessagePanel.Get(), unlocked);
            vidnookui::Show(sponsorshipProgressText.Get(), unlocked);
            // The flag is still unset during the unlocking pass, so posts counted before the
            // unlock do not go towards the first deal.
            if (unlocked && !sponsorshipsUnlocked) SetPostsThisDeal(0);
        }
    }

    const engine::SceneObject* sponsorshipView = At(unlockedPanels, Sponsorship);
    if (sponsorshipView && sponsorshipView->ActiveSelf() && !sponsorshipsUnlocked) {
        // Set before the event is raised, so a listener that calls back into this method does not
        // announce the unlock again. The setting is saved first too, so it is already stored when
        // listeners run.
        sponsorshipsUnlocked = true;
        sponsorshipsJustUnlocked = true;
        engine::SettingsStore::SetInt(UnlockedSponsorshipsKey, 1);
        engine::SettingsStore::Save();
        OnSponsorshipsUnlocked.Raise();
    }
}
