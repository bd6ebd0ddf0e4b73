#include <gtest/gtest.h>

#include <string>

#include "engine/text/Unicode.h"
#include "tests/engine/text/CultureScope.h"

namespace engine::test {
namespace {

TEST(Unicode, LowerCasingIsFullAndCultureFree) {
    struct Case {
        const char* text;
        const char* lower;
    };
    const Case cases[] = {
        {"ABC123", "abc123"},     {"ÀÉÎÕÜÇ", "àéîõüç"},
        {"ΟΔΟΣ Σ", "οδος σ"},     // final sigma at a word's end only
        {"İstanbul", "i̇stanbul"}, // no Turkish rule: dotted capital I keeps its dot as a combining mark
        {"ЖУРНАЛ", "журнал"},     {"ＡＢＣ", "ａｂｃ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToLowerInvariant(c.text), c.lower) << c.text;
}

TEST(Unicode, LetterOrDigitFollowsTheGeneralCategory) {
    struct Case {
        char32_t c;
        bool expected;
    };
    // clang-format off
    const Case cases[] = {
        {U'a', true}, {U'Z', true}, {U'5', true}, {U'é', true}, {U'ß', true},
        {U'\u0628', true},      // Arabic letter beh
        {U'\u4E2D', true},      // CJK ideograph
        {U'\u0663', true},      // Arabic-Indic digit three (Nd)
        {U'\u02B0', true},      // modifier letter (Lm)
        {U'\u00B2', false},     // superscript two (No)
        {U'\u2167', false},     // Roman numeral eight (Nl)
        {U'\u0301', false},     // combining acute accent (Mn)
        {U' ', false}, {U'-', false}, {U'_', false}, {U'@', false}, {U'.', false},
        {U'\U0001F600', false}, // emoji
        {0x110000, false},      // not a code point
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(IsLetterOrDigit(c.c), c.expected) << std::hex << static_cast<uint32_t>(c.c);
}

TEST(Unicode, WhiteSpaceAndTrim) {
    for (const char32_t c :
         {U' ', U'\t', U'\n', U'\r', U'\u00A0', U'\u2003', U'\u3000', U'\u2028', U'\u0085'}) {
        EXPECT_TRUE(IsWhiteSpace(c)) << std::hex << static_cast<uint32_t>(c);
    }
    for (const char32_t c : {U'a', U'\u200B', U'\uFEFF', U'_'})
        EXPECT_FALSE(IsWhiteSpace(c));

    EXPECT_EQ(Trim("\u3000\u00A0 ab c \t\u2003"), "ab c");
    EXPECT_EQ(Trim("\u2003\u3000"), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("x"), "x");
    EXPECT_TRUE(IsNullOrWhiteSpace(""));
    EXPECT_TRUE(IsNullOrWhiteSpace(std::string_view()));
    EXPECT_TRUE(IsNullOrWhiteSpace(" \u3000\n"));
    EXPECT_FALSE(IsNullOrWhiteSpace(" . "));
}

TEST(Unicode, IllFormedUtf8ReadsAsReplacementCharacters) {
    const std::string bad = "\xFF\xFE"
                            "ab\xC3";
    EXPECT_EQ(Utf8ToUtf32(bad), (std::u32string{0xFFFD, 0xFFFD, U'a', U'b', 0xFFFD}));
    EXPECT_EQ(CodePointCount(bad), 5u);
    EXPECT_EQ(CodePointCount("\xE2\x82"), 1u);     // truncated sequence
    EXPECT_EQ(CodePointCount("\xED\xA0\x80"), 3u); // an encoded surrogate is ill-formed, byte by byte
    EXPECT_EQ(ToLowerInvariant("A\xFF"
                               "B"),
              "a\uFFFDb");
    EXPECT_EQ(Trim(" \xFF "), "\xFF");
    EXPECT_FALSE(IsLetterOrDigit(Utf8ToUtf32("\xC0")[0]));

    EXPECT_EQ(Utf32ToUtf8(std::u32string{0xD800, 0x110000, U'x'}), "\uFFFD\uFFFDx");
    const std::string mixed = "héllo 😀 中";
    EXPECT_EQ(Utf32ToUtf8(Utf8ToUtf32(mixed)), mixed);
    EXPECT_EQ(CodePointCount(mixed), 9u);
}

TEST(Unicode, CodePointRanges) {
    const std::string text = "añb😀c";
    EXPECT_EQ(Substring(text, 1, 3), "ñb😀");
    EXPECT_EQ(Substring(text, 3, 100), "😀c");
    EXPECT_EQ(Substring(text, 10, 2), "");
    EXPECT_EQ(TruncateCodePoints(text, 4), "añb😀");
    EXPECT_EQ(TruncateCodePoints(text, 0), "");
    EXPECT_EQ(TruncateCodePoints(text, 99), text);
}

TEST(Unicode, OrdinalSearches) {
    EXPECT_TRUE(ContainsOrdinal("walloo app", "loo a"));
    EXPECT_TRUE(ContainsOrdinal("x", ""));
    EXPECT_FALSE(ContainsOrdinal("Walloo", "wall"));
    EXPECT_TRUE(EndsWithOrdinalIgnoreCase("Photo.PNG", ".png"));
    EXPECT_TRUE(EndsWithOrdinalIgnoreCase("GRANDE ÉCOLE", "école"));
    EXPECT_TRUE(EndsWithOrdinalIgnoreCase("abc", ""));
    EXPECT_FALSE(EndsWithOrdinalIgnoreCase("abc", "xabc"));
    EXPECT_FALSE(EndsWithOrdinalIgnoreCase("abc", "abd"));
}

class CulturePrefixTest : public CultureTest {};

TEST_F(CulturePrefixTest, PrefixUnderCollationRules) {
    Use("en-US");
    struct Case {
        const char* text;
        const char* prefix;
        bool expected;
    };
    const Case cases[] = {
        {"walloo", "wal", true},
        {"walloo", "", true},
        {"walloo", "\u00AD", true}, // an ignorable prefix is empty to collation
        {"wal", "wall", false},
        {"Walloo", "wal", false},   // case matters at tertiary strength
        {"ecole", "é", false},      // so do accents
        {"e\u0301cole", "é", true}, // a decomposed accent is the same letter
        {"école", "e\u0301c", true},
        {"\u00ADwalloo", "wal", true}, // a soft hyphen is ignorable
        {"shop", "shop\u200B", true},  // so is a zero-width space
        {"vidnook", "vidnook app", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartsWithCulture(c.text, c.prefix), c.expected) << c.text << " / " << c.prefix;
}

TEST_F(CulturePrefixTest, FollowsACultureChange) {
    // Traditional Spanish treats "ch" as one letter, so "c" alone is not a prefix of "chico" there.
    Use("es-ES-u-co-trad");
    EXPECT_FALSE(StartsWithCulture("chico", "c"));
    Use("en-US");
    EXPECT_TRUE(StartsWithCulture("chico", "c"));
}

} // namespace
} // namespace engine::test
