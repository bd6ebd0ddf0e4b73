#pragma once
// A sound source on a scene object: one clip that plays from its start (looping or not), plus any number
// of overlapping one-shots. A one-shot's level is its scale times the source's volume, and follows the
// volume when it changes. A disabled or destroyed source falls silent.
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    // Read when the clip starts; a change takes effect at the next Play.
    bool loop = false;
    bool playOnAwake = false;

    float Volume() const { return volume_; }
    // Kept within 0..1.
    void SetVolume(float volume);

    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // The clip (not the one-shots) is sounding.
    bool IsPlaying() const;
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    // One-shots still sounding.
    int ActiveOneShots() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    void Prune();

    float volume_ = 1.0f;
    VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace engine
