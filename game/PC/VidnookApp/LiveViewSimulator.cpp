#include "game/PC/VidnookApp/LiveViewSimulator.h"

#include <cmath>

#include "engine/util/MathUtil.h"
#include "engine/util/Perlin.h"
#include "engine/util/Random.h"

using engine::Random;

namespace {

// The larger of the two, with a NaN candidate losing to the bound.
float AtLeast(float bound, float candidate) {
    return candidate > bound ? candidate : bound;
}

} // namespace

LiveViewSimulator::LiveViewSimulator(int32_t subscribers, float duration, float growthFactor,
                                     float viralityChance, float randomRange_) {
    randomRange = AtLeast(0.0f, randomRange_);
    videoDuration = AtLeast(0.1f, duration);
    // A negative subscriber total has no square root; such a channel gets the smallest audience.
    baseAudience = AtLeast(5.0f, std::sqrt(static_cast<float>(subscribers)) * 50.0f * growthFactor);

    if (Random::Value() < viralityChance) {
        viralMultiplier = 1.0f + Random::Range(1.5f, 3.5f);
    } else {
        viralMultiplier = 1.0f;
    }
    noiseOffset = Random::Range(0.0f, 100.0f);
    pattern = SelectPattern(duration);
    GenerateEvents(viralityChance);

    // Short videos start from a higher share of their audience so the first seconds are not empty.
    floorFraction = 0.2f - 0.15f * engine::Clamp01(videoDuration / 600.0f);
}

ViewershipPattern LiveViewSimulator::SelectPattern(float duration) {
    auto chosen = static_cast<ViewershipPattern>(Random::Range(0, 6));
    if (duration > 300.0f && chosen == ViewershipPattern::LatePeak) {
        // A late peak in a long video would keep the audience away for most of it.
        static constexpr ViewershipPattern others[] = {
            ViewershipPattern::Standard, ViewershipPattern::Volatile, ViewershipPattern::ViralSpike,
            ViewershipPattern::Comeback};
        const int pick = Random::Range(0, 4);
        chosen = others[pick >= 0 && pick < 4 ? pick : 0];
    }
    return chosen;
}

void LiveViewSimulator::GenerateEvents(float viralityChance) {
    const int count = Random::Value() < viralityChance * 0.5f ? Random::Range(1, 4) : Random::Range(0, 2);
    events.clear();
    for (int i = 0; i < count; ++i) {
        ViewerEvent e;
        e.time = Random::Range(0.2f, 0.9f);
        e.strength = Random::Value() < 0.8f ? Random::Range(1.2f, 2.5f) : Random::Range(-0.5f, -0.2f);
        events.push_back(e);
    }
}

float LiveViewSimulator::GetCurveValueForPattern(float t, ViewershipPattern p) const {
    const float a = engine::PI * t;
    switch (p) {
    case ViewershipPattern::Standard:
    case ViewershipPattern::ViralSpike: {
        const float s = std::sin(a);
        return t > 0.5f ? std::pow(s, 1.5f) : s;
    }
    case ViewershipPattern::LatePeak:
        return std::sin(a * 0.5f);
    case ViewershipPattern::Volatile:
        return 0.7f * engine::Perlin::Noise(15.0f * t, noiseOffset + 10.0f) +
               0.3f * engine::Perlin::Noise(5.0f * t, noiseOffset - 10.0f);
    case ViewershipPattern::SteadyGrowth:
        return t;
    case ViewershipPattern::Comeback:
        return 0.4f * std::sin(a) + 0.6f * std::sin(2.0f * a);
    }
    return 0.0f;
}

int32_t LiveViewSimulator::StepCount(float elapsed, int32_t lastCount) const {
    const float t = elapsed / videoDuration;
    const float base = floorFraction + (1.0f - floorFraction) * GetCurveValueForPattern(t, pattern);
    const float amplitude = std::fmax(0.1f * baseAudience, 0.1f * randomRange);
    const float noise = (engine::Perlin::Noise(2.5f * t, noiseOffset) - 0.5f) * 2.0f * amplitude;

    float bump = 0.0f;
    for (const ViewerEvent& e : events) {
        const float width = Random::Range(0.04f, 0.12f);
        const float d = (t - e.time) / width;
        bump += e.strength * std::exp(-(d * d));
    }

    const float raw = bump * baseAudience + viralMultiplier * (noise + base * baseAudience);
    // Huge channels can push raw past the int range; a NaN or infinite value counts as no viewers.
    int32_t count = std::isfinite(raw) ? engine::SaturatingToInt(std::floor(raw)) : 0;
    if (count < 0) count = 0;
    // The opening tenth of a video only ever gains viewers.
    if (t < 0.1f && count < lastCount) count = lastCount;
    return count;
}

engine::Routine LiveViewSimulator::Simulate(std::function<void(int32_t)> onViewerUpdate) const {
    // The run keeps its own copy, so it outlives the simulator object that made it.
    return Run(*this, std::move(onViewerUpdate));
}

engine::Routine LiveViewSimulator::Run(LiveViewSimulator simulator,
                                       std::function<void(int32_t)> onViewerUpdate) {
    float elapsed = 0.0f;
    int32_t lastCount = 0;
    while (elapsed < simulator.videoDuration) {
        lastCount = simulator.StepCount(elapsed, lastCount);
        if (onViewerUpdate) onViewerUpdate(lastCount);
        co_await engine::WaitSeconds(1.0);
        elapsed += 1.0f;
    }
    if (onViewerUpdate) onViewerUpdate(lastCount);
}
