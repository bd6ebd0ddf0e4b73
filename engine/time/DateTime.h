#pragma once
// A point in time as 100-nanosecond ticks since 0001-01-01 00:00:00 on the proleptic Gregorian calendar,
// tagged as UTC or local wall-clock time. The save record stores these ticks, so the arithmetic is exact
// integer math across the whole range of years 1 to 9999, and nothing here can overflow: every value
// that leaves the range is clamped to its nearest end.
#include <compare>
#include <cstdint>

namespace engine {

enum class DateTimeKind { Utc, Local };

struct DateTime {
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3155378975999999999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr int64_t UnixEpochTicks = 621355968000000000; // 1970-01-01 00:00:00

    // Read directly by saving code; the accessors clamp again so a hand-written out-of-range value is safe.
    int64_t ticks = MinTicks;
    DateTimeKind kind = DateTimeKind::Utc;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks_, DateTimeKind kind_ = DateTimeKind::Utc)
        : ticks(ClampTicks(ticks_)), kind(kind_) {}

    static constexpr int64_t ClampTicks(int64_t t) {
        return t < MinTicks ? MinTicks : t > MaxTicks ? MaxTicks : t;
    }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // Parts outside their ranges (month 13, 31 February, hour 25, year 0) are clamped to the nearest valid
    // value.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Utc);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int FractionTicks() const; // 0..9999999, the part below one second
    int DayOfWeek() const;     // 0 = Sunday .. 6 = Saturday

    DateTime DateOnly() const; // midnight at the start of the same day, same kind
    DateTime AddTicks(int64_t delta) const;
    DateTime
    AddSeconds(double seconds) const; // sub-tick remainders are dropped toward zero; NaN adds nothing

    // Conversions use the time zone of the current clock (Clock::Get()), so a fake clock fixes them in tests.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    // Signed days from `from` to `to`, by ticks alone (kinds are not reconciled).
    static double TotalDaysBetween(const DateTime& from, const DateTime& to);
    static double TotalSecondsBetween(const DateTime& from, const DateTime& to);

    // Comparison looks at ticks only, as a wall-clock value; the kind is a label, not part of the value.
    constexpr bool operator==(const DateTime& o) const { return Ticks() == o.Ticks(); }
    constexpr std::strong_ordering operator<=>(const DateTime& o) const { return Ticks() <=> o.Ticks(); }

    constexpr int64_t Ticks() const { return ClampTicks(ticks); }
};

} // namespace engine
