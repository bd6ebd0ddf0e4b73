#pragma once
// The game's sounds, synthesised here: short tones for clicks, a noise burst for doors and curtains,
// a little jingle for rewards, and a soft loop for the room's background music.
#include "engine/audio/AudioClip.h"

namespace scenes {

class GeneratedSounds {
public:
    static constexpr int SampleRate = 22050;

    // A sine tone with a short fade in and out so it starts and ends without a click.
    static engine::AudioClipPtr Tone(const char* name, float frequency, float seconds, float level = 0.5f);
    // Decaying noise, the same every run.
    static engine::AudioClipPtr NoiseBurst(const char* name, float seconds, float level = 0.4f);

    // The set the scenes use, each made once.
    static engine::AudioClipPtr Click();
    static engine::AudioClipPtr Switch();
    static engine::AudioClipPtr Swish();
    static engine::AudioClipPtr Jingle();
    static engine::AudioClipPtr BackgroundLoop();
};

} // namespace scenes
