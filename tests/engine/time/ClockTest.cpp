/*
 * Checks the process-wide Clock, first with a fake that tests move by hand and then with the
 * system clock, along with the conversions between UTC and local time that depend on it. A test
 * installs its fake through Clock::Set, and the fixture puts the system clock back afterwards. The
 * zone tests use a SystemClock directly and change the TZ variable instead, which the C library is
 * told to read again through tzset.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "engine/time/SystemClock.h"
#include "tests/engine/time/DateTimePrinter.h"

namespace engine::test {
namespace {

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::Set(nullptr); }
};

TEST_F(ClockTest, FakeClockMovesOnlyWhenTold) {
    auto fake = std::make_shared<FakeClock>(DateTime::FromParts(2026, 1, 5, 14, 3, 7).ticks);
    Clock::Set(fake);
    EXPECT_EQ(Clock::UtcNow(), DateTime::FromParts(2026, 1, 5, 14, 3, 7));
    EXPECT_EQ(Clock::UtcNow().kind, DateTimeKind::Utc);
    // Taken before the move, because only the difference between two steady readings is compared.
    const double steady = Clock::SteadySeconds();
    fake->AdvanceSeconds(53.5);
    // 14:03:07 plus 53.5 s is 14:04:00.5.
    EXPECT_EQ(Clock::UtcNow(), DateTime::FromParts(2026, 1, 5, 14, 4, 0).AddSeconds(0.5));
    EXPECT_NEAR(Clock::SteadySeconds() - steady, 53.5, 1e-4) << "spans of real time follow the fake too";
    // Adding this to the current ticks would overflow; the clock stops at the last valid moment
    // instead, and below at the first.
    fake->AdvanceTicks(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Clock::UtcNow().ticks, DateTime::MaxTicks);
    fake->SetUtcTicks(-1);
    EXPECT_EQ(Clock::UtcNow().ticks, DateTime::MinTicks);
}

TEST_F(ClockTest, LocalTimeUsesTheClockZone) {
    auto fake = std::make_shared<FakeClock>(DateTime::FromParts(2026, 1, 5, 23, 30, 0).ticks);
    // Ninety minutes carry 23:30 past midnight, so the date has to change along with the hour.
    fake->SetUtcOffsetMinutes(90);
    Clock::Set(fake);

    const DateTime local = Clock::LocalNow();
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    EXPECT_EQ(local, DateTime::FromParts(2026, 1, 6, 1, 0, 0));
    EXPECT_EQ(local.ToUniversalTime(), Clock::UtcNow());
    EXPECT_EQ(local.ToUniversalTime().kind, DateTimeKind::Utc);
    EXPECT_EQ(Clock::UtcNow().ToLocalTime(), local);
    EXPECT_EQ(local.ToLocalTime(), local); // already local: unchanged

    // At either end of the range the shift would leave it, so the result is held at the limit. The
    // second offset tries the same with the opposite sign.
    fake->SetUtcOffsetMinutes(-14 * 60);
    EXPECT_EQ(DateTime(DateTime::MinTicks).ToLocalTime().ticks, DateTime::MinTicks);
    EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Local).ToUniversalTime().ticks, DateTime::MaxTicks);
    fake->SetUtcOffsetMinutes(14 * 60);
    EXPECT_EQ(DateTime(DateTime::MaxTicks).ToLocalTime().ticks, DateTime::MaxTicks);
    EXPECT_EQ(DateTime(DateTime::MinTicks, DateTimeKind::Local).ToUniversalTime().ticks, DateTime::MinTicks);
}

TEST_F(ClockTest, NullRestoresTheSystemClock) {
    Clock::Set(std::make_shared<FakeClock>());
    Clock::Set(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SystemClock>(Clock::Get()), nullptr);
    const DateTime now = Clock::UtcNow();
    // Wide bounds, as the real date of the machine is not known here.
    EXPECT_GT(now, DateTime::FromParts(2024, 1, 1));
    EXPECT_LT(now, DateTime::FromParts(2200, 1, 1));
}

// Points the process at a fixed POSIX zone for one test and puts the previous TZ back afterwards.
class SystemZoneTest : public ClockTest {
protected:
    void SetUp() override {
        // Copied into a string, since the pointer from getenv may not survive the setenv in
        // UseZone.
        if (const char* tz = std::getenv("TZ")) previous = tz;
    }
    void TearDown() override {
        if (previous)
            setenv("TZ", previous->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        ClockTest::TearDown();
    }
    static void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    // Empty when TZ was not set at all, which differs from a TZ set to an empty string; TearDown
    // then unsets it.
    std::optional<std::string> previous;
};

TEST_F(SystemZoneTest, OffsetsComeFromTheOperatingSystem) {
    SystemClock clock;
    // POSIX counts the offset westward, so the minus sign means east.
    UseZone("XYZ-2"); // two hours east of UTC
    EXPECT_EQ(clock.UtcOffsetTicksAt(DateTime::FromParts(2026, 1, 5).ticks), 2 * DateTime::TicksPerHour);
    EXPECT_EQ(clock.ToLocal(DateTime::FromParts(2026, 1, 5, 23, 0, 0)),
              DateTime::FromParts(2026, 1, 6, 1, 0, 0));

    // Central European rules: +1 in winter, +2 in summer, switching on the last Sundays of March and October.
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const DateTime summer = DateTime::FromParts(2026, 7, 1, 12, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(clock.ToUniversal(summer), DateTime::FromParts(2026, 7, 1, 10, 0, 0));
    const DateTime winter = DateTime::FromParts(2026, 1, 1, 12, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(clock.ToUniversal(winter), DateTime::FromParts(2026, 1, 1, 11, 0, 0));

    // The far ends of the range do not break the conversion.
    EXPECT_EQ(clock.ToLocal(DateTime(DateTime::MaxTicks)).ticks, DateTime::MaxTicks);
    // The zone is still east of UTC here, so going to UTC would step below the first tick.
    EXPECT_EQ(clock.ToUniversal(DateTime(DateTime::MinTicks, DateTimeKind::Local)).ticks, DateTime::MinTicks);
}

} // namespace
} // namespace engine::test
