/*
 * Drives one video session from start to credit on the engine's routines. A start copies the
 * video's settings and the stream unlocks, then launches three routines: PlayVideo counts the
 * time, the simulation feeds viewer counts to UpdateLiveStats, and the third runs the chat. The
 * live counters build up in the controller and reach Monetization and StatsManager only in
 * FinalizeStats, which both PlayVideo and EndVideoEarly call once the simulation is stopped. Close
 * and Exit end a running session without that credit. A hidden panel keeps playing and counting;
 * panelVisible only skips display work.
 */
#include "game/PC/VidnookApp/PostPanelController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/util/MathUtil.h"
#include "engine/util/Random.h"
#include "game/Data/GameManager.h"
#include "game/PC/VidnookApp/LiveViewSimulator.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "game/PC/VidnookApp/VideoConfigs.h"

namespace {

// Used as an index into Monetization's unlockedPanels, so SponsorshipDealsOpen checks the size
// first.
constexpr int SponsorshipStream = static_cast<int>(MonetizationType::Sponsorships);

// Counters of a long, busy video must stop at the top of the range rather than wrap.
void AddClamped(int32_t& counter, int64_t amount) {
    counter = engine::SaturatingAdd(counter, amount);
}

void SetLabel(const engine::Handle<engine::Label>& label, std::string text) {
    if (engine::Label* l = label.Get()) l->text = std::move(text);
}

void SetProgress(const engine::Handle<engine::Slider>& bar, float value) {
    if (engine::Slider* s = bar.Get()) s->SetValue(value);
}

// One axis of the bounce: a step past an edge puts the box against it, heading back inside.
void MoveAndReflect(float& position, float& velocity, float dt, float low, float high, float halfSize) {
    position += velocity * dt;
    if (position - halfSize < low) {
        // The sign is set rather than flipped, so a box still past the edge on the next step
        // cannot turn back outward. With low 0, half size 20 and velocity -300, a step from 22 to
        // 17 ends at 20 with velocity +300.
        velocity = std::fabs(velocity);
        position = low + halfSize;
    } else if (position + halfSize > high) {
        velocity = -std::fabs(velocity);
        position = high - halfSize;
    }
}

void ShowLabel(const engine::Handle<engine::Label>& label, bool shown) {
    if (engine::Label* l = label.Get()) l->Owner().SetActive(shown);
}

} // namespace

void PostPanelController::Show(const VideoConfig& config) {
    StartVideoSession(config, true);
}

void PostPanelController::StartVideoSession(const VideoConfig& config, bool persistStart) {
    // The post buttons allow one video at a time, but a video resumed at load without its button can
    // meet a fresh post: two running sessions would both credit the channel.
    StopSession();

    // Set before the routines start, because PlayVideo's first step already draws the bar and the
    // time if the panel is visible.
    panelVisible = true;
    if (engine::SceneObject* root = panelRoot.Get()) root->SetActive(true);
    SetCanvasGroup(true);

    if (engine::Button* back = backButton.Get()) {
        // Without this each new session would add another listener, and one press would run Back
        // twice: the first call hides the playing panel and raises onBack, the second finds it
        // hidden and raises onPanelClosed.
        back->onClick.RemoveAllListeners();
        back->onClick.AddListener(this, [this] { Back(); });
    }

    // The length must be in place before PersistVideoSessionStart, which finds the config index by
    // it.
    videoDuration = config.videoDuration;
    growthFactor = config.growthFactor;
    viralityChance = config.viralityChance;
    randomRange = config.randomRange;
    subRate = config.subRate;
    videoCompleted = false;

    ResetUI();
    elapsedTime = 0.0f;
    isPlaying = true;

    if (Monetization* m = monetization.Get()) m->SetCurrentVideoEarningMultiplier(config.earningMultiplier);
    InitBounceBox();

    // The unlocks are fixed here for the whole session: a stream the channel unlocks while the
    // video runs stays at zero until the next one.
    adRevenueUnlockedAtStart = IsMonetizationUnlocked(static_cast<int>(MonetizationType::AdRevenue));
    affiliateLinksUnlockedAtStart =
        IsMonetizationUnlocked(static_cast<int>(MonetizationType::AffiliateLinks));
    merchandiseUnlockedAtStart = IsMonetizationUnlocked(static_cast<int>(MonetizationType::Merchandise));

    // A resumed video passes false: a fresh record would move the start to now and zero the stored
    // progress, which ResumeSession still reads after this call returns.
    if (persistStart) PersistVideoSessionStart();

    StartRoutine(PlayVideo());

    // A scene without channel statistics still plays its video, as for a channel with no subscribers.
    const StatsManager* stats = StatsManager::Instance.Get();
    const LiveViewSimulator simulator(stats ? stats->TotalSubs : 0, videoDuration, growthFactor,
                                      viralityChance, randomRange);
    // The callback tests a handle instead of capturing this, so a report arriving after the
    // controller is gone is dropped.
    engine::Handle<PostPanelController> self = this;
    simulationRoutine = StartRoutine(simulator.Simulate([self](int32_t viewers) {
        if (!self) return;
        self->lastViewCount = viewers;
        self->UpdateLiveStats(viewers);
    }));

    chatRoutine = StartRoutine(SpawnChat());
}

