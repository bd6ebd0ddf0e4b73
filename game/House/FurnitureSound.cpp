/*
 * Plays furniture clips through the shared players when they exist, and takes a looping source's
 * level from the live effect source first.
 */
#include "game/House/FurnitureSound.h"

#include "engine/audio/AudioSource.h"
#include "game/Audio/AudioPlayer.h"
#include "game/Audio/StoredVolume.h"

void FurnitureSound::PlayOnMusicChannel(const engine::AudioClipPtr& clip, bool loop) {
    if (AudioPlayer* music = AudioPlayer::musicInstance.Get()) music->PlayClip(clip, loop);
}

void FurnitureSound::PlayOnSfxChannel(const engine::AudioClipPtr& clip) {
    if (AudioPlayer* sfx = AudioPlayer::sfxInstance.Get()) sfx->PlayClip(clip, false);
}

float FurnitureSound::SfxVolume() {
    if (const AudioPlayer* sfx = AudioPlayer::sfxInstance.Get()) {
        // A player without a source falls through to the stored level.
        if (const engine::AudioSource* source = sfx->GetSource()) return source->Volume();
    }
    return StoredVolume::Read(SfxVolumeKey, DefaultVolume);
}
