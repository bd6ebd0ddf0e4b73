#pragma once
// How furniture reaches the game's two sound channels, the music player and the sound-effect player of
// the title scene (kept alive into the room).
//
// SEAM: the channel players (AudioPlayer) are being written alongside this. Until they land, the two
// channels are found as the title scene's "MusicPlayer" and "SfxPlayer" objects and their sound
// sources; afterwards these bodies call AudioPlayer::musicInstance / sfxInstance and PlayClip, and
// VolumeType comes from the audio folder.
#include "engine/audio/AudioClip.h"

#if __has_include("game/Audio/VolumeType.h")
#include "game/Audio/VolumeType.h"
#else
namespace Audio {
enum class VolumeType { Music = 0, SFX = 1 };
} // namespace Audio
#endif

class FurnitureSound {
public:
    static constexpr const char* MusicPlayerName = "MusicPlayer";
    static constexpr const char* SfxPlayerName = "SfxPlayer";
    static constexpr const char* SfxVolumeKey = "SFXVolume";
    static constexpr float DefaultVolume = 0.75f;

    // The clip replaces the background music (and its loop flag); nothing without a music player.
    static void PlayOnMusicChannel(const engine::AudioClipPtr& clip, bool loop);
    // A one-shot on the sound-effect player, at the player's own volume; nothing without one.
    static void PlayOnSfxChannel(const engine::AudioClipPtr& clip);
    // The sound-effect level a furniture's own looping source should start at: the sound-effect
    // player's, else the stored level, else the default.
    static float SfxVolume();
};
