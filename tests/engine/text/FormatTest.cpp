/*
 * Checks how numbers, text and dates become strings under a chosen culture, and how 64-bit
 * integers are read back from text. The current culture belongs to the whole process, so a test
 * whose result depends on it calls Use before formatting, and the fixture restores both culture
 * and clock afterwards. Larger groups of cases are tables whose rows hold the input and the
 * expected text, with one column per culture where the results differ. Format takes a pattern with
 * numbered placeholders and a list of arguments; the narrower functions beneath it are also called
 * directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "engine/time/FakeClock.h"
#include "tests/engine/text/CultureScope.h"

namespace engine::test {
namespace {

class FormatTest : public CultureTest {
protected:
    // Passing null brings the system clock back after a test that installed a fake one. The base
    // call has to stay, or the culture chosen by Use would leak into the next test.
    void TearDown() override {
        Clock::Set(nullptr);
        CultureTest::TearDown();
    }
};

struct NumberCase {
    const char* pattern;
    double value;
    const char* enUS;
    const char* deDE;
};

const NumberCase NumberCases[] = {
    {"Ð {0:F0}", 1500.4, "Ð 1500", "Ð 1500"},
    {"{0:F0}", 1234.56, "1235", "1235"},
    {"{0:F0}", 9999.98, "10000", "10000"},
    {"{0:F0}", -500.0, "-500", "-500"},
    {"{0:F0}", -0.0001, "0", "0"},
    {"{0:F0}", -0.4, "0", "0"},
    {"{0:F0}", 0.5, "1", "1"},
    {"{0:F0}", -2.5, "-3", "-3"},
    {"{0:F0}", 1234567.0, "1234567", "1234567"}, // never grouped
    {"Ð {0:F2}", 0.0, "Ð 0.00", "Ð 0,00"},
    {"{0:F2}", 0.125, "0.13", "0,13"}, // an exact half rounds away from zero
    {"{0:F2}", 2.675, "2.67", "2,67"}, // stored just below the half
    {"{0:F2}", -0.004, "0.00", "0,00"},
    {"{0:F2}", 99.999, "100.00", "100,00"},
    {"{0:F1}", 1e21, "1000000000000000000000.0", "1000000000000000000000,0"},
    {"{0:0.0}", 1.25, "1.3", "1,3"},
    {"{0:0.0}", 1000.0, "1000.0", "1000,0"},
    {"{0:0.0}", 999.95, "1000.0", "1000,0"},
    {"{0:0.0}", 999.949, "999.9", "999,9"},
    {"{0:0.0}", 0.04, "0.0", "0,0"},
    // A custom pattern rounds the number as written, not the binary value just below it.
    {"{0:0.0}", 1.15, "1.2", "1,2"},
    {"{0:0.00}", 2.675, "2.68", "2,68"},
    {"{0:0.0}", -1.15, "-1.2", "-1,2"},
    {"{0:0.0}", 1.149, "1.1", "1,1"},
    {"{0:0.0}", 123456789012.35, "123456789012.4", "123456789012,4"},
    {"{0:0.0}", 1e20, "100000000000000000000.0", "100000000000000000000,0"},
    {"{0:0.0}", 0.00005, "0.0", "0,0"},
    {"{0:0.##}", 3.1, "3.1", "3,1"},
    {"{0}", 0.1, "0.1", "0,1"},
    {"{0}", 123456.5, "123456.5", "123456,5"},
    {"{0}", -60.0, "-60", "-60"},
    {"{0}", 1e20, "1E+20", "1E+20"},
    {"{0}", 1e-5, "1E-05", "1E-05"},
    {"{0}", 0.0001, "0.0001", "0,0001"},
    {"{0}", 12345678901234567.0, "12345678901234568", "12345678901234568"},
};

TEST_F(FormatTest, NumbersFollowTheCulture) {
    for (const auto* culture : {"en-US", "de-DE"}) {
        Use(culture);
        for (const NumberCase& c : NumberCases) {
            // Any culture other than en-US is compared with the deDE column, so adding a third one
            // to the loop needs a column of its own.
            const std::string expected = std::string(culture) == "en-US" ? c.enUS : c.deDE;
            EXPECT_EQ(Format(c.pattern, {c.value}), expected)
                << culture << " " << c.pattern << " " << c.value;
        }
    }
}

TEST_F(FormatTest, FloatsFormatTheirOwnValue) {
    Use("de-DE");
    EXPECT_EQ(Format("{0}", {0.1f}), "0,1"); // shortest for a float, not the double it widens to
    // Two to the 24th: eight digits, still written in full, while 1e10f below turns to an
    // exponent.
    EXPECT_EQ(Format("{0}", {16777216.0f}), "16777216");
    EXPECT_EQ(Format("{0}", {1e10f}), "1E+10");
    // The float nearest 2.675 is about 2.67499995, so rounding the stored value gives 2.67.
    EXPECT_EQ(Format("{0:F2}", {2.675f}), "2,67");
    EXPECT_EQ(Format("{0:F0}", {1500.4f}), "1500");
    EXPECT_EQ(Format("{0:F0}", {-0.4f}), "0");
    EXPECT_EQ(Format("{0:0.0}", {1.15f}), "1,2"); // to a float's own seven digits
}

TEST_F(FormatTest, CultureMinusSignIsUsed) {
    Use("sv-SE"); // writes U+2212 MINUS SIGN
    EXPECT_EQ(Format("{0:F0}", {-500.0}), "\u2212500");
    EXPECT_EQ(Format("{0}", {-25000}), "\u221225000");
    // The width of D counts digits only, so the sign comes on top of the two.
    EXPECT_EQ(Format("{0:D2}", {-5}), "\u221205");
    // The sign inside an exponent follows the culture as well.
    EXPECT_EQ(Format("{0}", {1e-5}), "1E\u221205");
    EXPECT_EQ(FormatInt64(-5), "-5"); // invariant
}

TEST_F(FormatTest, Integers) {
    Use("de-DE");
    EXPECT_EQ(Format("{0}", {1234}), "1234");
    EXPECT_EQ(Format("{0}", {int64_t{-25000}}), "-25000");
    // The lowest value has no positive counterpart in 64 bits, so an implementation that simply
    // negated it before writing the digits would overflow.
    EXPECT_EQ(Format("{0}", {std::numeric_limits<int64_t>::min()}), "-9223372036854775808");
    // Above the int64 range, so unsigned arguments must keep their own type and not pass through a
    // signed one.
    EXPECT_EQ(Format("{0}", {std::numeric_limits<uint64_t>::max()}), "18446744073709551615");
    EXPECT_EQ(Format("{0:D2}", {5}), "05");
    EXPECT_EQ(Format("{0:D2}", {123}), "123");
    EXPECT_EQ(Format("{0:D2}", {-5}), "-05");
    EXPECT_EQ(Format("{0:D}", {7}), "7");
    EXPECT_EQ(Format("{0:F0}", {1500}), "1500");
    // Integers must not go through double here: the nearest double to this value ends in 808, not
    // 807.
    EXPECT_EQ(Format("{0:F2}", {std::numeric_limits<int64_t>::max()}), "9223372036854775807,00");
    EXPECT_EQ(Format("{0:0.0}", {std::numeric_limits<int64_t>::max()}), "9223372036854775807,0");
    EXPECT_EQ(Format("{0:000}", {-7}), "-007");
    EXPECT_EQ(Format("{0}:{1:D2}:{2:D2}", {1, 2, 5}), "1:02:05");
    EXPECT_EQ(Format("{0:D2}:{1:D2}", {1, 36}), "01:36");
    // Grouped by three with ',' in every culture; nothing to group below 1000.
    EXPECT_EQ(Format("{0:N0}|{1:N0}|{2:N0}|{3:N0}", {999, 1000, 123456789, -25000}),
              "999|1,000|123,456,789|-25,000");
    EXPECT_EQ(Format("{0:N0}", {std::numeric_limits<int64_t>::min()}), "-9,223,372,036,854,775,808");
}

TEST_F(FormatTest, TextAndOtherArguments) {
    const std::string placement = "Rewarded_Android";
    EXPECT_EQ(Format("Ad Completed: {0} - {1}", {placement, "COMPLETED"}),
              "Ad Completed: Rewarded_Android - COMPLETED");
    // An argument may be used more than once, and a char is written as a character, not as its
    // number.
    EXPECT_EQ(Format("{0}{1}{0}", {std::string_view("ab"), 'c'}), "abcab");
    EXPECT_EQ(Format("{0} {1}", {true, false}), "True False");
    // The temporary string lives until the end of the full expression, so it is still there while
    // Format reads it.
    EXPECT_EQ(Format("{0}|{1}|{2}", {std::string("temporary"), size_t{42}, static_cast<short>(-3)}),
              "temporary|42|-3");
    EXPECT_EQ(Format("{0}", {static_cast<const char*>(nullptr)}), "");
    // A positive width pads on the left and a negative one on the right: "ab" in 5 gets three
    // spaces. A width smaller than the text does not cut it, so "long" in 2 stays whole.
    EXPECT_EQ(Format("[{0,5}] [{0,-5}] [{1,2}]", {"ab", "long"}), "[   ab] [ab   ] [long]");
}

TEST_F(FormatTest, BracesAndBadPlaceholdersStayAsWritten) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // A placeholder that cannot be filled is copied as it stands instead of raising an error. In
    // "{a{0}" the first brace opens nothing valid and is kept, and reading goes on soon enough to
    // fill {0}, giving "{ax". Doubled braces collapse to one.
    const Case cases[] = {
        {"{{0}} is {0}", "{0} is x"},
        {"}}{{", "}{"},
        {"{0", "{0"},
        {"tail {", "tail {"},
        {"{1}", "{1}"},
        {"{x}", "{x}"},
        {"{}", "{}"},
        {"{-1}", "{-1}"},
        {"{99999999999999999999}", "{99999999999999999999}"},
        {"{a{0}", "{ax"},
        {"lone } brace", "lone } brace"},
        {"{0:D2}", "x"}, // text ignores its specifier
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.pattern, {"x"}), c.expected) << c.pattern;

    EXPECT_EQ(Format("{0:D2}", {1.5}), "{0:D2}"); // no integer padding for a fraction
    EXPECT_EQ(Format("{0:Q}", {1}), "{0:Q}");
    EXPECT_EQ(Format("no args {0}", {}), "no args {0}");
}

TEST_F(FormatTest, Dates) {
    const DateTime time = DateTime::FromParts(2026, 3, 5, 14, 3, 7);
    for (const auto* culture : {"en-US", "de-DE"}) {
        Use(culture);
        EXPECT_EQ(FormatDate(time, "HH:mm"), "14:03");
        EXPECT_EQ(FormatDate(time, "dd-MM-yy"), "05-03-26");
        EXPECT_EQ(Format("{0:O}", {time}), "2026-03-05T14:03:07.0000000Z");
        // Only the first colon ends the index; the later one belongs to the date pattern.
        EXPECT_EQ(Format("{0:HH:mm}", {time}), "14:03");
    }
    Use("en-US");
    EXPECT_EQ(FormatDate(time, "MMMM d, yyyy"), "March 5, 2026");
    Use("de-DE");
    EXPECT_EQ(FormatDate(time, "MMMM d, yyyy"), "März 5, 2026");
    Use("fi-FI");
    EXPECT_EQ(FormatDate(time, "HH:mm"), "14.03"); // the culture's time separator
    // Unlike the colon, a dash in the pattern is literal and stays the same in every culture
    // tested here.
    EXPECT_EQ(FormatDate(time, "dd-MM-yy"), "05-03-26");
    Use("ru-RU");
    EXPECT_EQ(FormatDate(time, "MMMM d, yyyy"), "марта 5, 2026"); // the form used with a day number
    // With no day in the pattern the month takes its standalone form.
    EXPECT_EQ(FormatDate(time, "MMMM yyyy"), "март 2026");
}

TEST_F(FormatTest, DateTokens) {
    Use("en-US");
    // Single-digit parts tell the padded tokens from the unpadded ones. A tick is 100 ns, so
    // 1234567 of them are 0.1234567 s: fff shows 123 and the O format all seven digits.
    const DateTime time = DateTime::FromParts(5, 1, 9, 7, 4, 2).AddTicks(1234567);
    EXPECT_EQ(FormatDate(time, "yyyy yy y MMM MM M dd d HH H hh h mm m ss s fff"),
              "0005 05 5 Jan 01 1 09 9 07 7 07 7 04 4 02 2 123");
    // The twelve-hour clock writes hour 0 as 12.
    EXPECT_EQ(FormatDate(DateTime::FromParts(2026, 1, 1, 0, 30, 0), "h:mm"), "12:30");
    EXPECT_EQ(FormatDate(time, "'yyyy' \\d \"HH\""), "yyyy d HH");
    // A quote that is never closed takes the rest of the pattern as literal text.
    EXPECT_EQ(FormatDate(time, "HH 'unclosed"), "07 unclosed");
    EXPECT_EQ(Format("{0:O}", {time}), "0005-01-09T07:04:02.1234567Z");
}

TEST_F(FormatTest, RoundTripOfLocalTimeCarriesTheOffset) {
    auto clock = std::make_shared<FakeClock>();
    // The offset is asked of the current clock at the time of formatting, so the fake keeps the
    // machine's own zone out of the result.
    Clock::Set(clock);
    const DateTime local = DateTime::FromParts(2026, 1, 5, 15, 3, 7, DateTimeKind::Local);
    clock->SetUtcOffsetMinutes(60);
    EXPECT_EQ(FormatRoundTrip(local), "2026-01-05T15:03:07.0000000+01:00");
    // Minus 330 minutes. Hours and minutes share the one sign, giving -05:30, and the local time
    // itself does not shift.
    clock->SetUtcOffsetMinutes(-(5 * 60 + 30));
    EXPECT_EQ(FormatRoundTrip(local), "2026-01-05T15:03:07.0000000-05:30");
}

TEST_F(FormatTest, GeneralDateUsesTheCulture) {
    Use("de-DE");
    const std::string text = Format("{0}", {DateTime::FromParts(2026, 3, 5, 14, 3, 7)});
    // Only the date and the time are looked for, so the text that joins them is left open.
    EXPECT_NE(text.find("05.03.26"), std::string::npos) << text;
    EXPECT_NE(text.find("14:03:07"), std::string::npos) << text;
    Use("en-US");
    // Under the Julian calendar this same day would be 3 January, so a switch would show as
    // 1/3/01.
    EXPECT_NE(Format("{0}", {DateTime::FromParts(1, 1, 1)}).find("1/1/01"),
              std::string::npos); // no Julian switch
}

TEST_F(FormatTest, ExtremeValuesDoNotCrash) {
    Use("en-US");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 0), "∞");
    // Drops the one-byte ASCII minus that en-US writes, leaving the infinity sign.
    EXPECT_EQ(FormatShortest(-std::numeric_limits<double>::infinity()).substr(1), "∞");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::denorm_min(), 3), "0.000");
    // The largest double is about 1.8e308, which takes 309 digits before the point.
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), 0).size(), 309u);
    // The number of decimals is capped, so 1000 gives the same text as 99.
    EXPECT_EQ(FormatFixed(1.5, 1000), FormatFixed(1.5, 99));
}

TEST_F(FormatTest, FixedDecimalRoundsTheDigitsAsWritten) {
    struct Case {
        // The value is units divided by ten to the power of scale: 1005000 at scale 6 is 1.005,
        // which two decimals round to 1.01. Working on the integer avoids the binary error that a
        // double would bring in.
        int64_t units;
        int scale;
        int decimals;
        const char* enUS;
        const char* deDE;
    };
    const Case cases[] = {
        {1005000, 6, 2, "1.01", "1,01"}, // the double 1.005 lies just below the half
        {2675000, 6, 2, "2.68", "2,68"},
        {1004999, 6, 2, "1.00", "1,00"},
        {9995000, 6, 2, "10.00", "10,00"},
        {-1005000, 6, 2, "-1.01", "-1,01"}, // half away from zero on both sides
        {-4999, 6, 2, "0.00", "0,00"},      // a zero keeps no minus sign
        {999, 6, 2, "0.00", "0,00"},
        {5000, 6, 2, "0.01", "0,01"},
        {7, 0, 2, "7.00", "7,00"},
        {125, 2, 0, "1", "1"},
        {150, 2, 0, "2", "2"},
        {std::numeric_limits<int64_t>::min(), 6, 2, "-9223372036854.78", "-9223372036854,78"},
    };
    for (const Case& c : cases) {
        Use("en-US");
        EXPECT_EQ(FormatFixedDecimal(c.units, c.scale, c.decimals), c.enUS) << c.units << " " << c.scale;
        Use("de-DE");
        EXPECT_EQ(FormatFixedDecimal(c.units, c.scale, c.decimals), c.deDE) << c.units << " " << c.scale;
    }
}

TEST(NumberFormat, ParseInt64IsStrict) {
    struct Case {
        const char* text;
        bool ok;
        int64_t value;
    };
    const Case cases[] = {
        {"0", true, 0},
        {"638712345678901234", true, 638712345678901234},
        {"-42", true, -42},
        {"9223372036854775807", true, std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"+1", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"12a", false, 0},
        {"1.0", false, 0},
    };
    for (const Case& c : cases) {
        // A marker no row expects: if it is still there after a refusal, ParseInt64 left the
        // output alone.
        int64_t out = 777;
        EXPECT_EQ(ParseInt64(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : 777) << c.text;
    }
    int64_t back = 0;
    ASSERT_TRUE(ParseInt64(FormatInt64(std::numeric_limits<int64_t>::min()), back));
    EXPECT_EQ(back, std::numeric_limits<int64_t>::min());
}

} // namespace
} // namespace engine::test
