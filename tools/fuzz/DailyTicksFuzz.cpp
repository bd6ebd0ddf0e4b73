// libFuzzer target: the daily reward's stored claim time ("DR_LastTicks" in settings.json, which a player
// can edit) reads as a point in time the calendar holds, or as 0 (never claimed), never anything else; only
// plain decimal digits are read as a time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/time/DateTime.h"
#include "game/UI/RewardClaims.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::int64_t ticks = RewardClaims::ParseStoredTicks(text);
    if (ticks == 0) return 0;
    if (ticks < 0 || ticks > engine::DateTime::MaxTicks) std::abort();
    for (const char c : text)
        if (c < '0' || c > '9') std::abort();
    return 0;
}
