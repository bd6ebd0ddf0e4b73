/*
 * Keeps one float per key in the settings store and checks it on reading, not on writing.
 */
#include "game/Audio/StoredVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/io/SettingsStore.h"

float StoredVolume::Read(const std::string& key, float fallback) {
    if (!engine::SettingsStore::HasKey(key)) return fallback;
    const float v = engine::SettingsStore::GetFloat(key, fallback);
    // Must come before the clamp: NaN would pass through it unchanged, and positive infinity would
    // become full volume.
    if (!std::isfinite(v)) return fallback;
    return std::clamp(v, 0.0f, 1.0f);
}

void StoredVolume::Write(const std::string& key, float volume) {
    engine::SettingsStore::SetFloat(key, volume);
    engine::SettingsStore::Save();
}
