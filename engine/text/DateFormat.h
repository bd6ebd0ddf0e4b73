#pragma once
// Date and time to text in the current culture (Culture::Current()).
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace engine {

// Custom date patterns. Tokens: yyyy (and longer: zero-padded year), yy (two-digit year), y; MMMM (full month
// name; the form used next to a day number when the pattern has d or dd), MMM (abbreviated), MM, M; dd, d;
// HH, H (24-hour), hh, h (12-hour); mm, m; ss, s; f..fffffff (fraction of the second, cut, not rounded).
// ':' becomes the culture's time separator; text in '...' or "..." and a character after '\' are copied as
// is; every other character is copied too (so "dd-MM-yy" keeps its hyphens and '/' stays '/').
std::string FormatDate(const DateTime& time, std::string_view pattern);

// Round-trip ISO 8601 text, the "O" of format strings: 2026-01-05T14:03:07.0000000Z for UTC, and for local
// time the offset of the current clock's zone in place of the Z: 2026-01-05T15:03:07.0000000+01:00.
std::string FormatRoundTrip(const DateTime& time);

// The culture's general date and time (short date, time with seconds), the text of a plain "{0}".
std::string FormatGeneralDate(const DateTime& time);

} // namespace engine
