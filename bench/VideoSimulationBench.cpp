// Cost of the live viewer simulation: one second's count, and a whole hour-long video run headless from
// its first report to its final one.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/util/Random.h"
#include "engine/util/SeededRandom.h"
#include "game/PC/VidnookApp/LiveViewSimulator.h"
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

} // namespace
