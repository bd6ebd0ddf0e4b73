/*
 * Keeps callbacks with a due time on the game clock until RunDue takes them out and runs them.
 */
#include "engine/services/DelayedCalls.h"

#include "engine/core/Time.h"

namespace engine {

void DelayedCalls::After(double seconds, std::function<void()> fn) {
    calls_.push_back({Time::SinceStart() + seconds, std::move(fn)});
}

void DelayedCalls::RunDue() {
    const double now = Time::SinceStart();
    // Moved out first, as a callback may call After and reallocate calls_ mid-loop.
    std::vector<Call> due;
    for (auto it = calls_.begin(); it != calls_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
    for (Call& c : due)
        c.fn();
}

} // namespace engine
