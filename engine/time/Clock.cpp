#include "engine/time/Clock.h"

#include "engine/core/ServiceSlot.h"
#include "engine/time/SystemClock.h"

namespace engine {
namespace {

// Workers read the clock too (save timestamps, requests); the slot guards the swap.
ServiceSlot<IClock, SystemClock>& Installed() {
    static ServiceSlot<IClock, SystemClock> slot;
    return slot;
}

} // namespace

std::shared_ptr<IClock> Clock::Get() {
    return Installed().Get();
}

void Clock::Set(std::shared_ptr<IClock> clock) {
    Installed().Set(std::move(clock));
}

} // namespace engine
