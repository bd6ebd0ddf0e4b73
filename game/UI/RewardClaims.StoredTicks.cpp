// The stored claim time's parse on its own, so the fuzzer of the daily reward's stored ticks links it
// without the rest of the game.
#include <charconv>

#include "engine/time/DateTime.h"
#include "game/UI/RewardClaims.h"

std::int64_t RewardClaims::ParseStoredTicks(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value <= 0 || value > engine::DateTime::MaxTicks) return 0;
    return value;
}
