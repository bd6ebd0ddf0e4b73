#pragma once
// A deterministic generator: the same seed gives the same draws on every platform and library version,
// because the bit generator and the mapping to ranges are both our own.
#include "engine/util/IRandomSource.h"

#include <cstdint>

namespace engine {

class SeededRandom : public IRandomSource {
public:
    explicit SeededRandom(uint64_t seed);

    int RangeInt(int a, int b) override;
    float RangeFloat(float a, float b) override;

    uint64_t NextUInt64();
    uint32_t NextUInt32() { return static_cast<uint32_t>(NextUInt64() >> 32); }

private:
    uint64_t UniformBelow(uint64_t bound);

    uint64_t state[4];
};

} // namespace engine
