/*
 * Builds a clip whose samples lie within -1..1 and whose rate is at least 1, so Length never
 * divides by zero.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), samples_(std::move(samples)) {
    for (float& s : samples_)
        s = std::clamp(s, -1.0f, 1.0f);
}

double AudioClip::Length() const {
    return static_cast<double>(samples_.size()) / sampleRate_;
}

} // namespace engine
