// The post panel's mirror of its running video in the save record: written at the video's start, on pause
// and on quit, and cleared when the video ends or is closed. At the next load a video whose length has run
// out by the clock is completed offline with estimated figures; one still running resumes where the clock
// says it should be. Everything in the record comes from a file, so every figure rebuilt from it saturates.
#include "game/PC/VidnookApp/PostPanelController.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/util/MathUtil.h"
#include "game/Data/GameManager.h"
#include "game/Data/SaveSystem.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/PostButton.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "game/PC/VidnookApp/VideoConfigs.h"

namespace {

SaveData* CurrentSave(GameManager*& gm) {
    gm = GameManager::Instance.Get();
    return gm ? gm->GetCurrentSave() : nullptr;
}

void SetText(const engine::Handle<engine::Label>& label, std::string text) {
    if (engine::Label* l = label.Get()) l->text = std::move(text);
}

// A stored count scaled from the views shown when it was stored to the views credited now; without a
// stored count the stream's share of the views stands in.
int32_t ScaledCount(int32_t stored, int32_t storedViews, int32_t views, float share) {
    const float v = static_cast<float>(views);
    if (stored > 0 && storedViews > 0)
        return engine::RoundToInt(v / static_cast<float>(storedViews) * static_cast<float>(stored));
    return engine::RoundToInt(share * v);
}

float AffiliateShare(const Monetization* m) {
    const int32_t clicks = m ? m->TotalAffiliateClicks : 0;
    return Monetization::GetAffiliateLinksCTR(Monetization::GetAffiliateLinksLevel(clicks)) * 0.6f;
}

} // namespace

float PostPanelController::EstimateAverageViewRate(const VideoConfig& config, int32_t totalSubs) {
    // In float, so a total at the top of the int range cannot overflow on the + 1.
    const float subsPlusOne = static_cast<float>(totalSubs) + 1.0f;
    return std::log10(std::max(subsPlusOne, 10.0f)) * 25.0f * engine::Clamp(config.growthFactor, 0.6f, 1.4f) *
           (1.0f + 2.0f * 0.35f * config.viralityChance) * 0.5f / std::max(config.videoDuration, 1.0f);
}

void PostPanelController::PersistVideoSessionStart() {
    GameManager* gm = nullptr;
    SaveData* save = CurrentSave(gm);
    if (!save) return;
    VideoSessionData& s = save->VideoSession;
    const StatsManager* stats = StatsManager::Instance.Get();
    s.IsActive = true;
    s.ConfigIndex = GetCurrentConfigIndex();
    s.StartTimeUtcTicks = engine::Clock::UtcNow().Ticks();
    s.StartingTotalSubs = stats ? stats->TotalSubs : 0;
    s.ElapsedTime = 0.0f;
    s.DisplayedViews = s.DisplayedSubs = 0;
    s.LiveAffiliateClicks = s.LiveAdsWatched = s.LiveMerchItemsSold = 0;
    s.PrevLiveViewers = s.LastViewCount = 0;
    gm->SaveEverything();
}

void PostPanelController::WriteProgressTo(VideoSessionData& s) const {
    s.ElapsedTime = elapsedTime;
    s.DisplayedViews = displayedViews;
    s.DisplayedSubs = displayedSubs;
    s.LiveAffiliateClicks = liveAffiliateClicks;
    s.LiveAdsWatched = liveAdsWatched;
    s.LiveMerchItemsSold = liveMerchItemsSold;
    s.PrevLiveViewers = prevLiveViewers;
    s.LastViewCount = lastViewCount;
}

void PostPanelController::PersistOngoingProgress() {
    GameManager* gm = nullptr;
    SaveData* save = CurrentSave(gm);
    if (!save || !save->VideoSession.IsActive) return;
    WriteProgressTo(save->VideoSession);
    gm->SaveEverything();
}

void PostPanelController::ClearPersistedVideoSession() {
    GameManager* gm = nullptr;
    SaveData* save = CurrentSave(gm);
    if (!save) return;
    save->VideoSession.IsActive = false;
    gm->SaveEverything();
}

void PostPanelController::RestoreOfflineSessionIfAny() {
    GameManager* gm = nullptr;
    SaveData* save = CurrentSave(gm);
    if (!save) return;
    VideoSessionData& s = save->VideoSession;
    if (!s.IsActive || s.ConfigIndex < 0 || s.ConfigIndex >= VideoConfigs::Count) return;

    const VideoConfig& row = VideoConfigs::configs[static_cast<size_t>(s.ConfigIndex)];
    const double duration = row.videoDuration;
    // Both ends lie within the representable range, so the difference cannot overflow; a clock set back
    // before the start gives a negative span.
    const double e = engine::DateTime::TotalSecondsBetween(
        engine::DateTime(s.StartTimeUtcTicks, engine::DateTimeKind::Utc), engine::Clock::UtcNow());
    if (e >= duration) {
        CompleteOfflineSession(row, s);
        s.IsActive = false;
        if (PostButton* button = PostButton::FindByConfigIndex(s.ConfigIndex)) {
            // The cooldown runs from the moment the video's length ran out; a negative length is none.
            const double length = std::max(0.0f, button->cooldownTime);
            button->SetCooldownRemainingSeconds(static_cast<float>(std::max(0.0, length - (e - duration))));
        }
    } else {
        ResumeSession(row, s, e);
    }
    gm->SaveEverything();
}

