/*
 * Converts between calendar parts and a single count of ticks since 0001-01-01, using Gregorian
 * leap year rules throughout. FromParts builds the count, and the date getters split it again
 * through CivilFromDays on each call, with nothing cached. Out-of-range parts and offsets are
 * clamped, not reported. Conversion between local and universal time is left to the process-wide
 * clock.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Clock.h"

namespace engine {
namespace {

// 400 years hold 97 leap days, 100 years 24 and 4 years 1, when counted from the start of a cycle:
// 400 * 365 + 97 = 146097.
constexpr int64_t DaysPer400Years = 146097;
constexpr int64_t DaysPer100Years = 36524;
constexpr int64_t DaysPer4Years = 1461;
// The second row is for leap years. Entry m is the number of days up to the end of month m, so
// table[m] - table[m - 1] is that month's length, and the last entry is the whole year.
constexpr int DaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

struct CivilDate {
    int year;
    int month;
    int day;
};

int64_t DaysBeforeYear(int year) {
    // Counts the leap days of the years already finished: for 2001 that is 500 - 20 + 5 = 485,
    // added to 2000 * 365.
    const int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

// Splits a day number (0 = 0001-01-01) into year, month and day by peeling off 400-, 100-, 4- and 1-year
// cycles.
CivilDate CivilFromDays(int64_t days) {
    // Day 146096 shows why two quotients are capped at 3. It gives 4 centuries, cut to 3, then 24
    // four-year cycles, then 4 years, cut to 3, with 365 days left: 0400-12-31. Uncapped, the last
    // day of a cycle would fall into the next year. The day number must not be negative, since
    // division rounds toward zero.
    const int64_t cycles400 = days / DaysPer400Years;
    days -= cycles400 * DaysPer400Years;
    const int64_t cycles100 = std::min<int64_t>(days / DaysPer100Years, 3); // the 400th year is a leap year
    days -= cycles100 * DaysPer100Years;
    const int64_t cycles4 = days / DaysPer4Years;
    days -= cycles4 * DaysPer4Years;
    const int64_t years = std::min<int64_t>(days / 365, 3); // the 4th year of a cycle is the leap year
    days -= years * 365;

    CivilDate date{};
    date.year = static_cast<int>(cycles400 * 400 + cycles100 * 100 + cycles4 * 4 + years + 1);
    const int* table = DaysBeforeMonth[DateTime::IsLeapYear(date.year) ? 1 : 0];
    int month = 1;
    // Stops at month 12 at the latest, because the days left are fewer than the table's last
    // entry.
    while (days >= table[month])
        ++month;
    date.month = month;
    date.day = static_cast<int>(days - table[month - 1]) + 1;
    return date;
}

CivilDate CivilOf(int64_t ticks) {
    return CivilFromDays(ticks / DateTime::TicksPerDay);
}

} // namespace

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    // The month indexes the table, so it is brought into range first.
    month = std::clamp(month, 1, 12);
    const int* table = DaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    return table[month] - table[month - 1];
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             DateTimeKind kind) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // The day comes last because its limit depends on the year and month already clamped: 31
    // February 2023 becomes the 28th.
    day = std::clamp(day, 1, DaysInMonth(year, month));
    const int64_t days =
        DaysBeforeYear(year) + DaysBeforeMonth[IsLeapYear(year) ? 1 : 0][month - 1] + (day - 1);
    // Each part is clamped by itself and nothing carries over: 60 seconds become 59, not another
    // minute.
    const int64_t timeOfDay = std::clamp(hour, 0, 23) * TicksPerHour +
                              std::clamp(minute, 0, 59) * TicksPerMinute +
                              std::clamp(second, 0, 59) * TicksPerSecond;
    return DateTime(days * TicksPerDay + timeOfDay, kind);
}

int DateTime::Year() const {
    return CivilOf(Ticks()).year;
}
int DateTime::Month() const {
    return CivilOf(Ticks()).month;
}
int DateTime::Day() const {
    return CivilOf(Ticks()).day;
}
int DateTime::Hour() const {
    return static_cast<int>(Ticks() / TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(Ticks() / TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(Ticks() / TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(Ticks() / 10'000 % 1000);
}
int DateTime::FractionTicks() const {
    // The whole part below a second, so it includes what Millisecond returns.
    return static_cast<int>(Ticks() % TicksPerSecond);
}
int DateTime::DayOfWeek() const {
    // Sunday is 0. Day 0 is a Monday, hence the added 1: day 6 gives 7 % 7 = 0.
    return static_cast<int>((Ticks() / TicksPerDay + 1) % 7);
} // 0001-01-01: Monday

DateTime DateTime::DateOnly() const {
    return DateTime(Ticks() - Ticks() % TicksPerDay, kind);
}

DateTime DateTime::AddTicks(int64_t delta) const {
    // Both operands lie within about ±9.2e18 only when delta does; clamp delta first so the sum cannot
    // overflow.
    delta = std::clamp(delta, -MaxTicks, MaxTicks);
    return DateTime(Ticks() + delta, kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN fails both range comparisons below and would reach the integer cast, whose result is
    // then undefined.
    if (std::isnan(seconds)) return *this;
    // The division drops the last partial second; adding 1 keeps offsets within that second from
    // being cut off too early.
    constexpr double MaxSeconds = static_cast<double>(MaxTicks / TicksPerSecond) + 1.0;
    if (seconds >= MaxSeconds) return DateTime(MaxTicks, kind);
    if (seconds <= -MaxSeconds) return DateTime(MinTicks, kind);
    // Whole seconds are exact in a double this small; only the fraction is scaled, so large offsets keep
    // precision.
    const double whole = std::trunc(seconds);
    // trunc rounds toward zero, so both parts share a sign: -1.5 splits into -1 and -0.5. Anything
    // smaller than a tick is dropped.
    const int64_t delta = static_cast<int64_t>(whole) * TicksPerSecond +
                          static_cast<int64_t>((seconds - whole) * static_cast<double>(TicksPerSecond));
    return AddTicks(delta);
}

DateTime DateTime::ToLocalTime() const {
    return Clock::Get()->ToLocal(*this);
}
DateTime DateTime::ToUniversalTime() const {
    return Clock::Get()->ToUniversal(*this);
}

double DateTime::TotalDaysBetween(const DateTime& from, const DateTime& to) {
    // Subtracts as integers before converting, so close dates keep their tick precision. The
    // result is negative when `to` is earlier, and the kinds are not compared or converted.
    return static_cast<double>(to.Ticks() - from.Ticks()) / static_cast<double>(TicksPerDay);
}

double DateTime::TotalSecondsBetween(const DateTime& from, const DateTime& to) {
    return static_cast<double>(to.Ticks() - from.Ticks()) / static_cast<double>(TicksPerSecond);
}

} // namespace engine
