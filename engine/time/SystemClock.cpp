/*
 * Supplies UTC time, zone offsets and elapsed seconds from the machine's clocks, converting
 * between the Unix epoch and DateTime's year-1 ticks on the way.
 */
#include "engine/time/SystemClock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

namespace engine {
namespace {

constexpr int64_t TicksPerSecond = DateTime::TicksPerSecond;

// Whole Unix seconds of a tick count, rounded down so instants before 1970 land in the right second.
int64_t UnixSecondsOf(int64_t ticks) {
    const int64_t sinceEpoch = ticks - DateTime::UnixEpochTicks;
    // Integer division truncates toward zero, so a negative remainder takes off one more second:
    // one tick before 1970 gives 0 - 1 = -1, where plain division would give 0.
    return sinceEpoch / TicksPerSecond - (sinceEpoch % TicksPerSecond < 0 ? 1 : 0);
}

} // namespace

int64_t SystemClock::UtcNowTicks() const {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(DateTime::UnixEpochTicks + sinceEpoch.count()).Ticks();
}

double SystemClock::SteadySeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::UtcOffsetTicksAt(int64_t utcTicks) const {
    const int64_t seconds = UnixSecondsOf(DateTime::ClampTicks(utcTicks));
    const auto clamped = static_cast<std::time_t>(std::clamp<int64_t>(
        seconds, std::numeric_limits<std::time_t>::min(), std::numeric_limits<std::time_t>::max()));
    std::tm local{};
    // localtime_r fills this call's own tm, so threads asking at once share no result buffer. A
    // time it cannot convert gets offset 0, as if local time were UTC.
    if (localtime_r(&clamped, &local) == nullptr) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

} // namespace engine
