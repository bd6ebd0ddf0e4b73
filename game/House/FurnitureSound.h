#pragma once
// How furniture reaches the game's two sound channels: the music player and the sound-effect player of
// the title scene, kept alive into the room.
#include "engine/audio/AudioClip.h"
#include "game/Audio/VolumeType.h"

class FurnitureSound {
public:
    static constexpr const char* SfxVolumeKey = "SFXVolume";
    static constexpr float DefaultVolume = 0.75f;

    // The clip replaces the background music (and its loop flag); nothing without a music player.
    static void PlayOnMusicChannel(const engine::AudioClipPtr& clip, bool loop);
    // A one-shot through the sound-effect player; nothing without one.
    static void PlayOnSfxChannel(const engine::AudioClipPtr& clip);
    // The level a furniture's own looping source starts at: the sound-effect player's, else the stored
    // level, else the default.
    static float SfxVolume();
};
