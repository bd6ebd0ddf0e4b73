/*
 * Plays one main voice and a list of overlapping one-shots through the current mixer. Voice id 0
 * means no main voice. One-shots that have ended stay listed until SetVolume or PlayOneShot prunes
 * them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// NaN compares false with both bounds and would pass through clamp, so it is turned into silence
// first.
float Unit(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

} // namespace

void AudioSource::SetVolume(float volume) {
    volume_ = Unit(volume);
    AudioMixer& mixer = AudioMixer::Current();
    if (voice_) mixer.SetVolume(voice_, volume_);
    Prune();
    for (const OneShot& s : oneShots_)
        mixer.SetVolume(s.voice, s.scale * volume_);
}

// Restarts from the beginning: the old main voice is stopped so the two never overlap, while
// one-shots keep sounding.
void AudioSource::Play() {
    AudioMixer& mixer = AudioMixer::Current();
    if (voice_) mixer.Stop(voice_);
    voice_ = clip ? mixer.Play(clip, volume_, loop) : 0;
}

void AudioSource::Stop() {
    AudioMixer& mixer = AudioMixer::Current();
    if (voice_) mixer.Stop(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_)
        mixer.Stop(s.voice);
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    return voice_ && AudioMixer::Current().IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    Prune();
    // The scale is stored apart from the volume so SetVolume can work out the level again; scale 2
    // at volume 0.25 starts at 0.5.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    const VoiceId v = AudioMixer::Current().Play(oneShot, Unit(scale * volume_), false);
    if (v) oneShots_.push_back({v, scale});
}

int AudioSource::ActiveOneShots() const {
    const AudioMixer& mixer = AudioMixer::Current();
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [&mixer](const OneShot& s) { return mixer.IsPlaying(s.voice); }));
}

void AudioSource::Prune() {
    const AudioMixer& mixer = AudioMixer::Current();
    std::erase_if(oneShots_, [&mixer](const OneShot& s) { return !mixer.IsPlaying(s.voice); });
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
