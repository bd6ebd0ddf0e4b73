/*
 * Translates between keys and their control names through one table indexed by the enum value, so
 * both directions share a spelling. Finding a name is a range-checked index; finding a key is a
 * linear search that ignores ASCII case.
 */
#include "engine/input/Key.h"

#include <array>

#include "engine/input/InputNames.h"

namespace engine {

namespace {

// Entries must stand in the order of Key: Key::Digit0 is 27, and Names[27] is "0".
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> Names = {
    "",           "a",         "b",         "c",       "d",         "e",         "f",          "g",
    "h",          "i",         "j",         "k",       "l",         "m",         "n",          "o",
    "p",          "q",         "r",         "s",       "t",         "u",         "v",          "w",
    "x",          "y",         "z",         "0",       "1",         "2",         "3",          "4",
    "5",          "6",         "7",         "8",       "9",         "space",     "enter",      "escape",
    "tab",        "backspace", "delete",    "upArrow", "downArrow", "leftArrow", "rightArrow", "leftShift",
    "rightShift", "leftCtrl",  "rightCtrl", "leftAlt", "rightAlt",  "home",      "end",        "pageUp",
    "pageDown",
};

} // namespace

std::string_view KeyControlName(Key key) {
    const int i = static_cast<int>(key);
    return (i >= 0 && i < static_cast<int>(Key::Count)) ? Names[i] : std::string_view{};
}

Key KeyFromControlName(std::string_view name) {
    if (name.empty()) return Key::None;
    // Starts at 1 because entry 0 is the empty name of Key::None.
    for (int i = 1; i < static_cast<int>(Key::Count); ++i) {
        if (SameIgnoringCase(Names[i], name)) return static_cast<Key>(i);
    }
    return Key::None;
}

} // namespace engine
