/*
 * Keeps the one installed mixer in a function-local static and fills an empty slot with a silent
 * mixer on demand.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/NullAudioMixer.h"

namespace engine {

namespace {

std::unique_ptr<AudioMixer>& Slot() {
    static std::unique_ptr<AudioMixer> mixer;
    return mixer;
}

} // namespace

AudioMixer& AudioMixer::Current() {
    if (!Slot()) Slot() = std::make_unique<NullAudioMixer>();
    return *Slot();
}

// Destroys the previous mixer, so references from Current must not be kept across this call.
void AudioMixer::Install(std::unique_ptr<AudioMixer> mixer) {
    Slot() = std::move(mixer);
}

} // namespace engine
