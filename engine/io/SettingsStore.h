#pragma once
// The key-value store of small settings (volumes, claim marks, switches) that live outside the save file.
// Each key holds one typed value: an int, a float or a text. Reading a key as another type than it holds
// gives the caller's default. Changes stay in memory until Save writes the whole store to
// "settings.json" in the persistent data folder, which the app sets before the first use (without one the
// store lives in memory only). The file is read on first use.
#include <string>

namespace engine {

class SettingsStore {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    // Writes the store through a temporary file renamed over the old one, so a crash leaves either the
    // old or the new store on disk. False when it could not be written; the values stay in memory.
    static bool Save();

    // The file name inside the folder.
    static constexpr const char* FileName = "settings.json";

    // Forgets everything in memory (unsaved changes too); the next use loads from folder, or from the
    // persistent data folder when folder is empty.
    static void ResetForTests(const std::string& folder);
};

} // namespace engine
