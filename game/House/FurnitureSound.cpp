#include "game/House/FurnitureSound.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/SettingsStore.h"

namespace {

engine::AudioSource* ChannelSource(const char* name) {
    if (!engine::World::HasCurrent()) return nullptr;
    engine::SceneObject* o = engine::World::Current().FindByName(name);
    return o && o->ActiveInHierarchy() ? o->GetComponent<engine::AudioSource>() : nullptr;
}

} // namespace

void FurnitureSound::PlayOnMusicChannel(const engine::AudioClipPtr& clip, bool loop) {
    engine::AudioSource* music = ChannelSource(MusicPlayerName);
    if (!music || !clip) return;
    music->clip = clip;
    music->loop = loop;
    music->Play();
}

void FurnitureSound::PlayOnSfxChannel(const engine::AudioClipPtr& clip) {
    engine::AudioSource* sfx = ChannelSource(SfxPlayerName);
    if (!sfx || !clip) return;
    // The source's volume already is the sound-effect level; scaling the one-shot by it again would
    // play every effect at the square of the slider.
    sfx->PlayOneShot(clip, 1.0f);
}

float FurnitureSound::SfxVolume() {
    if (const engine::AudioSource* sfx = ChannelSource(SfxPlayerName)) return sfx->Volume();
    if (!engine::SettingsStore::HasKey(SfxVolumeKey)) return DefaultVolume;
    const float stored = engine::SettingsStore::GetFloat(SfxVolumeKey, DefaultVolume);
    if (!std::isfinite(stored)) return DefaultVolume;
    return stored < 0.0f ? 0.0f : (stored > 1.0f ? 1.0f : stored);
}
