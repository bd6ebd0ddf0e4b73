/*
 * Records voices instead of sounding them, and judges from game time whether each still plays.
 * Voices are never erased, so an id stays its index plus one.
 */
#include "engine/audio/NullAudioMixer.h"

#include "engine/core/Time.h"

namespace engine {

VoiceId NullAudioMixer::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) return 0;
    Voice v;
    v.id = voices_.size() + 1;
    v.clip = clip;
    v.volume = volume;
    v.loop = loop;
    v.startTime = Time::SinceStart();
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

// The pointer holds only until the next Play, which may move the vector's storage.
const NullAudioMixer::Voice* NullAudioMixer::Find(VoiceId voice) const {
    if (voice == 0 || voice > voices_.size()) return nullptr;
    return &voices_[voice - 1];
}

void NullAudioMixer::Stop(VoiceId voice) {
    if (const Voice* v = Find(voice)) voices_[v->id - 1].stopped = true;
}

void NullAudioMixer::SetVolume(VoiceId voice, float volume) {
    if (const Voice* v = Find(voice)) voices_[v->id - 1].volume = volume;
}

bool NullAudioMixer::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    if (!v || v->stopped) return false;
    // A 0.5 s clip started at 2.0 plays until just before 2.5; a looping one until it is stopped.
    return v->loop || Time::SinceStart() - v->startTime < v->clip->Length();
}

} // namespace engine
