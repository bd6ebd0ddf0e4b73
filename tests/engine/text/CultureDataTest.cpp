/*
 * Checks what Culture reports from the locale data: symbols and month names, the accepted
 * spellings of a culture name, and the currency of a region. Tests that switch the process-wide
 * culture run on the CultureTest fixture, which saves the name before the body and switches back
 * afterwards. The plain CultureData tests only look cultures up, so they need no fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/text/Culture.h"
#include "tests/engine/text/CultureScope.h"

namespace engine::test {
namespace {

class CultureDataTest : public CultureTest {};

TEST_F(CultureDataTest, SymbolsAndMonthNamesComeFromTheLocaleData) {
    // Use asserts inside a helper, so a failed switch is reported but returns only from Use; the
    // lines below would then run under the earlier culture.
    Use("de-DE");
    const Culture& german = Culture::Current();
    EXPECT_EQ(german.Name(), "de-DE");
    EXPECT_EQ(german.DecimalSeparator(), ",");
    EXPECT_EQ(german.MinusSign(), "-");
    EXPECT_EQ(german.TimeSeparator(), ":");
    EXPECT_EQ(german.MonthName(3), "März");
    EXPECT_EQ(german.MonthName(12), "Dezember");
    EXPECT_EQ(german.MonthName(13), "Dezember"); // clamped, not out of bounds
    EXPECT_EQ(german.MonthName(0), "Januar");

    Use("fr-FR");
    EXPECT_EQ(Culture::Current().MonthName(8), "août");
    Use("en-US");
    EXPECT_EQ(Culture::Current().DecimalSeparator(), ".");
    EXPECT_EQ(Culture::Current().MonthName(1), "January");
}

TEST_F(CultureDataTest, AReferenceOutlivesASwitch) {
    Use("de-DE");
    // This reference is held across two switches, so the object behind it must stay alive and
    // unchanged while another culture is current.
    const Culture& german = Culture::Current();
    Use("fr-FR");
    EXPECT_EQ(german.MonthName(3), "März");
    Use("de-DE");
    EXPECT_EQ(&Culture::Current(), &german); // one instance per culture
}

TEST_F(CultureDataTest, NamesAreAcceptedInEverySpelling) {
    struct Case {
        const char* given;
        const char* name;
    };
    const Case cases[] = {
        {"de_DE", "de-DE"}, {"de_DE.UTF-8", "de-DE"},     {"C", "en-US"},
        {"POSIX", "en-US"}, {"sr-Latn-RS", "sr-Latn-RS"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Culture::SetCurrent(c.given)) << c.given;
        EXPECT_EQ(Culture::Current().Name(), c.name);
    }
}

TEST_F(CultureDataTest, UnknownNamesKeepTheCurrentCulture) {
    Use("de-DE");
    for (const char* name : {"", "!!!", "xx-YY", "zz"}) {
        EXPECT_FALSE(Culture::SetCurrent(name)) << name;
        // Checking after each rejected name catches a switch that reports failure but has already
        // replaced the culture.
        EXPECT_EQ(Culture::Current().Name(), "de-DE");
    }
}

TEST(CultureData, SpecificCulturesAllNameARegion) {
    const std::vector<std::string> names = Culture::SpecificCultureNames();
    ASSERT_FALSE(names.empty());
    EXPECT_NE(std::find(names.begin(), names.end(), "de-DE"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "en-US"), names.end());
    // A bare language has no region, so it must stay out of this list.
    EXPECT_EQ(std::find(names.begin(), names.end(), "de"), names.end());
}

TEST(CultureData, RegionCurrency) {
    struct Case {
        const char* culture;
        const char* code;
        const char* symbol;
    };
    const Case cases[] = {
        {"de-DE", "EUR", "€"}, {"en-US", "USD", "$"},  {"en-GB", "GBP", "£"},
        {"fr-CA", "CAD", "$"}, {"ja_JP", "JPY", "￥"},
    };
    for (const Case& c : cases) {
        const auto region = Culture::RegionFor(c.culture);
        ASSERT_TRUE(region.has_value()) << c.culture;
        EXPECT_EQ(region->isoCurrencyCode, c.code) << c.culture;
        EXPECT_EQ(region->currencySymbol, c.symbol) << c.culture;
    }
    // The numeric area in "en-001" is not a country, so it yields no region, just like a bare
    // language or an unknown name.
    for (const char* noRegion : {"de", "", "xx-YY", "en-001"})
        EXPECT_FALSE(Culture::RegionFor(noRegion)) << noRegion;
}

TEST(CultureData, EverySpecificCultureCanBeAskedForItsRegion) {
    size_t withCurrency = 0;
    for (const std::string& name : Culture::SpecificCultureNames()) {
        const auto region = Culture::RegionFor(name);
        // A listed culture may have no region entry; the floor of 100 below keeps the loop from
        // passing by skipping nearly everything.
        if (!region) continue;
        ++withCurrency;
        EXPECT_EQ(region->isoCurrencyCode.size(), 3u) << name;
    }
    EXPECT_GT(withCurrency, 100u);
}

} // namespace
} // namespace engine::test
