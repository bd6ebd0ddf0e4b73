/*
 * Builds sets of separators, signs and month names from ICU and tracks which one is current. A
 * name passes through NormalizedName, which handles environment spellings, then ParseLocale, which
 * decides whether ICU knows it, then Intern, which builds the instance once and keeps it. Current
 * and SetCurrent share one static pointer into that cache, and neither the pointer nor the cache
 * is locked. RegionFor and SpecificCultureNames query ICU directly and leave this state alone.
 */
#include "engine/text/Culture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/ucurr.h>

namespace engine {
namespace {

constexpr const char* InvariantName = "en-US";

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// "de_DE.UTF-8@euro" -> "de_DE": ICU reads neither the code set nor glibc's modifiers.
std::string WithoutCodeSet(const std::string& posixName) {
    // With neither character present, find_first_of returns npos and substr keeps the whole name,
    // so "de-DE" passes unchanged.
    return posixName.substr(0, posixName.find_first_of(".@"));
}

bool IsPosixLocale(const std::string& name) {
    return name == "C" || name == "POSIX";
}

std::string EnvironmentLocaleName() {
    // The first variable that is set and not empty wins, so an empty LC_ALL falls through to
    // LC_NUMERIC.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    // Nothing set: let ICU decide, the same way it does for the rest of the process.
    return icu::Locale::getDefault().getName();
}

// Environment spellings ("de_DE.UTF-8", "C") become names ICU understands; the POSIX locale means en-US.
std::string NormalizedName(const std::string& name) {
    // The cut comes first so that "C.UTF-8" becomes "C" and is then recognised as the POSIX
    // locale.
    const std::string bare = WithoutCodeSet(name);
    return IsPosixLocale(bare) ? InvariantName : bare;
}

// ICU turns almost any text into some locale ("xx", "und"); only a language ICU has data for is a culture.
bool HasLanguageData(const icu::Locale& locale) {
    int32_t count = 0;
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) {
        // Only the language is compared, so a known language paired with a country ICU does not
        // list still passes.
        if (std::strcmp(available[i].getLanguage(), locale.getLanguage()) == 0) return true;
    }
    return false;
}

// Both BCP 47 tags ("sr-Latn-RS") and ICU ids ("sr_Latn_RS") are accepted. A bogus result or a language
// without data is refused.
std::optional<icu::Locale> ParseLocale(const std::string& name) {
    if (name.empty()) return std::nullopt;
    // The hyphenated copy is for forLanguageTag; the untouched name is kept for createCanonical,
    // which reads ICU ids. An empty language after the first parse counts as a failure too, so the
    // second parser gets its turn.
    std::string tag = name;
    std::replace(tag.begin(), tag.end(), '_', '-');
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status) || locale.isBogus() || *locale.getLanguage() == '\0') {
        locale = icu::Locale::createCanonical(name.c_str());
    }
    if (locale.isBogus() || !HasLanguageData(locale)) return std::nullopt;
    return locale;
}

std::string LanguageTag(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    std::string tag = locale.toLanguageTag<std::string>(status);
    return U_SUCCESS(status) ? tag : std::string(locale.getName());
}

// Month names from the Gregorian calendar whatever the culture's default calendar is: our dates are
// Gregorian.
void ReadMonthNames(const icu::DateFormatSymbols& symbols, icu::DateFormatSymbols::DtContextType context,
                    icu::DateFormatSymbols::DtWidthType width, std::array<std::string, 12>& out) {
    int32_t count = 0;
    const icu::UnicodeString* names = symbols.getMonths(count, context, width);
    // Bounded on both sides: the array holds 12 names, and a shorter list from ICU leaves the
    // remaining entries as they were.
    for (int32_t i = 0; i < std::min<int32_t>(count, 12); ++i)
        out[i] = ToUtf8(names[i]);
}

// Returns a reference to the pointer itself, so callers can assign through it. Null means no
// culture has been chosen yet.
const Culture*& CurrentCulture() {
    static const Culture* current = nullptr;
    return current;
}

} // namespace

