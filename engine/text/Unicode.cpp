/*
 * Walks UTF-8 one code point at a time through NextCodePoint, so that converting, counting,
 * trimming and cutting agree on where characters begin and how ill-formed bytes count.
 * Lower-casing and the culture-aware prefix test go through ICU strings instead. The prefix test
 * also uses a collator cached in CurrentCollator's static variables, the one state kept between
 * calls. ContainsOrdinal compares raw bytes.
 */
#include "engine/text/Unicode.h"

#include <memory>

#include <unicode/coll.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include "engine/text/Culture.h"

namespace engine {
namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// Reads the code point at `offset` and moves past it; an ill-formed sequence reads as U+FFFD.
char32_t NextCodePoint(std::string_view text, size_t& offset) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    auto i = static_cast<int32_t>(offset);
    UChar32 c = 0;
    // The offset must be below the text's size, as U8_NEXT reads a byte before it checks anything.
    // It moves at least one byte even on ill-formed input, where it sets c negative, so the loops
    // built on this function end.
    U8_NEXT(bytes, i, length, c);
    offset = static_cast<size_t>(i);
    return c < 0 ? ReplacementCharacter : static_cast<char32_t>(c);
}

// Byte offset of code point number `index`, or the text's size when it has fewer.
size_t OffsetOfCodePoint(std::string_view text, size_t index) {
    size_t offset = 0;
    for (size_t n = 0; n < index && offset < text.size(); ++n)
        NextCodePoint(text, offset);
    return offset;
}

icu::UnicodeString ToIcu(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string FromIcu(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// One collator for the current culture, made again when the culture changes (main thread only).
icu::RuleBasedCollator* CurrentCollator() {
    // The returned collator belongs to these statics and is destroyed when the culture changes, so
    // callers must not keep the pointer. If creation fails the result is null and the next call
    // tries again.
    static std::string cultureName;
    static std::unique_ptr<icu::RuleBasedCollator> collator;
    const std::string& current = Culture::Current().Name();
    if (!collator || cultureName != current) {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Locale locale = icu::Locale::forLanguageTag(current, status);
        std::unique_ptr<icu::Collator> created(
            U_SUCCESS(status) ? icu::Collator::createInstance(locale, status) : nullptr);
        // Every collator ICU makes from locale data is rule based; searching needs that type.
        auto* ruleBased = dynamic_cast<icu::RuleBasedCollator*>(created.get());
        // Ownership is released only when the cast succeeded; otherwise `created` still holds the
        // object and frees it.
        collator.reset(U_SUCCESS(status) && ruleBased != nullptr
                           ? static_cast<icu::RuleBasedCollator*>(created.release())
                           : nullptr);
        if (collator) {
            collator->setStrength(icu::Collator::TERTIARY);
            // Makes canonically equivalent spellings compare equal even when their combining marks
            // come in an unusual order.
            collator->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
        }
        cultureName = current;
    }
    return collator.get();
}

} // namespace

std::u32string Utf8ToUtf32(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound and the string
    // does not grow in the loop.
    out.reserve(text.size());
    for (size_t offset = 0; offset < text.size();)
        out += NextCodePoint(text, offset);
    return out;
}

std::string Utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Has to come before U8_APPEND_UNSAFE, which writes whatever it is given without checking
        // the value.
        if (c > 0x10FFFF || U_IS_SURROGATE(c)) c = ReplacementCharacter;
        uint8_t buffer[U8_MAX_LENGTH];
        int32_t length = 0;
        U8_APPEND_UNSAFE(buffer, length, c);
        out.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(length));
    }
    return out;
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t offset = 0; offset < text.size(); ++count)
        NextCodePoint(text, offset);
    return count;
}

std::string ToLowerInvariant(std::string_view text) {
    // The root locale keeps language rules out: "I" becomes "i" even when the current culture is
    // Turkish.
    return FromIcu(ToIcu(text).toLower(icu::Locale::getRoot()));
}

bool IsLetterOrDigit(char32_t c) {
    // Tests the character's category as one bit against a set. Other kinds of number, such as the
    // superscript two, are in neither group and give false.
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_ND_MASK)) != 0;
}

