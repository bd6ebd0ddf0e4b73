#include "engine/time/IClock.h"

namespace engine {

DateTime IClock::UtcNow() const {
    return DateTime(UtcNowTicks(), DateTimeKind::Utc);
}

DateTime IClock::LocalNow() const {
    return ToLocal(UtcNow());
}

double IClock::SteadySeconds() const {
    return static_cast<double>(UtcNowTicks()) / static_cast<double>(DateTime::TicksPerSecond);
}

DateTime IClock::ToLocal(const DateTime& time) const {
    if (time.kind == DateTimeKind::Local) return time;
    const DateTime local = time.AddTicks(UtcOffsetTicksAt(time.Ticks()));
    return DateTime(local.Ticks(), DateTimeKind::Local);
}

DateTime IClock::ToUniversal(const DateTime& time) const {
    if (time.kind == DateTimeKind::Utc) return time;
    const DateTime utc = time.AddTicks(-UtcOffsetTicksOfLocal(time));
    return DateTime(utc.Ticks(), DateTimeKind::Utc);
}

int64_t IClock::UtcOffsetTicksOfLocal(const DateTime& local) const {
    // The offset depends on the UTC instant, which is what we are looking for: guess with the wall-clock
    // value taken as UTC, then correct once with the offset at the guessed instant. That settles every
    // ordinary day and picks one of the two readings of an hour repeated at a daylight-saving change.
    const int64_t guess = UtcOffsetTicksAt(local.Ticks());
    return UtcOffsetTicksAt(local.AddTicks(-guess).Ticks());
}

} // namespace engine
