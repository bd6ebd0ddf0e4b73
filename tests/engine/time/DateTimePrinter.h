#pragma once
// Lets test failures show a DateTime as readable text instead of raw bytes.
#include <ostream>

#include "engine/text/DateFormat.h"
#include "engine/time/DateTime.h"

namespace engine {

inline void PrintTo(const DateTime& time, std::ostream* out) {
    *out << FormatRoundTrip(DateTime(time.Ticks(), DateTimeKind::Utc))
         << (time.kind == DateTimeKind::Local ? " (local)" : "");
}

} // namespace engine
