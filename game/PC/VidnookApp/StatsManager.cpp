/*
 * Holds the lifetime totals and writes them to four labels each time UpdateUI runs, taking
 * earnings from the IStreamEarnings object in the world when it reports more than zero. The
 * delayed first display and AddVideoStats both end in UpdateUI.
 */
#include "game/PC/VidnookApp/StatsManager.h"

#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "engine/util/MathUtil.h"
#include "game/PC/VidnookApp/IStreamEarnings.h"
#include "game/PC/VidnookApp/VidnookUi.h"

engine::Handle<StatsManager> StatsManager::Instance;

void StatsManager::OnCreate() {
    if (Instance && !Instance.Is(this)) {
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    Instance = this;
    monetization = Owner().GetWorld().FindFirst<IStreamEarnings>();
}

void StatsManager::OnStart() {
    StartRoutine(InitializeUIAfterMonetization());
}

void StatsManager::OnDestroy() {
    // A duplicate being destroyed must not clear the handle of the instance that stays.
    if (Instance.Is(this)) Instance.Reset();
}

engine::Routine StatsManager::InitializeUIAfterMonetization() {
    co_await engine::WaitFrame{};
    UpdateUI();
}

void StatsManager::UpdateUI() {
    // Looked up again because nothing may have been found at creation.
    if (!monetization) monetization = Owner().GetWorld().FindFirst<IStreamEarnings>();
    if (monetization) {
        // Until the streams' counters are restored their sum is 0, and the restored total must stand.
        const float total = monetization->GetTotalEarnings();
        // With 250 loaded and a stream sum of 0, the label shows 250 DC; a sum of 300 replaces it.
        if (total > 0.0f) TotalEarnings = total;
    }
    vidnookui::SetText(lifetimeViewsText.Get(), engine::Format("{0}", {TotalViews}));
    vidnookui::SetText(lifetimeSubsText.Get(), engine::Format("{0}", {TotalSubs}));
    vidnookui::SetText(lifetimeEarningsText.Get(), engine::Format("{0:F0} DC", {TotalEarnings}));
    vidnookui::SetText(lifetimeVideosText.Get(), engine::Format("{0}", {TotalVideos}));
    if (monetization) monetization->UpdateLockedPanels();
}

void StatsManager::AddVideoStats(int32_t subsGained, int32_t viewsGained, float /*earningsGained*/) {
    // Saturating, so a total at the int32 limit stays there instead of wrapping to a negative
    // number.
    TotalSubs = engine::SaturatingAdd(TotalSubs, subsGained);
    TotalViews = engine::SaturatingAdd(TotalViews, viewsGained);
    TotalVideos = engine::SaturatingAdd(TotalVideos, 1);
    UpdateUI();
}
