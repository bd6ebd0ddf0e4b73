#include "game/PC/VidnookApp/StatsManager.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/text/Format.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/VidnookUi.h"

engine::Handle<StatsManager> StatsManager::Instance;

namespace {

int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

} // namespace

void StatsManager::OnCreate() {
    if (Instance && !Instance.Is(this)) {
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    Instance = this;
    monetization = Owner().GetWorld().FindFirst<Monetization>();
}

void StatsManager::OnStart() {
    StartRoutine(InitializeUIAfterMonetization());
}

void StatsManager::OnDestroy() {
    if (Instance.Is(this)) Instance.Reset();
}

engine::Routine StatsManager::InitializeUIAfterMonetization() {
    co_await engine::WaitFrame{};
    UpdateUI();
}

void StatsManager::UpdateUI() {
    if (!monetization) monetization = Owner().GetWorld().FindFirst<Monetization>();
    if (monetization) {
        // Until the streams' counters are restored their sum is 0, and the restored total must stand.
        const float total = monetization->GetTotalEarnings();
        if (total > 0.0f) TotalEarnings = total;
    }
    vidnookui::SetText(lifetimeViewsText.Get(), engine::Format("{0}", {TotalViews}));
    vidnookui::SetText(lifetimeSubsText.Get(), engine::Format("{0}", {TotalSubs}));
    vidnookui::SetText(lifetimeEarningsText.Get(), engine::Format("{0:F0} DC", {TotalEarnings}));
    vidnookui::SetText(lifetimeVideosText.Get(), engine::Format("{0}", {TotalVideos}));
    if (monetization) monetization->UpdateLockedPanels();
}

void StatsManager::AddVideoStats(int32_t subsGained, int32_t viewsGained, float /*earningsGained*/) {
    TotalSubs = SaturatingAdd(TotalSubs, subsGained);
    TotalViews = SaturatingAdd(TotalViews, viewsGained);
    TotalVideos = SaturatingAdd(TotalVideos, 1);
    UpdateUI();
}
