/*
 * Routes clips and volume changes to one sound source per channel. Creation applies the stored
 * volume before it claims the channel's static slot, so the music source is already at its level
 * when it starts to play. Destruction empties a slot only if this player holds it, so a duplicate
 * on its way out leaves the live player in place.
 */
#include "game/Audio/AudioPlayer.h"

#include "engine/core/World.h"
#include "game/Audio/StoredVolume.h"

engine::Handle<AudioPlayer> AudioPlayer::musicInstance;
engine::Handle<AudioPlayer> AudioPlayer::sfxInstance;

void AudioPlayer::OnCreate() {
    audioSource = GetComponent<engine::AudioSource>();
    if (audioSource) audioSource->SetVolume(StoredVolume::Read(GetVolumePrefKey(), DefaultVolume));
    if (volumeType == Audio::VolumeType::Music) {
        HandleSingleton(musicInstance, true);
    } else {
        HandleSingleton(sfxInstance, false);
    }
}

void AudioPlayer::OnDestroy() {
    if (musicInstance.Is(this)) musicInstance.Reset();
    if (sfxInstance.Is(this)) sfxInstance.Reset();
}

const char* AudioPlayer::GetVolumePrefKey() const {
    return volumeType == Audio::VolumeType::Music ? MusicKey : SfxKey;
}

void AudioPlayer::HandleSingleton(engine::Handle<AudioPlayer>& slot, bool playOnStart) {
    if (slot && !slot.Is(this)) {
        // The channel already has its player (the scene that holds it was loaded again).
        Owner().GetWorld().Destroy(&Owner());
        return;
    }
    slot = this;
    Owner().GetWorld().KeepAlive(&Owner());
    if (playOnStart && audioSource) audioSource->Play();
}

void AudioPlayer::PlayClip(const engine::AudioClipPtr& clip, bool loop) {
    engine::AudioSource* source = audioSource.Get();
    if (!clip || !source) return;
    if (volumeType == Audio::VolumeType::SFX) {
        // The volume counts twice here: with the source at 0.5, the clip is scaled by 0.5 once
        // more and sounds at 0.25.
        source->PlayOneShot(clip, source->Volume());
        return;
    }
    source->Stop();
    source->loop = loop;
    source->clip = clip;
    source->Play();
}

void AudioPlayer::SetVolume(float volume) {
    if (engine::AudioSource* source = audioSource.Get()) source->SetVolume(volume);
}
