#pragma once
// The shape of a live video's audience curve.
#include <cstdint>

enum class ViewershipPattern : int32_t {
    Standard = 0,
    LatePeak = 1,
    Volatile = 2,
    ViralSpike = 3,
    SteadyGrowth = 4,
    Comeback = 5,
};
