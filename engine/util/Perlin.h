#pragma once
// Smooth 2D gradient noise for wobbles and drifting values. Deterministic: the same point always gives the
// same value, on every device and in every run.
namespace engine {

class Perlin {
public:
    // About 0..1 (not clamped: values stray slightly outside now and then); 0.5 at every whole-number
    // point. Repeats every 256 units. A non-finite coordinate gives 0.5.
    static float Noise(float x, float y);
};

} // namespace engine
