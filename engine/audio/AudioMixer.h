#pragma once
// Where sound sources send their voices. The SDL backend installs a real mixer; until then, and on
// machines without sound, the silent NullAudioMixer stands in, so nothing in the game has to care.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t; // 0: no voice

class AudioMixer {
public:
    virtual ~AudioMixer() = default;
    // Starts the clip from its beginning; 0 when it cannot play (no clip, no free channel).
    virtual VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;

    // The installed mixer; the silent one until the platform installs its own.
    static std::shared_ptr<AudioMixer> Get();
    // Null puts the silent mixer back. Voices of the old mixer read as stopped afterwards.
    static void Set(std::shared_ptr<AudioMixer> mixer);
};

} // namespace engine
