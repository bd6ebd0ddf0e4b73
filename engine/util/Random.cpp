/*
 * Passes draws to one shared source, holding a mutex for each draw so that threads never use it at
 * the same time through this class. Value and InsideUnitCircle build on Range and so take the lock
 * once per draw.
 */
#include "engine/util/Random.h"

#include "engine/util/MathUtil.h"
#include "engine/util/SeededRandom.h"

#include <cmath>
#include <mutex>
#include <random>

namespace engine {

namespace {

std::shared_ptr<IRandomSource> MakeDefaultSource() {
    std::random_device device;
    const uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
    return std::make_shared<SeededRandom>(seed);
}

struct RandomState {
    std::mutex mutex;
    std::shared_ptr<IRandomSource> source = MakeDefaultSource();
};

RandomState& State() {
    // Built on first use, so draws made during static initialisation also find a source.
    static RandomState state;
    return state;
}

} // namespace

int Random::Range(int a, int b) {
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    return state.source->RangeInt(a, b);
}

float Random::Range(float a, float b) {
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    return state.source->RangeFloat(a, b);
}

float Random::Value() {
    // The float literals matter: Range(0, 1) would pick the integer overload and always give 0.
    return Range(0.0f, 1.0f);
}

Vec2 Random::InsideUnitCircle() {
    // The square root of the radius draw spreads points evenly over the area rather than bunching them
    // at the centre.
    const float angle = Range(0.0f, 2.0f * PI);
    // A draw of 0.25 gives radius 0.5, whose disc holds a quarter of the area. The angle is drawn
    // first, which scripted values must follow.
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

void Random::SetSource(std::shared_ptr<IRandomSource> source) {
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    state.source = source ? std::move(source) : MakeDefaultSource();
}

std::shared_ptr<IRandomSource> Random::Source() {
    RandomState& state = State();
    std::lock_guard lock(state.mutex);
    return state.source;
}

} // namespace engine
