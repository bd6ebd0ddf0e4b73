#pragma once
// The machine's clock and time zone.
#include "engine/time/IClock.h"

namespace engine {

class SystemClock final : public IClock {
public:
    int64_t UtcNowTicks() const override;
    int64_t UtcOffsetTicksAt(int64_t utcTicks) const override;
    double SteadySeconds() const override;
};

} // namespace engine
