#pragma once
// The live viewer count of one video: made once per video from the channel's subscribers and the video
// length's row, with every random value drawn at construction, then run as a routine that reports one
// whole count per second of video and the last count once more at the end.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Routine.h"
#include "game/PC/VidnookApp/ViewershipPattern.h"

class LiveViewSimulator {
public:
    // A viewer surge (strength > 0) or dip (< 0) centred at `time`, a fraction 0..1 of the video.
    struct ViewerEvent {
        float time = 0.0f;
        float strength = 0.0f; // a multiple of the base audience
    };

    LiveViewSimulator(int32_t subscribers, float duration, float growthFactor, float viralityChance,
                      float randomRange);

    // A new, independent run from elapsed 0; start it on the caller's component so stopping the caller's
    // routines stops it. The callback may be empty.
    engine::Routine Simulate(std::function<void(int32_t)> onViewerUpdate) const;

    // The count for one second of video, given the count reported the second before. Draws one width per
    // event from the global generator, as a running simulation does.
    int32_t StepCount(float elapsed, int32_t lastCount) const;

    float VideoDuration() const { return videoDuration; }
    float BaseAudience() const { return baseAudience; }
    float ViralMultiplier() const { return viralMultiplier; }
    float RandomRange() const { return randomRange; }
    float NoiseOffset() const { return noiseOffset; }
    ViewershipPattern Pattern() const { return pattern; }
    const std::vector<ViewerEvent>& Events() const { return events; }

    float GetCurveValueForPattern(float t, ViewershipPattern p) const;

private:
    static ViewershipPattern SelectPattern(float duration);
    void GenerateEvents(float viralityChance);
    static engine::Routine Run(LiveViewSimulator simulator, std::function<void(int32_t)> onViewerUpdate);

    float videoDuration = 0.1f;
    float baseAudience = 5.0f;
    float viralMultiplier = 1.0f;
    float randomRange = 0.0f;
    float noiseOffset = 0.0f;
    ViewershipPattern pattern = ViewershipPattern::Standard;
    std::vector<ViewerEvent> events;
    float floorFraction = 0.2f;
};
