#pragma once
// The mixer on SDL2_mixer: each voice is a mixer channel playing a chunk made once per clip.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioMixer : public AudioMixer {
public:
    // Null (with a line in the error log) when there is no sound device.
    static std::unique_ptr<AudioMixer> Open();
    ~SdlAudioMixer() override;

    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    bool IsPlaying(VoiceId voice) const override;

private:
    SdlAudioMixer() = default;
    struct Cached {
        AudioClipPtr clip; // held so the chunk's clip stays alive as long as the chunk
        std::vector<unsigned char> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int ChannelOf(VoiceId voice) const;

    std::map<const AudioClip*, Cached> chunks_;
    std::vector<VoiceId> channelVoice_;
    VoiceId nextSeq_ = 1;
};

} // namespace engine
