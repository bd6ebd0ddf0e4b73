#pragma once
// The silent mixer: keeps a record of every voice, and lets a voice end once its clip's length of game
// time has passed, so tests can see what played, how loud, and for how long.
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class NullAudioMixer : public AudioMixer {
public:
    struct Voice {
        VoiceId id = 0;
        AudioClipPtr clip;
        float volume = 0.0f;
        bool loop = false;
        double startTime = 0.0;
        bool stopped = false;
    };

    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

    // Every voice ever started, in order.
    const std::vector<Voice>& Voices() const { return voices_; }
    const Voice* Find(VoiceId voice) const;

private:
    std::vector<Voice> voices_;
};

} // namespace engine