bool IsWhiteSpace(char32_t c) {
    return u_isUWhiteSpace(static_cast<UChar32>(c));
}

std::string Trim(std::string_view text) {
    // These starting values mean that nothing has been found, so empty or all-white text fails
    // begin < end and gives an empty string. For "  a b " begin becomes 2 and end 5, and the space
    // inside is kept.
    size_t begin = text.size();
    size_t end = 0;
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        if (IsWhiteSpace(NextCodePoint(text, offset))) continue;
        if (begin == text.size()) begin = start;
        end = offset;
    }
    return begin < end ? std::string(text.substr(begin, end - begin)) : std::string();
}

bool IsNullOrWhiteSpace(std::string_view text) {
    for (size_t offset = 0; offset < text.size();) {
        if (!IsWhiteSpace(NextCodePoint(text, offset))) return false;
    }
    return true;
}

bool StartsWithCulture(std::string_view text, std::string_view prefix) {
    if (prefix.empty()) return true;
    icu::RuleBasedCollator* collator = CurrentCollator();
    // Without a collator the test falls back to comparing bytes. substr stops at the end of a
    // short text, which then differs from the longer prefix.
    if (collator == nullptr) return text.substr(0, prefix.size()) == prefix;

    // Collation has no prefix test of its own. Cutting the text and comparing the pieces would split
    // contractions ("ch" in traditional Spanish) and accents, so search instead: collation search only
    // matches whole collation units, and its first match is a prefix when everything before it is ignorable.
    const icu::UnicodeString whole = ToIcu(text);
    const icu::UnicodeString wanted = ToIcu(prefix);
    UErrorCode status = U_ZERO_ERROR;
    // A prefix made up of ignorable characters, such as a lone soft hyphen, compares equal to the
    // empty string and counts as a match.
    if (collator->compare(wanted, icu::UnicodeString(), status) == UCOL_EQUAL) return true; // nothing to find
    icu::StringSearch search(wanted, whole, collator, nullptr, status);
    const int32_t start = U_SUCCESS(status) ? search.first(status) : USEARCH_DONE;
    if (U_FAILURE(status) || start == USEARCH_DONE) return false;
    // Looking at the first match is enough: a later one would have the first, which is not
    // ignorable, in front of it.
    return start == 0 ||
           collator->compare(whole.tempSubString(0, start), icu::UnicodeString(), status) == UCOL_EQUAL;
}

bool ContainsOrdinal(std::string_view text, std::string_view part) {
    // Comparing bytes is enough for well-formed UTF-8, where one character's bytes cannot match in
    // the middle of another's.
    return text.find(part) != std::string_view::npos;
}

bool EndsWithOrdinalIgnoreCase(std::string_view text, std::string_view suffix) {
    // Compared as code points because case variants can differ in byte length: the Kelvin sign
    // U+212A takes three bytes and folds to the one-byte "k". Simple folding maps one code point
    // to one, so positions line up, but "ß" does not match "ss".
    const std::u32string whole = Utf8ToUtf32(text);
    const std::u32string ending = Utf8ToUtf32(suffix);
    if (ending.size() > whole.size()) return false;
    const size_t start = whole.size() - ending.size();
    for (size_t i = 0; i < ending.size(); ++i) {
        if (u_foldCase(static_cast<UChar32>(whole[start + i]), U_FOLD_CASE_DEFAULT) !=
            u_foldCase(static_cast<UChar32>(ending[i]), U_FOLD_CASE_DEFAULT)) {
            return false;
        }
    }
    return true;
}

std::string Substring(std::string_view text, size_t firstCodePoint, size_t count) {
    // A start past the end leaves an empty rest and an empty result. The count is measured from
    // there, not added to the start, so a huge count cannot overflow.
    const size_t begin = OffsetOfCodePoint(text, firstCodePoint);
    const std::string_view rest = text.substr(begin);
    return std::string(rest.substr(0, OffsetOfCodePoint(rest, count)));
}

std::string TruncateCodePoints(std::string_view text, size_t maxCodePoints) {
    return Substring(text, 0, maxCodePoints);
}

} // namespace engine
