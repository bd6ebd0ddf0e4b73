/*
 * Turns a DateTime into text in three ways. FormatDate walks a pattern of letter runs, quoted text
 * and escapes, taking month names and the time separator from the current culture. FormatRoundTrip
 * writes one fixed layout ending in Z or an offset. FormatGeneralDate leaves the layout to ICU and
 * falls back to FormatDate if ICU cannot set it up. Culture is read on each call, so these belong
 * on the main thread.
 */
#include "engine/text/DateFormat.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include "engine/text/Culture.h"
#include "engine/text/NumberFormat.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {

std::string Padded(int64_t value, size_t width) {
    return FormatInteger(value, static_cast<int>(width));
}

// Needs start inside the pattern; the result is then at least 1, which is what keeps the loops
// that add it to their index moving.
size_t RunLength(std::string_view pattern, size_t start) {
    size_t end = start;
    while (end < pattern.size() && pattern[end] == pattern[start])
        ++end;
    return end - start;
}

bool IsQuote(char c) {
    return c == '\'' || c == '"';
}

// Where a quoted literal starting at `start` ends (one past its closing quote, or the end of the pattern).
size_t LiteralEnd(std::string_view pattern, size_t start) {
    // Only the same kind of quote closes a literal, so a double quote may stand inside single
    // quotes.
    const size_t close = pattern.find(pattern[start], start + 1);
    return close == std::string_view::npos ? pattern.size() : close + 1;
}

// A day number next to the month name asks for the month's "with a day" form, as in "5 марта".
bool HasDayNumber(std::string_view pattern) {
    // Skips quotes and escapes just as FormatDate does, so a d inside literal text does not count.
    // "d MMMM" gives true; "dddd MMMM" gives false, since a run longer than two is not a day
    // number.
    for (size_t i = 0; i < pattern.size();) {
        if (IsQuote(pattern[i])) {
            i = LiteralEnd(pattern, i);
        } else if (pattern[i] == '\\') {
            i += 2;
        } else {
            const size_t run = RunLength(pattern, i);
            if (pattern[i] == 'd' && run <= 2) return true;
            i += run;
        }
    }
    return false;
}

std::string MonthText(const DateTime& time, size_t run, bool dayInPattern) {
    const Culture& culture = Culture::Current();
    // One or two letters give the number, three the short name, four or more the full name.
    if (run <= 2) return Padded(time.Month(), run);
    if (run == 3) return culture.AbbreviatedMonthName(time.Month());
    return dayInPattern ? culture.MonthNameWithDay(time.Month()) : culture.MonthName(time.Month());
}

// The text of one run of a pattern letter; letters that are not tokens are copied.
std::string TokenText(const DateTime& time, char letter, size_t run, bool dayInPattern) {
    const size_t width = std::min<size_t>(run, 2);
    switch (letter) {
    case 'y':
        if (run <= 2) return Padded(time.Year() % 100, run);
        return Padded(time.Year(), run);
    case 'M':
        return MonthText(time, run, dayInPattern);
    case 'd':
        return Padded(time.Day(), width);
    case 'H':
        return Padded(time.Hour(), width);
    case 'h':
        // On the 12-hour clock hours 0 and 12 both read 12, and 13 reads 1.
        return Padded(time.Hour() % 12 == 0 ? 12 : time.Hour() % 12, width);
    case 'm':
        return Padded(time.Minute(), width);
    case 's':
        return Padded(time.Second(), width);
    case 'f':
        // Cuts the seven digits rather than rounding: 1234567 ticks under "fff" give 123. Rounding
        // could carry into the seconds, which are written separately.
        return Padded(time.FractionTicks(), 7).substr(0, std::min<size_t>(run, 7));
    default:
        return std::string(run, letter);
    }
}

} // namespace

std::string FormatDate(const DateTime& time, std::string_view pattern) {
    // Worked out once for the whole pattern, because the day may come after the month.
    const bool dayInPattern = HasDayNumber(pattern);
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (IsQuote(c)) {
            const size_t close = pattern.find(c, i + 1);
            // An unclosed quote takes the rest of the pattern as literal text.
            const size_t textEnd = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, textEnd - i - 1));
            i = LiteralEnd(pattern, i);
        } else if (c == '\\') {
            // A backslash at the very end adds nothing; the index then passes the end and the loop
            // stops.
            if (i + 1 < pattern.size()) out += pattern[i + 1];
            i += 2;
        } else if (c == ':') {
            out += Culture::Current().TimeSeparator();
            ++i;
        } else {
            const size_t run = RunLength(pattern, i);
            out += TokenText(time, c, run, dayInPattern);
            i += run;
        }
    }
    return out;
}

std::string FormatRoundTrip(const DateTime& time) {
    std::string out = Padded(time.Year(), 4) + '-' + Padded(time.Month(), 2) + '-' + Padded(time.Day(), 2) +
                      'T' + Padded(time.Hour(), 2) + ':' + Padded(time.Minute(), 2) + ':' +
                      Padded(time.Second(), 2) + '.' + Padded(time.FractionTicks(), 7);
    // Every other kind is treated as local time and gets the offset in force at that moment.
    if (time.kind == DateTimeKind::Utc) return out + 'Z';

    const int64_t offsetMinutes = Clock::Get()->UtcOffsetTicksOfLocal(time) / DateTime::TicksPerMinute;
    // The sign is written apart, so the division and remainder work on a positive number: -210
    // minutes become 210, then 3 and 30, giving -03:30.
    const int64_t magnitude = std::llabs(offsetMinutes);
    return out + (offsetMinutes < 0 ? '-' : '+') + Padded(magnitude / 60, 2) + ':' +
           Padded(magnitude % 60, 2);
}

std::string FormatGeneralDate(const DateTime& time) {
    // ICU functions do nothing once status holds a failure, so one check after the format is
    // created covers the steps before it.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(Culture::Current().Name(), status);
    locale.setKeywordValue("calendar", "gregorian",
                           status); // our dates are Gregorian whatever the culture's habit
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, locale));
    if (U_FAILURE(status) || !format) return FormatDate(time, "yyyy-MM-dd HH:mm:ss");

    // The value already is the wall-clock time of its kind, so ICU must not move it into a zone, and it must
    // not switch to the Julian calendar before 1582 either.
    std::unique_ptr<icu::Calendar> calendar(format->getCalendar()->clone());
    // The calendar takes ownership of the zone. UTC matches the milliseconds below, which are
    // counted from the wall-clock value without any offset.
    calendar->adoptTimeZone(icu::TimeZone::createTimeZone("Etc/UTC"));
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get())) {
        // Moves the switch from the Julian calendar back to the earliest possible date, so
        // Gregorian rules apply throughout.
        gregorian->setGregorianChange(-std::numeric_limits<double>::max(), status);
    }
    // The format takes ownership, hence release rather than get.
    format->adoptCalendar(calendar.release());

    // ICU counts milliseconds from 1970 as a double. The division is done in integers, so
    // fractions of a millisecond are dropped.
    const double millisSinceUnixEpoch =
        static_cast<double>((time.Ticks() - DateTime::UnixEpochTicks) / (DateTime::TicksPerSecond / 1000));
    icu::UnicodeString text;
    format->format(millisSinceUnixEpoch, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace engine
