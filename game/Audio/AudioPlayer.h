#pragma once
// One player per sound channel, kept across the scene switch: the music player plays the background track
// (or a furniture's own music), the sound-effect player plays one-shots over each other. Each reads its
// channel's stored volume when it is created; a second player of a channel removes itself.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/Audio/VolumeType.h"

class AudioPlayer : public engine::Component {
public:
    static constexpr const char* MusicKey = "MusicVolume";
    static constexpr const char* SfxKey = "SFXVolume";
    // The level a channel plays at before the player has ever moved its slider.
    static constexpr float DefaultVolume = 0.75f;

    // The live player of each channel, empty until one is created.
    static engine::Handle<AudioPlayer> musicInstance;
    static engine::Handle<AudioPlayer> sfxInstance;

    Audio::VolumeType volumeType = Audio::VolumeType::Music;
    // The object's own sound source, taken at creation.
    engine::Handle<engine::AudioSource> audioSource;

    // Sound effects: the clip plays once over whatever plays, scaled by the channel volume on top of the
    // source's own, so effects follow a steeper curve than music; loop is ignored. Music: the clip
    // replaces the current track with the given loop setting. Without a clip nothing happens.
    void PlayClip(const engine::AudioClipPtr& clip, bool loop);
    void SetVolume(float volume);
    engine::AudioSource* GetSource() const { return audioSource.Get(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    const char* GetVolumePrefKey() const;
    void HandleSingleton(engine::Handle<AudioPlayer>& slot, bool playOnStart);
};
