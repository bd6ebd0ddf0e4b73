#pragma once
// The process-wide clock: the system clock unless a test installs another one.
#include <memory>

#include "engine/time/DateTime.h"
#include "engine/time/IClock.h"

namespace engine {

class Clock {
public:
    // Never empty. Callers may keep the pointer; a later Set does not invalidate it.
    static std::shared_ptr<IClock> Get();
    // nullptr puts the system clock back.
    static void Set(std::shared_ptr<IClock> clock);

    static DateTime UtcNow() { return Get()->UtcNow(); }
    static DateTime LocalNow() { return Get()->LocalNow(); }
    static double SteadySeconds() { return Get()->SteadySeconds(); }
};

} // namespace engine
