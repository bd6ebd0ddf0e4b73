#include "engine/time/Clock.h"

#include <mutex>

#include "engine/time/SystemClock.h"

namespace engine {
namespace {

// Workers read the clock too (save timestamps, requests), so the swap is guarded.
std::mutex& ClockMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IClock>& CurrentClock() {
    static std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    return clock;
}

} // namespace

std::shared_ptr<IClock> Clock::Get() {
    std::lock_guard lock(ClockMutex());
    return CurrentClock();
}

void Clock::Set(std::shared_ptr<IClock> clock) {
    if (!clock) clock = std::make_shared<SystemClock>();
    std::lock_guard lock(ClockMutex());
    CurrentClock() = std::move(clock);
}

} // namespace engine
