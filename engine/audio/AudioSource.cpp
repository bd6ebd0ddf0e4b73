/*
 * Turns one component's play, stop and volume calls into voices on the installed mixer. The clip
 * has a single voice, 0 when there is none, while one-shots sit in a list that is pruned of
 * finished voices before it grows or is re-levelled. The mixer is fetched anew on each call and
 * not kept, since it can be replaced.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// NaN is tested first because std::clamp would hand it straight back.
float Unit(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

} // namespace

void AudioSource::SetVolume(float volume) {
    volume_ = Unit(volume);
    const std::shared_ptr<AudioMixer> mixer = AudioMixer::Get();
    if (voice_) mixer->SetVolume(voice_, volume_);
    Prune();
    for (const OneShot& s : oneShots_)
        mixer->SetVolume(s.voice, s.scale * volume_);
}

void AudioSource::Play() {
    const std::shared_ptr<AudioMixer> mixer = AudioMixer::Get();
    // Without this, the old voice would play on with no id left to stop it.
    if (voice_) mixer->Stop(voice_);
    voice_ = clip ? mixer->Play(clip, volume_, loop) : 0;
}

void AudioSource::Stop() {
    const std::shared_ptr<AudioMixer> mixer = AudioMixer::Get();
    if (voice_) mixer->Stop(voice_);
    voice_ = 0;
    for (const OneShot& s : oneShots_)
        mixer->Stop(s.voice);
    oneShots_.clear();
}

bool AudioSource::IsPlaying() const {
    return voice_ && AudioMixer::Get()->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot) return;
    Prune();
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    // The level is clamped but the scale is stored as given: scale 2 at volume 0.25 starts at 0.5,
    // and lowering the volume to 0.1 later gives 0.2.
    const VoiceId v = AudioMixer::Get()->Play(oneShot, Unit(scale * volume_), false);
    if (v) oneShots_.push_back({v, scale});
}

int AudioSource::ActiveOneShots() const {
    const std::shared_ptr<AudioMixer> mixer = AudioMixer::Get();
    return static_cast<int>(std::count_if(oneShots_.begin(), oneShots_.end(),
                                          [&mixer](const OneShot& s) { return mixer->IsPlaying(s.voice); }));
}

void AudioSource::Prune() {
    const std::shared_ptr<AudioMixer> mixer = AudioMixer::Get();
    std::erase_if(oneShots_, [&mixer](const OneShot& s) { return !mixer->IsPlaying(s.voice); });
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