// Stops PlayVideo too, so no later step can finalize the session a second time. Nothing is
// credited here and isPlaying is left to the caller.
void PostPanelController::StopSession() {
    StopAllRoutines();
    simulationRoutine.Reset();
    chatRoutine.Reset();
}

void PostPanelController::ResetUI() {
    SetProgress(videoProgressBar, 0.0f);
    SetLabel(liveCountText, "0");
    SetLabel(viewsText, "Views: 0");
    SetLabel(subsText, "Subscribers: 0");
    SetLabel(remainingTimeText, "");
    if (engine::RectTransform* content = chatContent.Get()) {
        // The loop walks its own list of the children, so destroying messages cannot disturb it.
        const std::vector<engine::SceneObject*> messages = content->Owner().Children();
        for (engine::SceneObject* message : messages)
            Owner().GetWorld().Destroy(message);
    }
    chatLinesPosted = 0;
    displayedViews = 0;
    displayedSubs = 0;
    prevLiveViewers = 0;
    liveAffiliateClicks = 0;
    liveAdsWatched = 0;
    liveMerchItemsSold = 0;
    SetMonetizationUIActive(false, false, false);
}

// Views grow only by rises in the live count, while a fall just lowers the base for the next rise.
// Reports of 10, 15, 12 and 14 add 10, 5, 0 and 2, giving 17 views. Repeating the last report adds
// nothing and only refreshes the labels.
void PostPanelController::UpdateLiveStats(int32_t viewers) {
    if (viewers > prevLiveViewers) {
        // Widened before subtracting, so no pair of reported counts can overflow the difference.
        const int64_t rise = static_cast<int64_t>(viewers) - prevLiveViewers;
        const float d = static_cast<float>(rise);
        AddClamped(displayedViews, rise);
        if (affiliateLinksUnlockedAtStart) {
            // The rate follows this session's own clicks, not the channel's total.
            const float ctr =
                Monetization::GetAffiliateLinksCTR(Monetization::GetAffiliateLinksLevel(liveAffiliateClicks));
            AddClamped(liveAffiliateClicks, engine::RoundToInt(ctr * d));
        }
        if (adRevenueUnlockedAtStart)
            AddClamped(liveAdsWatched, engine::RoundToInt(engine::Random::Range(0.3f, 0.4f) * d));
        // Each rise is rounded by itself, so small ones sell nothing: at no more than 0.008 items
        // a view, a rise of 62 gives at most 0.496, which rounds to 0.
        if (merchandiseUnlockedAtStart)
            AddClamped(liveMerchItemsSold, engine::RoundToInt(engine::Random::Range(0.002f, 0.008f) * d));
    }
    prevLiveViewers = viewers;
    // Taken from the total views rather than this rise, so fractions are not lost between reports:
    // at a rate of 0.1, 57 views give 5 subscribers and 60 give 6. The max keeps the shown figure
    // from falling.
    displayedSubs = std::max(displayedSubs, engine::FloorToInt(subRate * static_cast<float>(displayedViews)));

    if (panelVisible) {
        SetLabel(liveCountText, engine::Format("{0}", {viewers}));
        SetLabel(viewsText, engine::Format("Views: {0}", {displayedViews}));
        SetLabel(subsText, engine::Format("Subscribers: {0}", {displayedSubs}));
    }

    if (Monetization* m = monetization.Get()) {
        m->UpdateAffiliateLinksEarnings();
        SetMonetizationUIActive(affiliateLinksUnlockedAtStart, adRevenueUnlockedAtStart,
                                merchandiseUnlockedAtStart);
        if (affiliateLinksUnlockedAtStart)
            SetLabel(affiliateLiveClicksText, engine::Format("Link Clicks: {0}", {liveAffiliateClicks}));
        if (adRevenueUnlockedAtStart)
            SetLabel(adsWatchedText, engine::Format("Ads Watched: {0}", {liveAdsWatched}));
        if (merchandiseUnlockedAtStart)
            SetLabel(merchItemsSoldText, engine::Format("Items Sold: {0}", {liveMerchItemsSold}));
    }
}

