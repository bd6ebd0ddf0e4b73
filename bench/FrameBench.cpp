// The cost of one frame of a scene of idle components: the floor every later frame is compared with.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"

namespace {

class Idle : public engine::Component {
public:
    void OnFrame() override { benchmark::DoNotOptimize(this); }
};

void BM_FrameOfIdleComponents(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < state.range(0); ++i)
        world.CreateObject("idle")->AddComponent<Idle>();
    world.Step(1.0f / 60);
    for (auto _ : state)
        world.Step(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfIdleComponents)->Arg(1000);

} // namespace
