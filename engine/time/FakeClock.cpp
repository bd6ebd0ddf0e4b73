/*
 * Keeps a settable UTC instant and a fixed zone offset in two atomics, with later changes of the
 * instant passing through SetUtcTicks, which clamps them to the DateTime range.
 */
#include "engine/time/FakeClock.h"

namespace engine {

FakeClock::FakeClock(int64_t utcTicks_, int64_t utcOffsetTicks_)
    : utcTicks(DateTime::ClampTicks(utcTicks_)), utcOffsetTicks(utcOffsetTicks_) {}

int64_t FakeClock::UtcNowTicks() const {
    return utcTicks.load();
}
int64_t FakeClock::UtcOffsetTicksAt(int64_t) const {
    return utcOffsetTicks.load();
}

void FakeClock::SetUtcNow(const DateTime& utc) {
    SetUtcTicks(utc.Ticks());
}
void FakeClock::SetUtcTicks(int64_t ticks) {
    utcTicks.store(DateTime::ClampTicks(ticks));
}
// Reads, adds and stores in separate steps, so one thread at a time should move the clock.
void FakeClock::AdvanceTicks(int64_t delta) {
    SetUtcTicks(DateTime(UtcNowTicks()).AddTicks(delta).Ticks());
}
void FakeClock::AdvanceSeconds(double seconds) {
    SetUtcTicks(DateTime(UtcNowTicks()).AddSeconds(seconds).Ticks());
}
void FakeClock::SetUtcOffsetTicks(int64_t offset) {
    utcOffsetTicks.store(offset);
}
// 90 minutes becomes 90 * 600,000,000 = 54,000,000,000 ticks.
void FakeClock::SetUtcOffsetMinutes(int minutes) {
    SetUtcOffsetTicks(minutes * DateTime::TicksPerMinute);
}

} // namespace engine