// A name that does not parse is built from en-US data instead of failing. When ICU cannot supply a
// group of symbols, the separators and sign keep their in-class defaults and the month names stay
// empty.
Culture::Culture(const std::string& localeName) {
    const std::optional<icu::Locale> parsed = ParseLocale(localeName);
    const icu::Locale locale = parsed ? *parsed : icu::Locale("en", "US");
    name = LanguageTag(locale);

    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols numbers(locale, status);
    if (U_SUCCESS(status)) {
        decimalSeparator = ToUtf8(numbers.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
        minusSign = ToUtf8(numbers.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol));
    }

    // ICU calls do nothing when handed a failed status, so it is reset to let the date symbols
    // load even if the number symbols did not.
    status = U_ZERO_ERROR;
    const icu::DateFormatSymbols dates(locale, "gregorian", status);
    if (U_SUCCESS(status)) {
        icu::UnicodeString separator;
        timeSeparator = ToUtf8(dates.getTimeSeparatorString(separator));
        ReadMonthNames(dates, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::WIDE, monthNames);
        ReadMonthNames(dates, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE,
                       monthNamesWithDay);
        ReadMonthNames(dates, icu::DateFormatSymbols::STANDALONE, icu::DateFormatSymbols::ABBREVIATED,
                       abbreviatedMonthNames);
    }
}

// A new name gets an empty slot from operator[], and the constructor runs only to fill it. Entries
// are never removed and each Culture sits behind its own pointer, which keeps returned references
// valid as the map grows. The key is the spelling, so "de_DE" and "de-DE" get separate instances
// with equal content.
const Culture& Culture::Intern(const std::string& localeName) {
    static std::map<std::string, std::unique_ptr<Culture>> made;
    std::unique_ptr<Culture>& slot = made[localeName];
    if (!slot) slot.reset(new Culture(localeName));
    return *slot;
}

const Culture& Culture::Current() {
    const Culture*& current = CurrentCulture();
    // The environment is read only while nothing is current; later changes to the variables have
    // no effect. A name ICU rejects there becomes en-US.
    if (current == nullptr) {
        const std::string environment = NormalizedName(EnvironmentLocaleName());
        current = &Intern(ParseLocale(environment) ? environment : InvariantName);
    }
    return *current;
}

bool Culture::SetCurrent(const std::string& cultureName) {
    const std::string normalized = NormalizedName(cultureName);
    // Checked before Intern, which would otherwise cache an en-US fallback under the rejected
    // name.
    if (!ParseLocale(normalized)) return false;
    CurrentCulture() = &Intern(normalized);
    return true;
}

std::vector<std::string> Culture::SpecificCultureNames() {
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i) {
        // Language-only entries such as "de" have no country and are left out, while "de_DE" is
        // added as "de-DE".
        if (*locales[i].getCountry() != '\0') names.push_back(LanguageTag(locales[i]));
    }
    return names;
}

std::optional<RegionCurrency> Culture::RegionFor(const std::string& cultureName) {
    const std::optional<icu::Locale> locale = ParseLocale(cultureName);
    if (!locale || *locale->getCountry() == '\0') return std::nullopt;

    UErrorCode status = U_ZERO_ERROR;
    // Room for three letters and the terminating null that ucurr_getName relies on when it reads
    // the code back.
    UChar code[4] = {};
    const int32_t codeLength = ucurr_forLocale(locale->getName(), code, 4, &status);
    if (U_FAILURE(status) || codeLength != 3) return std::nullopt;

    status = U_ZERO_ERROR;
    UBool isChoiceFormat = false;
    int32_t symbolLength = 0;
    const UChar* symbol =
        ucurr_getName(code, locale->getName(), UCURR_SYMBOL_NAME, &isChoiceFormat, &symbolLength, &status);
    if (U_FAILURE(status) || symbol == nullptr) return std::nullopt;

    RegionCurrency region;
    region.isoCurrencyCode = ToUtf8(icu::UnicodeString(code, codeLength));
    region.currencySymbol = ToUtf8(icu::UnicodeString(symbol, symbolLength));
    return region;
}

// Clamping makes any int a valid index: month 0 reads index 0 (January) and month 13 reads index
// 11 (December).
const std::string& Culture::MonthName(int month) const {
    return monthNames[std::clamp(month, 1, 12) - 1];
}

const std::string& Culture::MonthNameWithDay(int month) const {
    return monthNamesWithDay[std::clamp(month, 1, 12) - 1];
}

const std::string& Culture::AbbreviatedMonthName(int month) const {
    return abbreviatedMonthNames[std::clamp(month, 1, 12) - 1];
}

} // namespace engine
