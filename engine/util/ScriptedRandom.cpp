/*
 * Serves draws from the front of a queue that Push extends at the back, with a mutex around each
 * access so threads can share it.
 */
#include "engine/util/ScriptedRandom.h"

#include "engine/util/MathUtil.h"

namespace engine {

ScriptedRandom::ScriptedRandom(std::initializer_list<double> values) : queue(values) {}

ScriptedRandom& ScriptedRandom::Push(double value) {
    std::lock_guard lock(mutex);
    queue.push_back(value);
    return *this;
}

// When the queue is empty, counts a miss and leaves value unset, so callers may read it only after
// true.
bool ScriptedRandom::Pop(double& value) {
    std::lock_guard lock(mutex);
    if (queue.empty()) {
        ++missedDraws;
        return false;
    }
    value = queue.front();
    queue.pop_front();
    return true;
}

int ScriptedRandom::RangeInt(int a, int /*b*/) {
    double value;
    // 2.9 gives 2 and -2.9 gives -2; b is never consulted.
    return Pop(value) ? SaturatingToInt(value) : a;
}

float ScriptedRandom::RangeFloat(float a, float /*b*/) {
    double value;
    return Pop(value) ? static_cast<float>(value) : a;
}

std::size_t ScriptedRandom::Remaining() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

std::size_t ScriptedRandom::MissedDraws() const {
    std::lock_guard lock(mutex);
    return missedDraws;
}

} // namespace engine
