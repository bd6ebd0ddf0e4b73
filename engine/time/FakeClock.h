#pragma once
// A clock for tests: time moves only when the test moves it, and local time is UTC plus a fixed offset,
// so results do not depend on the machine's time zone. Safe to read from worker threads while the main
// thread steps it.
#include <atomic>

#include "engine/time/IClock.h"

namespace engine {

class FakeClock final : public IClock {
public:
    explicit FakeClock(int64_t utcTicks = DateTime::UnixEpochTicks, int64_t utcOffsetTicks = 0);

    int64_t UtcNowTicks() const override;
    int64_t UtcOffsetTicksAt(int64_t utcTicks) const override;

    void SetUtcNow(const DateTime& utc);
    void SetUtcTicks(int64_t ticks);
    void AdvanceTicks(int64_t delta);
    void AdvanceSeconds(double seconds);
    void SetUtcOffsetTicks(int64_t offset);
    void SetUtcOffsetMinutes(int minutes);

private:
    std::atomic<int64_t> utcTicks;
    std::atomic<int64_t> utcOffsetTicks;
};

} // namespace engine
