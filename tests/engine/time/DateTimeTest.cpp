/*
 * Checks DateTime arithmetic on the proleptic Gregorian calendar, from 0001-01-01 to the last tick
 * of 9999. A value is a tick count, ten million to the second, plus a kind label that comparison
 * ignores. Parts are turned into ticks and read back, and sums that would leave the range are
 * expected to stop at MinTicks or MaxTicks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/time/DateTime.h"
#include "tests/engine/time/DateTimePrinter.h"

namespace engine::test {
namespace {

TEST(DateTime, KnownInstants) {
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1).ticks, DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).ticks, DateTime::MinTicks);
    // One tick less than a full second after 23:59:59 is the last representable instant.
    EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59).AddTicks(9'999'999).ticks, DateTime::MaxTicks);
    EXPECT_EQ(DateTime::FromParts(2026, 1, 5, 14, 3, 7).ticks, 639032185870000000);
}

TEST(DateTime, PartsRoundTripOnEveryDayOfTheCalendar) {
    // Walks all 3,652,059 days from 0001-01-01 to 9999-12-31 and checks each against the previous one, so any
    // slip of the 400-, 100- or 4-year cycles shows up on the day it happens.
    int year = 1, month = 1, day = 1;
    // The multiplication stays far below the int64_t limit, as MaxTicks is only about a third of
    // it.
    for (int64_t dayNumber = 0; dayNumber * DateTime::TicksPerDay <= DateTime::MaxTicks; ++dayNumber) {
        const DateTime date(dayNumber * DateTime::TicksPerDay);
        // ASSERT stops at the first wrong day; otherwise one slip could report a failure for
        // millions of later days.
        ASSERT_EQ(date.Year(), year) << dayNumber;
        ASSERT_EQ(date.Month(), month) << dayNumber;
        ASSERT_EQ(date.Day(), day) << dayNumber;
        ASSERT_EQ(DateTime::FromParts(year, month, day).ticks, date.ticks) << dayNumber;
        // The expected date advances by counting, without using ticks. It does depend on
        // DaysInMonth, whose February cases are checked separately in CalendarFacts.
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) month = 1, ++year;
        }
    }
    // The final step rolls over from 9999-12-31, so this value confirms that the walk covered the
    // whole calendar.
    EXPECT_EQ(year, 10000);
}

TEST(DateTime, TimeOfDayPartsNearBothEnds) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // 1600 and 2000 are leap years because 400 divides them, while 1900 ends February on the 28th.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0},     {1, 1, 1, 23, 59, 59},  {1, 12, 31, 12, 30, 45},
        {4, 2, 29, 6, 7, 8},    {1600, 2, 29, 1, 2, 3}, {1900, 2, 28, 4, 5, 6},
        {2000, 2, 29, 7, 8, 9}, {9999, 1, 1, 0, 0, 1},  {9999, 12, 31, 23, 59, 59},
    };
    for (const Case& c : cases) {
        const DateTime t = DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(t.Year(), c.year);
        EXPECT_EQ(t.Month(), c.month);
        EXPECT_EQ(t.Day(), c.day);
        EXPECT_EQ(t.Hour(), c.hour);
        EXPECT_EQ(t.Minute(), c.minute);
        EXPECT_EQ(t.Second(), c.second);
        EXPECT_EQ(t.FractionTicks(), 0);
        EXPECT_EQ(t.DateOnly(), DateTime::FromParts(c.year, c.month, c.day));
    }
    EXPECT_EQ(DateTime(DateTime::MaxTicks).FractionTicks(), 9'999'999);
    // The last 9,999,999 ticks are 999.9999 milliseconds, and the part is cut, not rounded up to
    // 1000.
    EXPECT_EQ(DateTime(DateTime::MaxTicks).Millisecond(), 999);
}

TEST(DateTime, OutOfRangeValuesAreClamped) {
    EXPECT_EQ(DateTime(-5).ticks, DateTime::MinTicks);
    EXPECT_EQ(DateTime(std::numeric_limits<int64_t>::max()).ticks, DateTime::MaxTicks);
    EXPECT_EQ(DateTime(std::numeric_limits<int64_t>::min()).ticks, DateTime::MinTicks);

    // The constructor clamps, but the public field accepts anything, so the methods that read it
    // must clamp again.
    DateTime handWritten;
    handWritten.ticks = -100; // a corrupt save value written straight into the field
    EXPECT_EQ(handWritten.Year(), 1);
    handWritten.ticks = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(handWritten.Year(), 9999);
    EXPECT_EQ(handWritten.AddSeconds(1).ticks, DateTime::MaxTicks);

    // Each part is limited on its own and nothing carries over: month 13 becomes 12 instead of
    // January of the next year, and minute 61 becomes 59. The day limit depends on the year and
    // month, so those have to be settled first.
    const DateTime clamped = DateTime::FromParts(0, 13, 40, 25, 61, -1);
    EXPECT_EQ(clamped, DateTime::FromParts(1, 12, 31, 23, 59, 0));
    EXPECT_EQ(DateTime::FromParts(2023, 2, 29).Day(), 28);
    EXPECT_EQ(DateTime::FromParts(10000, 1, 1).Year(), 9999);
}

TEST(DateTime, AddingTimeSaturatesAtTheEnds) {
    const DateTime start = DateTime::FromParts(2026, 1, 5);
    const DateTime last(DateTime::MaxTicks);
    const DateTime first(DateTime::MinTicks);
    EXPECT_EQ(start.AddSeconds(0.5).ticks - start.ticks, 5'000'000);
    EXPECT_EQ(start.AddSeconds(-90.25).ticks - start.ticks, -902'500'000);
    EXPECT_EQ(start.AddSeconds(1.5e-7).ticks - start.ticks, 1); // below a tick is dropped
    // 8000 years of 365 days still fit in int64_t as ticks but pass the end of 9999, whereas 1e300
    // seconds fit in neither. Both cases must give the same last instant.
    EXPECT_EQ(start.AddSeconds(86400.0 * 365 * 8000), last);
    EXPECT_EQ(start.AddSeconds(1e300), last);
    EXPECT_EQ(start.AddSeconds(-1e300), first);
    EXPECT_EQ(start.AddSeconds(std::numeric_limits<double>::infinity()), last);
    EXPECT_EQ(start.AddSeconds(-std::numeric_limits<double>::infinity()), first);
    // NaN compares false with both limits, so it needs its own handling; the time stays unchanged.
    EXPECT_EQ(start.AddSeconds(std::numeric_limits<double>::quiet_NaN()), start);
    EXPECT_EQ(last.AddSeconds(1), last);
    EXPECT_EQ(first.AddSeconds(-1), first);
    // The extreme int64_t steps are valid arguments, and the result is held at the opposite end of
    // the range.
    EXPECT_EQ(last.AddTicks(std::numeric_limits<int64_t>::min()), first);
    EXPECT_EQ(first.AddTicks(std::numeric_limits<int64_t>::max()), last);
    EXPECT_EQ(start.AddSeconds(3600).kind, DateTimeKind::Utc);
    // The kind is kept even when the result is clamped.
    EXPECT_EQ(DateTime(0, DateTimeKind::Local).AddSeconds(-1).kind, DateTimeKind::Local);
}

TEST(DateTime, DifferencesAndOrder) {
    const DateTime a = DateTime::FromParts(2026, 1, 5, 12, 0, 0);
    const DateTime b = DateTime::FromParts(2026, 1, 7, 0, 0, 0);
    // From noon on the 5th to midnight starting the 7th is 36 hours, or 1.5 days. The result is
    // positive when the second argument is later.
    EXPECT_DOUBLE_EQ(DateTime::TotalDaysBetween(a, b), 1.5);
    EXPECT_DOUBLE_EQ(DateTime::TotalDaysBetween(b, a), -1.5);
    EXPECT_DOUBLE_EQ(DateTime::TotalSecondsBetween(a, b), 129600.0);
    // The range is one tick short of 3,652,059 whole days, hence a tolerance instead of an exact
    // match.
    EXPECT_NEAR(DateTime::TotalDaysBetween(DateTime(DateTime::MinTicks), DateTime(DateTime::MaxTicks)),
                3652059.0, 1.0);
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
    EXPECT_EQ(a, DateTime(a.ticks, DateTimeKind::Local)); // the kind is a label, not part of the value
}

TEST(DateTime, CalendarFacts) {
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).DayOfWeek(), 1);    // Monday
    EXPECT_EQ(DateTime::FromParts(2026, 1, 5).DayOfWeek(), 1); // Monday
    EXPECT_EQ(DateTime::FromParts(2000, 1, 1).DayOfWeek(), 6); // Saturday
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    // A century year is a leap year only when 400 divides it, so 1900 is not, although 4 divides
    // it.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
}

} // namespace
} // namespace engine::test
