/*
 * Turns the two literal arrays pulled in from the data file into string vectors on the first Load
 * call, then gives later callers the same read-only object.
 */
#include "game/PC/VidnookApp/ChatLineDatabase.h"

namespace {

// The asset's data file: two lists of string literals, UserNames and ChatSamples.
#include "game/PC/VidnookApp/ChatLineDatabase.inc"

template <std::size_t N> std::vector<std::string> ToList(const char* const (&items)[N]) {
    return std::vector<std::string>(std::begin(items), std::end(items));
}

} // namespace

std::shared_ptr<const ChatLineDatabase> ChatLineDatabase::Load() {
    // A function-local static is initialised once, even when first calls overlap.
    static const std::shared_ptr<const ChatLineDatabase> asset = [] {
        auto db = std::make_shared<ChatLineDatabase>();
        db->userNames = ToList(UserNames);
        db->chatSamples = ToList(ChatSamples);
        return std::shared_ptr<const ChatLineDatabase>(std::move(db));
    }();
    return asset;
}
