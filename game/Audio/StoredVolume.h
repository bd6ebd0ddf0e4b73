#pragma once
// A channel volume in the settings store. The store is a file the player can edit, so a value read back
// is held to 0..1 and one that is not a number at all gives way to the caller's fallback.
#include <string>

class StoredVolume {
public:
    static float Read(const std::string& key, float fallback);
    // Written and flushed at once, so a slider's last position survives a crash.
    static void Write(const std::string& key, float volume);
};
