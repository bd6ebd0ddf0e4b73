#pragma once
// The source of wall time: "now", the local time zone, and real seconds passing. Code reads wall time only
// through Clock (Clock.h), so tests can swap in a FakeClock and step time without sleeping or depending
// on the machine's zone. Game time (frames, waits, timers) is engine::Time.
#include <cstdint>

#include "engine/time/DateTime.h"

namespace engine {

class IClock {
public:
    virtual ~IClock() = default;

    virtual int64_t UtcNowTicks() const = 0;
    // Local wall-clock time minus UTC, in ticks, at the given UTC instant (daylight saving included).
    virtual int64_t UtcOffsetTicksAt(int64_t utcTicks) const = 0;

    virtual DateTime UtcNow() const;
    virtual DateTime LocalNow() const;
    // Seconds of real time for spans (a frame's length, a cache's age): only differences mean something.
    // The machine's clock runs this forward whatever is done to the wall clock; a fake one follows its
    // own UTC time.
    virtual double SteadySeconds() const;

    // A value already of the target kind comes back unchanged.
    DateTime ToLocal(const DateTime& time) const;
    DateTime ToUniversal(const DateTime& time) const;
    // The offset that applies to a local wall-clock value (the "+hh:mm" of round-trip text).
    int64_t UtcOffsetTicksOfLocal(const DateTime& local) const;
};

} // namespace engine
