#pragma once
// An integer switch in the settings store (a window closed, a bulb on, a panel shown). The store is a
// file the player can edit: only 1 counts as set, whatever else is there.
#include <string>

class StoredMark {
public:
    // `fallback` when the key is absent or holds another type.
    static bool IsSet(const std::string& key, int fallback = 0);
    // Written as 1 or 0 and flushed at once, so the switch survives a crash.
    static void Write(const std::string& key, bool set);
};
