#pragma once
// The channel's lifetime totals and the statistics page's labels. One instance; a second removes its own
// object. Writers of the totals call UpdateUI afterwards, which also re-evaluates the stream unlocks.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Label.h"

class IStreamEarnings;

class StatsManager : public engine::Component {
public:
    static engine::Handle<StatsManager> Instance;

    int32_t TotalSubs = 0;
    int32_t TotalViews = 0;
    int32_t TotalVideos = 0;
    float TotalEarnings = 0.0f; // "DC"

    engine::Handle<engine::Label> lifetimeViewsText;
    engine::Handle<engine::Label> lifetimeSubsText;
    engine::Handle<engine::Label> lifetimeEarningsText;
    engine::Handle<engine::Label> lifetimeVideosText;

    void UpdateUI();
    // Available to scene bindings; the earnings argument is not used, earnings come from the streams.
    void AddVideoStats(int32_t subsGained, int32_t viewsGained, float earningsGained);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    // Waits a frame so the first display comes after the monetization page's own start.
    engine::Routine InitializeUIAfterMonetization();

    engine::Handle<IStreamEarnings> monetization;
};
