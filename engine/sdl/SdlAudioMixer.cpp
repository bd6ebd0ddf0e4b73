/*
 * Plays clips as voices on SDL_mixer channels. Play converts a clip to the device's format the
 * first time, keeps the result until the mixer goes, and returns an id that holds both the channel
 * and a sequence number. channelVoice_ remembers the last id started on each channel, so Stop,
 * SetVolume and IsPlaying can tell an old id from the one that holds the channel now.
 */
#include "engine/sdl/SdlAudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/io/Log.h"

namespace engine {

namespace {

constexpr int Channels = 32;

// Clamps, then rounds to the nearest step by adding a half before the cut: with a maximum of 128,
// 0.7 gives 89.6 + 0.5, cut to 90.
int MixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

} // namespace

std::unique_ptr<AudioMixer> SdlAudioMixer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("[Sound] No sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Error(std::string("[Sound] No sound: ") + Mix_GetError());
        // No mixer object exists yet whose destructor would give the subsystem back.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(Channels);
    std::unique_ptr<SdlAudioMixer> mixer(new SdlAudioMixer());
    mixer->channelVoice_.assign(Channels, 0);
    return mixer;
}

SdlAudioMixer::~SdlAudioMixer() {
    // Channels stop before their chunks are freed, and the chunks go before the device is closed.
    Mix_HaltChannel(-1);
    for (auto& [clip, cached] : chunks_)
        Mix_FreeChunk(cached.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioMixer::ChunkFor(const AudioClipPtr& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels)) return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->SampleRate(), format, static_cast<Uint8>(channels),
                          rate) < 0) {
        Log::Error(std::string("[Sound] Sound clip \"") + clip->Name() +
                   "\" cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    const std::size_t srcBytes = clip->Samples().size() * sizeof(float);
    Cached cached;
    cached.clip = clip;
    // SDL converts in place, so the buffer needs room for the largest intermediate size; it is cut
    // to the real length afterwards.
    cached.pcm.resize(srcBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(cached.pcm.data(), clip->Samples().data(), srcBytes);
    cvt.buf = cached.pcm.data();
    cvt.len = static_cast<int>(srcBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    cached.pcm.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // The chunk points into pcm without copying it. Moving Cached into the map keeps the vector's
    // heap block, so the pointer stays good.
    cached.chunk = Mix_QuickLoad_RAW(cached.pcm.data(), static_cast<Uint32>(cached.pcm.size()));
    if (!cached.chunk) return nullptr;
    return chunks_.emplace(clip.get(), std::move(cached)).first->second.chunk;
}

VoiceId SdlAudioMixer::Play(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->Samples().empty()) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;
    Mix_Volume(channel, MixVolume(volume));
    // Sequence 5 on channel 3 gives 5 * 256 + 3 = 1283. Counting from 1 keeps the first id on
    // channel 0 from being 0, the answer for "not played".
    const VoiceId id = (nextSeq_++ << 8) | static_cast<VoiceId>(channel);
    channelVoice_[static_cast<std::size_t>(channel)] = id;
    return id;
}

int SdlAudioMixer::ChannelOf(VoiceId voice) const {
    const auto channel = static_cast<std::size_t>(voice & 0xff);
    // A voice that ended by itself still matches until its channel is reused, which is why
    // IsPlaying also asks the mixer.
    if (voice == 0 || channel >= channelVoice_.size() || channelVoice_[channel] != voice) return -1;
    return static_cast<int>(channel);
}

void SdlAudioMixer::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

void SdlAudioMixer::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudioMixer::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

} // namespace engine
