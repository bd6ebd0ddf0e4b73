// Frame cost of a full interface screen (200 elements, 60 of them labels) on the software renderer at
// 1280x720, beside SDL alone clearing and presenting the same frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Backend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "scenes/art/ArtLibrary.h"

namespace {

// Builds a fixed grid of labels and images under one canvas, then times stepping and presenting it
// against clearing and presenting an empty frame. The timed loop makes no draw call of its own:
// the renderer is tied to the world when constructed, and the step drives it.
void BuildScreen(engine::World& world) {
    using namespace engine;
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    int labels = 0;
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = world.CreateObject("E" + std::to_string(i), canvas);
        auto* t = o->AddComponent<RectTransform>();
        // Twenty columns by ten rows: i = 45 is column 5, row 2, placed at x 535, y 260.
        t->Place({0, 0}, {60.0f + (i % 20) * 95.0f, 60.0f + (i / 20) * 100.0f}, {90, 90});
        // Three of every ten indices qualify, so the 60th label falls at i = 192 and the other 140
        // elements are images.
        if (i % 10 < 3 && labels < 60) {
            ++labels;
            auto* l = o->AddComponent<Label>();
            l->text = "Item " + std::to_string(i) + " \u00D0";
            l->fontSize = 22;
        } else {
            auto* img = o->AddComponent<Image>();
            img->sprite = scenes::ArtLibrary::Get(i % 2 ? "panel" : "gear");
            img->sliced = i % 2;
            img->color = {0.5f + (i % 5) * 0.1f, 0.6f, 0.8f, 1};
        }
    }
}

void BM_InterfaceFrame(benchmark::State& state) {
    engine::World world;
    auto backend = engine::backend::CreateOffscreenRenderer(1280, 720);
    engine::Renderer renderer(*backend, world);
    BuildScreen(world);
    // One untimed step keeps first-frame work out of the measurement.
    world.Step(1.0f / 60.0f);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
        backend->EndFrame();
    }
}
BENCHMARK(BM_InterfaceFrame)->Unit(benchmark::kMillisecond);

void BM_ClearAndPresentOnly(benchmark::State& state) {
    auto backend = engine::backend::CreateOffscreenRenderer(1280, 720);
    for (auto _ : state) {
        backend->BeginFrame({0.1f, 0.1f, 0.1f, 1});
        backend->EndFrame();
    }
}
BENCHMARK(BM_ClearAndPresentOnly)->Unit(benchmark::kMillisecond);

} // namespace