void PostPanelController::ResumeSession(const VideoConfig& row, VideoSessionData& s,
                                        double secondsSinceStart) {
    PostButton::MarkResumed(s.ConfigIndex);
    StartVideoSession(row, false);

    const float duration = row.videoDuration;
    const float l = static_cast<float>(std::clamp(secondsSinceStart, 0.0, static_cast<double>(duration)));
    int32_t views = 0;
    if (s.ElapsedTime > 0.01f && s.DisplayedViews >= 1) {
        const float extrapolated = l / s.ElapsedTime * static_cast<float>(s.DisplayedViews);
        views = std::max(s.DisplayedViews, engine::RoundToInt(extrapolated));
    } else {
        views = engine::RoundToInt(l * EstimateAverageViewRate(row, s.StartingTotalSubs));
    }

    displayedViews = views;
    displayedSubs = engine::FloorToInt(subRate * static_cast<float>(views));
    elapsedTime = l;
    const int32_t live = views < 1 ? 0 : std::max(1, views / engine::CeilToInt(l + 1.0f));
    lastViewCount = prevLiveViewers = live;
    const Monetization* m = monetization.Get();
    const float v = static_cast<float>(views);
    if (affiliateLinksUnlockedAtStart) liveAffiliateClicks = engine::RoundToInt(AffiliateShare(m) * v);
    if (adRevenueUnlockedAtStart) liveAdsWatched = engine::RoundToInt(v * 0.35f);
    if (merchandiseUnlockedAtStart) liveMerchItemsSold = engine::RoundToInt(v * 0.005f);

    if (engine::Slider* bar = videoProgressBar.Get()) bar->SetValue(engine::Clamp01(l / duration));
    ShowRemaining(duration - l);
    SetText(viewsText, engine::Format("Views: {0}", {displayedViews}));
    SetText(subsText, engine::Format("Subscribers: {0}", {displayedSubs}));
    SetText(liveCountText, engine::Format("{0}", {live}));
    if (affiliateLinksUnlockedAtStart)
        SetText(affiliateLiveClicksText, engine::Format("Link Clicks: {0}", {liveAffiliateClicks}));
    if (adRevenueUnlockedAtStart)
        SetText(adsWatchedText, engine::Format("Ads Watched: {0}", {liveAdsWatched}));
    if (merchandiseUnlockedAtStart)
        SetText(merchItemsSoldText, engine::Format("Items Sold: {0}", {liveMerchItemsSold}));

    // The start, its index and its subscribers stay, so a later restore still measures from the start.
    WriteProgressTo(s);
}

void PostPanelController::CompleteOfflineSession(const VideoConfig& row, const VideoSessionData& s) {
    const float duration = row.videoDuration;
    int32_t views = 0;
    if (s.DisplayedViews >= 1 && s.ElapsedTime > 0.5f) {
        const float extrapolated = duration / s.ElapsedTime * static_cast<float>(s.DisplayedViews);
        views = std::max(s.DisplayedViews, engine::RoundToInt(extrapolated));
    } else {
        views = engine::RoundToInt(duration * EstimateAverageViewRate(row, s.StartingTotalSubs));
    }
    // Neither branch can go below 0, but a credit must never take from the channel.
    views = std::max(0, views);
    const int32_t subs = std::max(0, engine::FloorToInt(row.subRate * static_cast<float>(views)));

    Monetization* m = monetization.Get();
    if (m) {
        // Unlocked by the channel as it stands now, before this video's subscribers are added.
        const bool affiliate = IsMonetizationUnlocked(static_cast<int>(MonetizationType::AffiliateLinks));
        const bool ads = IsMonetizationUnlocked(static_cast<int>(MonetizationType::AdRevenue));
        const bool merch = IsMonetizationUnlocked(static_cast<int>(MonetizationType::Merchandise));
        const int32_t clicks =
            affiliate ? ScaledCount(s.LiveAffiliateClicks, s.DisplayedViews, views, AffiliateShare(m)) : 0;
        const int32_t adsWatched = ads ? ScaledCount(s.LiveAdsWatched, s.DisplayedViews, views, 0.35f) : 0;
        const int32_t items = merch ? ScaledCount(s.LiveMerchItemsSold, s.DisplayedViews, views, 0.005f) : 0;
        m->TotalAffiliateClicks = engine::SaturatingAdd(m->TotalAffiliateClicks, std::max(0, clicks));
        m->AdsWatched = engine::SaturatingAdd(m->AdsWatched, std::max(0, adsWatched));
        m->MerchandiseItemsSold = engine::SaturatingAdd(m->MerchandiseItemsSold, std::max(0, items));
        m->UpdateAllEarnings();
    }
    if (StatsManager* stats = StatsManager::Instance.Get()) stats->AddVideoStats(subs, views, 0.0f);
    if (m && SponsorshipDealsOpen(*m)) {
        m->IncrementPostCount();
        m->UpdateSponsorshipsEarnings();
    }
}

void PostPanelController::OnPause(bool paused) {
    if (paused && isPlaying) PersistOngoingProgress();
}

void PostPanelController::OnQuit() {
    if (!isPlaying) return;
    // The game manager's own quit save has already gone out; this one carries the video's progress and
    // must reach the disk before the process ends.
    PersistOngoingProgress();
    SaveSystem::Flush(std::chrono::seconds(2));
}
