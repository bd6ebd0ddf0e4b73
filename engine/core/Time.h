#pragma once
// Game time, constant within a frame. Waits and timers count in it; tests step it instead of sleeping.
#include <cstdint>

namespace engine {

class Time {
public:
    // Seconds of game time since the process started running frames; kept across scene switches.
    static double SinceStart() { return now_; }
    // Length of the last frame in seconds.
    static float Delta() { return delta_; }
    static std::uint64_t FrameCount() { return frame_; }

private:
    friend class World;
    static inline double now_ = 0.0;
    static inline float delta_ = 0.0f;
    static inline std::uint64_t frame_ = 0;
};

} // namespace engine
