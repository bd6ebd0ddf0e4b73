// Cost of the live viewer simulation: one second's count, and a whole hour-long video run headless from
// its first report to its final one; beside them, the estimate that completes an hour-long video that ran
// while the game was closed.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/util/Random.h"
#include "engine/util/SeededRandom.h"
#include "game/Data/SaveData.h"
#include "game/PC/VidnookApp/LiveViewSimulator.h"
#include "game/PC/VidnookApp/Monetization.h"
#include "game/PC/VidnookApp/PostPanelController.h"
#include "game/PC/VidnookApp/StatsManager.h"
#include "game/PC/VidnookApp/VideoConfigs.h"

namespace {

class Host : public engine::Component {};

LiveViewSimulator MakeHourVideo() {
    const VideoConfig& row = VideoConfigs::configs[7];
    return LiveViewSimulator(250000, row.videoDuration, row.growthFactor, row.viralityChance,
                             row.randomRange);
}

void ViewerStep(benchmark::State& state) {
    engine::Random::SetSource(std::make_shared<engine::SeededRandom>(11));
    // A seed whose video has events, so the per-event width draws are part of the cost.
    LiveViewSimulator sim = MakeHourVideo();
    for (int seed = 12; sim.Events().empty(); ++seed) {
        engine::Random::SetSource(std::make_shared<engine::SeededRandom>(seed));
        sim = MakeHourVideo();
    }
    float elapsed = 0.0f;
    int32_t last = 0;
    for (auto _ : state) {
        last = sim.StepCount(elapsed, last);
        benchmark::DoNotOptimize(last);
        elapsed = elapsed >= 3599.0f ? 0.0f : elapsed + 1.0f;
    }
    state.counters["events"] = static_cast<double>(sim.Events().size());
    engine::Random::SetSource(nullptr);
}
BENCHMARK(ViewerStep);

void HourVideoHeadless(benchmark::State& state) {
    engine::Random::SetSource(std::make_shared<engine::SeededRandom>(5));
    engine::World world;
    Host* host = world.CreateObject("host")->AddComponent<Host>();
    for (auto _ : state) {
        int64_t sum = 0;
        LiveViewSimulator sim = MakeHourVideo();
        engine::RoutineHandle run = host->StartRoutine(sim.Simulate([&](int32_t n) { sum += n; }));
        while (run.IsRunning())
            world.Step(1.0f);
        benchmark::DoNotOptimize(sum);
    }
    engine::Random::SetSource(nullptr);
}
BENCHMARK(HourVideoHeadless)->Unit(benchmark::kMillisecond);

// The hour-long video completed at load from its stored progress, crediting views, subscribers and all
// four streams: an estimate, not a replay of its seconds.
void HourVideoOfflineCompletion(benchmark::State& state) {
    engine::World world;
    engine::SceneObject* root = world.CreateObject("channel");
    StatsManager* stats = world.CreateObject("stats", root)->AddComponent<StatsManager>();
    auto* monetization = world.CreateObject("monetization", root)->AddComponent<Monetization>();
    auto* panel = world.CreateObject("panel", root)->AddComponent<PostPanelController>();
    panel->monetization = monetization;
    world.Step(0.02f);
    VideoSessionData stored;
    stored.IsActive = true;
    stored.ConfigIndex = 7;
    stored.StartingTotalSubs = 250000;
    stored.ElapsedTime = 1200.0f;
    stored.DisplayedViews = 90000;
    stored.LiveAffiliateClicks = 1800;
    stored.LiveAdsWatched = 31000;
    stored.LiveMerchItemsSold = 450;
    for (auto _ : state) {
        stats->TotalSubs = 250000;
        stats->TotalViews = 0;
        panel->CompleteOfflineSession(VideoConfigs::configs[7], stored);
        benchmark::DoNotOptimize(stats->TotalViews);
    }
}
BENCHMARK(HourVideoOfflineCompletion);

} // namespace
