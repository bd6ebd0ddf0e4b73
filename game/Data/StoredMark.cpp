/*
 * Stores switches in the settings store as the integers 1 and 0, saving after each write.
 */
#include "game/Data/StoredMark.h"

#include "engine/io/SettingsStore.h"

bool StoredMark::IsSet(const std::string& key, int fallback) {
    return engine::SettingsStore::GetInt(key, fallback) == 1;
}

void StoredMark::Write(const std::string& key, bool set) {
    engine::SettingsStore::SetInt(key, set ? 1 : 0);
    engine::SettingsStore::Save();
}