std::string PostPanelController::FormatRemaining(float secondsLeft) {
    // Whole minutes, so the hour-long video starts at 60:00 rather than 00:00.
    const int r = engine::CeilToInt(std::max(0.0f, secondsLeft));
    return engine::Format("{0:D2}:{1:D2}", {r / 60, r % 60});
}

void PostPanelController::ShowRemaining(float secondsLeft) {
    SetLabel(remainingTimeText, FormatRemaining(secondsLeft));
}

engine::Routine PostPanelController::PlayVideo() {
    // The first step runs inside the session start, before any time has passed.
    for (bool first = true;; first = false) {
        // The frame's delta covers time before the video started, so the first step must not count
        // it.
        const float dt = first ? 0.0f : engine::Time::Delta();
        elapsedTime += dt;
        if (elapsedTime >= videoDuration) break;
        if (panelVisible) {
            SetProgress(videoProgressBar, engine::Clamp01(elapsedTime / videoDuration));
            ShowRemaining(videoDuration - elapsedTime);
            UpdateBounceBox(dt);
        }
        co_await engine::WaitFrame{};
    }

    // Only the other two routines are stopped by handle; StopSession would also stop this one,
    // which still has to credit the video.
    StopRoutine(simulationRoutine);
    StopRoutine(chatRoutine);
    if (panelVisible) SetLabel(remainingTimeText, "00:00");
    UpdateLiveStats(lastViewCount);
    // Cleared before the credit, so listeners of onVideoCompleted already find no video running.
    isPlaying = false;
    FinalizeStats();
}

// The order matters: stream counts go in before the earnings are computed from them, and the
// channel's new subscribers before the locked panels are updated.
void PostPanelController::FinalizeStats() {
    Monetization* m = monetization.Get();
    StatsManager* stats = StatsManager::Instance.Get();
    if (m) {
        AddClamped(m->TotalAffiliateClicks, liveAffiliateClicks);
        AddClamped(m->AdsWatched, liveAdsWatched);
        AddClamped(m->MerchandiseItemsSold, liveMerchItemsSold);
        m->UpdateAffiliateLinksEarnings();
        m->UpdateAdRevenueEarnings();
        m->UpdateMerchandiseEarnings();
        if (stats) {
            stats->TotalEarnings = m->GetTotalEarnings();
            stats->UpdateUI();
        }
    }
    // Adds the views, the subscribers and one video, then lets the streams unlock.
    if (stats) stats->AddVideoStats(displayedSubs, displayedViews, 0.0f);
    if (m) {
        m->UpdateLockedPanels();
        if (SponsorshipDealsOpen(*m)) {
            // The video that unlocks sponsorships only uses up the flag; counting toward a deal
            // begins with the next one.
            if (m->SponsorshipsJustUnlocked()) {
                m->ConsumeSponsorshipsJustUnlockedFlag();
            } else {
                m->IncrementPostCount();
                m->UpdateSponsorshipsEarnings();
            }
        }
    }
    // This save carries the new totals; the post button starts its cooldown only afterwards.
    ClearPersistedVideoSession();
    onVideoCompleted.Raise();
    videoCompleted = true;
}

// Shows the running video again without restarting it. The bar and time catch up on PlayVideo's
// next step, the counts at the next viewer report.
void PostPanelController::Reopen() {
    if (!isPlaying) return;
    panelVisible = true;
    if (engine::SceneObject* root = panelRoot.Get()) root->SetActive(true);
    SetCanvasGroup(true);
}

// A finished video on show is closed, a playing one is hidden and runs on until Reopen shows it,
// and in any other state the panel just reports itself closed.
void PostPanelController::Back() {
    if (videoCompleted && !isPlaying && panelVisible) {
        Close();
        return;
    }
    const bool sendToBackground = isPlaying && panelVisible;
    panelVisible = false;
    SetCanvasGroup(false);
    if (sendToBackground) {
        onBack.Raise();
    } else {
        onPanelClosed.Raise();
    }
}

// A video still running is given up: FinalizeStats does not run, so its views are lost, and
// clearing the record keeps the next load from completing or resuming it.
void PostPanelController::Close() {
    StopSession();
    const bool wasPlaying = isPlaying;
    isPlaying = false;
    ClearPersistedVideoSession();
    if (wasPlaying) {
        if (GameManager* gm = GameManager::Instance.Get()) gm->SaveEverything();
    }
    panelVisible = false;
    SetCanvasGroup(false);
    onPanelClosed.Raise();
}

// Ends the session as Close does, but also deactivates the root, which StartVideoSession and
// Reopen activate again.
void PostPanelController::Exit() {
    StopSession();
    isPlaying = false;
    ClearPersistedVideoSession();
    panelVisible = false;
    SetCanvasGroup(false);
    if (engine::SceneObject* root = panelRoot.Get()) root->SetActive(false);
    onPanelClosed.Raise();
}

