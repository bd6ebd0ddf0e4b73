#pragma once
// The device culture: the separators, signs and month names that player-visible numbers and dates use,
// and the currency of a culture's region. All of it comes from ICU's locale data. Read it on the main
// thread only.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RegionCurrency {
    std::string isoCurrencyCode; // ISO 4217, e.g. "EUR"
    std::string currencySymbol;  // as the culture writes it, e.g. "€"
};

class Culture {
public:
    // The culture of the process environment (LC_ALL, LC_NUMERIC, LANG) until SetCurrent is called;
    // the "C" and "POSIX" locales read as "en-US". The reference stays valid after a later SetCurrent.
    static const Culture& Current();
    // Accepts ICU, BCP 47 and environment names ("de-DE", "de_DE", "de_DE.UTF-8", "C"). Returns false and
    // keeps the current culture when ICU does not understand the name.
    static bool SetCurrent(const std::string& name);

    // Every locale ICU has data for that names a country, as BCP 47 tags, in ICU's order.
    static std::vector<std::string> SpecificCultureNames();
    // The currency of the region of the named culture, with the symbol in that culture's own language.
    // Empty when the name has no region or the region has no currency.
    static std::optional<RegionCurrency> RegionFor(const std::string& cultureName);

    const std::string& Name() const { return name; } // BCP 47, e.g. "de-DE"
    const std::string& DecimalSeparator() const { return decimalSeparator; }
    const std::string& MinusSign() const { return minusSign; }
    const std::string& TimeSeparator() const { return timeSeparator; }
    // Full month name standing alone (nominative), month 1..12; out-of-range months are clamped.
    const std::string& MonthName(int month) const;
    // Full month name as written next to a day number (genitive in languages that have one, e.g. Russian).
    const std::string& MonthNameWithDay(int month) const;
    const std::string& AbbreviatedMonthName(int month) const;

private:
    explicit Culture(const std::string& localeName);
    // One instance per name for the life of the process.
    static const Culture& Intern(const std::string& localeName);

    std::string name;
    std::string decimalSeparator = ".";
    std::string minusSign = "-";
    std::string timeSeparator = ":";
    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> monthNamesWithDay;
    std::array<std::string, 12> abbreviatedMonthNames;
};

} // namespace engine
