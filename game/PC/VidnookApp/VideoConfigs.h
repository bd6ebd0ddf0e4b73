#pragma once
// The eight video lengths. A row's index is the video's identity everywhere (post buttons, the stored
// running video), so rows are never reordered.
#include <array>

#include "game/PC/VidnookApp/VideoConfig.h"

class VideoConfigs {
public:
    static constexpr int Count = 8;
    // Longer videos grow more slowly per subscriber, go viral less often, are noisier and earn more.
    static constexpr std::array<VideoConfig, Count> configs{{
        {10.0f, 0.6f, 0.40f, 10.0f, 0.0919f, 0.5f},
        {30.0f, 0.5f, 0.37f, 15.0f, 0.0848f, 0.7f},
        {60.0f, 0.4f, 0.34f, 20.0f, 0.0764f, 1.0f},
        {120.0f, 0.36f, 0.31f, 25.0f, 0.0612f, 1.2f},
        {300.0f, 0.3f, 0.28f, 30.0f, 0.0554f, 1.4f},
        {600.0f, 0.24f, 0.25f, 35.0f, 0.0496f, 1.6f},
        {1800.0f, 0.2f, 0.22f, 40.0f, 0.0468f, 1.8f},
        {3600.0f, 0.16f, 0.15f, 45.0f, 0.041f, 2.0f},
    }};
};
