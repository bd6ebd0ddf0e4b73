#pragma once
// The one process-wide generator behind every random draw of the game. The game never seeds it; it starts
// from the device's entropy. Tests replace its source with a SeededRandom or a ScriptedRandom.
#include "engine/core/Vec.h"
#include "engine/util/IRandomSource.h"

#include <memory>

namespace engine {

class Random {
public:
    // An integer in [a, b): b is never drawn; a >= b gives a.
    static int Range(int a, int b);
    // A float between a and b with both ends included.
    static float Range(float a, float b);
    // Range(0, 1), so exactly 0 and exactly 1 are possible.
    static float Value();
    // A point of the disc of radius 1, evenly spread; always exactly two float draws.
    static Vec2 InsideUnitCircle();

    // nullptr brings back the entropy-seeded default.
    static void SetSource(std::shared_ptr<IRandomSource> source);
    static std::shared_ptr<IRandomSource> Source();
};

} // namespace engine
