/*
 * Holds the process-wide mixer slot as a function-local static, built at first use, so Get and Set
 * do not depend on static initialisation order.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/NullAudioMixer.h"
#include "engine/core/ServiceSlot.h"

namespace engine {

namespace {

ServiceSlot<AudioMixer, NullAudioMixer>& Installed() {
    static ServiceSlot<AudioMixer, NullAudioMixer> slot;
    return slot;
}

} // namespace

std::shared_ptr<AudioMixer> AudioMixer::Get() {
    return Installed().Get();
}

void AudioMixer::Set(std::shared_ptr<AudioMixer> mixer) {
    Installed().Set(std::move(mixer));
}

} // namespace engine
