#pragma once
// UTF-8 text helpers with Unicode's own rules (through ICU). Ill-formed UTF-8 never fails: each ill-formed
// sequence counts as one code point and reads as U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::u32string Utf8ToUtf32(std::string_view text);
// Surrogates and values above U+10FFFF are written as U+FFFD.
std::string Utf32ToUtf8(std::u32string_view text);
size_t CodePointCount(std::string_view text);

// Full lower-casing by culture-independent rules (one character may become several, e.g. U+0130).
std::string ToLowerInvariant(std::string_view text);

// Unicode general categories L* (every letter of every script) and Nd (decimal digits).
bool IsLetterOrDigit(char32_t c);
// The Unicode White_Space property (tabs, line breaks, no-break and ideographic spaces...).
bool IsWhiteSpace(char32_t c);
std::string Trim(std::string_view text);
bool IsNullOrWhiteSpace(std::string_view text);

// Whether `text` begins with `prefix` under the current culture's collation at tertiary strength (accents
// and case matter; ignorable characters and canonically equivalent spellings do not). Found by collation
// search: the first match must begin the text, or follow only ignorable characters. An empty prefix matches.
bool StartsWithCulture(std::string_view text, std::string_view prefix);
// Byte-for-byte search; an empty part is found everywhere.
bool ContainsOrdinal(std::string_view text, std::string_view part);
// Code point comparison after simple case folding, independent of culture.
bool EndsWithOrdinalIgnoreCase(std::string_view text, std::string_view suffix);

// Code point ranges; a range past the end is cut at the end.
std::string Substring(std::string_view text, size_t firstCodePoint, size_t count);
std::string TruncateCodePoints(std::string_view text, size_t maxCodePoints);

} // namespace engine
