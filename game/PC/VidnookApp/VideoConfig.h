#pragma once
// One video length's tuning values. Copied by value; a post button names its row of VideoConfigs::configs.
struct VideoConfig {
    float videoDuration = 0.0f;     // seconds
    float growthFactor = 0.0f;      // scales the base audience and the offline view estimate
    float viralityChance = 0.0f;    // 0..1: chance of going viral, and of viewer surges
    float randomRange = 0.0f;       // viewers; the noise amplitude is at least a tenth of it
    float subRate = 0.0f;           // subscribers gained per view
    float earningMultiplier = 0.0f; // handed to the monetization streams when the video starts

    bool operator==(const VideoConfig&) const = default;
};
