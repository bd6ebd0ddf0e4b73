/*
 * Computes the sounds as float samples and wraps them in audio clips. Tones are mixed into a
 * growing buffer by one helper, which both the single tones and the jingle use, while the noise
 * burst and the background loop fill buffers of their own. The named sounds are built on their
 * first call and kept in function statics, so all later callers share the same clip.
 */
#include "scenes/audio/GeneratedSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace scenes {

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;

std::size_t SampleCount(float seconds) {
    // Negative lengths become 0 before the conversion, which would be undefined for them.
    // Fractions are cut off: 0.11 s gives 2425 samples, not 2425.5.
    return static_cast<std::size_t>(std::max(0.0f, seconds) * GeneratedSounds::SampleRate);
}

// Linear fade over the first and last few milliseconds.
float Edge(std::size_t i, std::size_t n) {
    // The fade is 22050 / 200 = 110 samples, about 5 ms, or a quarter of a shorter sound. Below 4
    // samples it would be 0, and the early return avoids dividing by it.
    const std::size_t fade = std::min<std::size_t>(n / 4, GeneratedSounds::SampleRate / 200);
    if (fade == 0) return 1.0f;
    // i must be less than n, or this unsigned subtraction wraps round.
    const std::size_t fromEnd = n - 1 - i;
    return std::min({1.0f, static_cast<float>(i) / fade, static_cast<float>(fromEnd) / fade});
}

void AddTone(std::vector<float>& out, std::size_t start, float frequency, float seconds, float level) {
    const std::size_t n = SampleCount(seconds);
    // Only ever grows the buffer, and the samples are added and not assigned, so a note can
    // overlap what is already there.
    if (out.size() < start + n) out.resize(start + n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / GeneratedSounds::SampleRate;
        // Scaled by the length, so a tone of any length has decayed to about 5% (e^-3) when it
        // ends.
        const float decay = std::exp(-3.0f * t / std::max(seconds, 0.001f));
        out[start + i] +=
            level * decay * Edge(i, n) * std::sin(2.0f * std::numbers::pi_v<float> * frequency * t);
    }
}

} // namespace

AudioClipPtr GeneratedSounds::Tone(const char* name, float frequency, float seconds, float level) {
    std::vector<float> samples;
    AddTone(samples, 0, frequency, seconds, level);
    return std::make_shared<AudioClip>(name, SampleRate, std::move(samples));
}

AudioClipPtr GeneratedSounds::NoiseBurst(const char* name, float seconds, float level) {
    const std::size_t n = SampleCount(seconds);
    std::vector<float> samples(n);
    std::uint32_t state = 0x9e3779b9u;
    float low = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits vary better than the low ones in this kind of generator and fit a
        // float exactly. They map to -1 up to just under 1: 2^23 gives 0.
        const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        low += 0.25f * (white - low); // a gentle low-pass: softer than raw hiss
        const float t = static_cast<float>(i) / n;
        samples[i] = level * low * (1.0f - t) * (1.0f - t) * Edge(i, n);
    }
    return std::make_shared<AudioClip>(name, SampleRate, std::move(samples));
}

AudioClipPtr GeneratedSounds::Click() {
    static const AudioClipPtr clip = Tone("Click", 1200.0f, 0.05f, 0.45f);
    return clip;
}

AudioClipPtr GeneratedSounds::Switch() {
    static const AudioClipPtr clip = Tone("Switch", 660.0f, 0.09f, 0.4f);
    return clip;
}

AudioClipPtr GeneratedSounds::Swish() {
    static const AudioClipPtr clip = NoiseBurst("Swish", 0.35f);
    return clip;
}

AudioClipPtr GeneratedSounds::Jingle() {
    static const AudioClipPtr clip = [] {
        std::vector<float> samples;
        const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f}; // C E G C, rising
        for (std::size_t i = 0; i < std::size(notes); ++i) {
            // Notes start 0.11 s apart but last 0.22 s, so each rings into the next. Two at level
            // 0.3 add up to 0.6 at most, which stays within full scale.
            AddTone(samples, i * SampleCount(0.11f), notes[i], 0.22f, 0.3f);
        }
        return std::make_shared<AudioClip>("Jingle", SampleRate, std::move(samples));
    }();
    return clip;
}

AudioClipPtr GeneratedSounds::BackgroundLoop() {
    static const AudioClipPtr clip = [] {
        // Four soft chords of two seconds each; every partial is a whole number of cycles per chord, so the
        // loop joins without a click.
        const float chords[4][3] = {{220.0f, 277.5f, 330.0f},
                                    {196.0f, 247.0f, 294.0f},
                                    {174.5f, 220.0f, 261.5f},
                                    {196.0f, 247.0f, 294.0f}};
        // Two seconds suit frequencies that are multiples of 0.5 Hz: 277.5 Hz makes 555 whole
        // cycles. A new chord length or note has to keep that.
        const std::size_t perChord = SampleCount(2.0f);
        std::vector<float> samples(perChord * 4, 0.0f);
        for (std::size_t c = 0; c < 4; ++c) {
            for (std::size_t i = 0; i < perChord; ++i) {
                const float t = static_cast<float>(i) / SampleRate;
                // Half a sine over the chord: the volume goes from 0.6 up to 1 after one second
                // and back to 0.6, so neighbouring chords meet at the same level.
                const float swell = 0.6f + 0.4f * std::sin(std::numbers::pi_v<float> * t / 2.0f);
                float v = 0.0f;
                for (float f : chords[c])
                    v += std::sin(2.0f * std::numbers::pi_v<float> * f * t);
                samples[c * perChord + i] = 0.06f * swell * v;
            }
        }
        return std::make_shared<AudioClip>("BackgroundLoop", SampleRate, std::move(samples));
    }();
    return clip;
}

} // namespace scenes