// Credits what has been counted so far, with no estimate for the time skipped, and then follows
// the same closing steps as PlayVideo.
void PostPanelController::EndVideoEarly() {
    if (!isPlaying) return;
    StopSession();
    elapsedTime = videoDuration;
    SetProgress(videoProgressBar, 1.0f);
    SetLabel(remainingTimeText, "00:00");
    UpdateLiveStats(lastViewCount);
    isPlaying = false;
    FinalizeStats();
}

void PostPanelController::SetCanvasGroup(bool visible) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    // Alpha alone would leave an invisible panel still catching clicks, so all three settings
    // change together.
    group->alpha = visible ? 1.0f : 0.0f;
    group->interactable = visible;
    group->blocksRaycasts = visible;
}

void PostPanelController::SetMonetizationUIActive(bool affiliate, bool ads, bool merch) {
    ShowLabel(affiliateLiveClicksText, affiliate);
    ShowLabel(adsWatchedText, ads);
    ShowLabel(merchItemsSoldText, merch);
}

bool PostPanelController::SponsorshipDealsOpen(const Monetization& m) {
    return static_cast<int>(m.unlockedPanels.size()) > SponsorshipStream &&
           m.unlockedPanels[SponsorshipStream] && m.unlockedPanels[SponsorshipStream]->ActiveSelf();
}

bool PostPanelController::IsMonetizationUnlocked(int stream) const {
    const Monetization* m = monetization.Get();
    const StatsManager* stats = StatsManager::Instance.Get();
    // Without the monetization, the statistics or a threshold for the stream, it counts as locked.
    // Reaching the threshold exactly unlocks it.
    if (!m || !stats || stream < 0 || stream >= static_cast<int>(m->unlockSubs.size())) return false;
    return stats->TotalSubs >= m->unlockSubs[static_cast<size_t>(stream)];
}

// Rows are told apart by length alone and the first match wins, so two rows of equal length would
// both be stored, and later restored, as the first.
int PostPanelController::GetCurrentConfigIndex() const {
    for (int i = 0; i < VideoConfigs::Count; ++i) {
        if (engine::Approximately(VideoConfigs::configs[static_cast<size_t>(i)].videoDuration, videoDuration))
            return i;
    }
    return 0;
}

void PostPanelController::InitBounceBox() {
    engine::Image* screen = videoScreen.Get();
    engine::RectTransform* box = bounceBox.Get();
    if (!screen || !box) return;
    const engine::RectTransform* screenRect = screen->Transform();
    if (!screenRect) return;
    // The box must be a child of the screen, as its position is drawn and bounced within the
    // screen's own rectangle.
    if (box->Owner().Parent() != &screen->Owner()) box->Owner().SetParent(&screen->Owner());
    const engine::Vec2 size = box->Size();
    if (size.x == 0.0f && size.y == 0.0f) box->sizeDelta = {DefaultBounceSize, DefaultBounceSize};

    // A screen narrower than twice the inset gives a reversed range; the draw keeps inside it either way.
    const engine::UiRect r = screenRect->Rect();
    // With edges at -400 and 400, the inset of 50 draws x between -350 and 350.
    const float x = engine::Random::Range(r.xMin + BounceInset, r.XMax() - BounceInset);
    const float y = engine::Random::Range(r.yMin + BounceInset, r.YMax() - BounceInset);
    box->anchoredPosition = {x, y};

    const engine::Vec2 v = engine::Random::InsideUnitCircle();
    const float length = v.Magnitude();
    // Dividing by the length makes the speed the same in whatever direction is drawn. A point too
    // near the centre to divide by falls back to the diagonal, whose length is also 1.
    const engine::Vec2 direction = length > 0.00001f ? v / length : engine::Vec2{0.70710677f, 0.70710677f};
    bounceVelocity = direction * bounceSpeed;
}

void PostPanelController::UpdateBounceBox(float dt) {
    engine::Image* screen = videoScreen.Get();
    engine::RectTransform* box = bounceBox.Get();
    if (!screen || !box || !screen->Transform()) return;
    // Read anew at each step, so the box keeps to the edges of a screen that has been resized.
    const engine::UiRect r = screen->Transform()->Rect();
    const engine::Vec2 half = box->Size() * 0.5f;
    engine::Vec2 p = box->anchoredPosition;

    // The axes bounce separately, so a hit in a corner turns both.
    MoveAndReflect(p.x, bounceVelocity.x, dt, r.xMin, r.XMax(), half.x);
    MoveAndReflect(p.y, bounceVelocity.y, dt, r.yMin, r.YMax(), half.y);
    box->anchoredPosition = p;
}
