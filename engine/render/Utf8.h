#pragma once
// UTF-8 to code points and back, for glyph tests and character limits. Bad bytes read as U+FFFD.
#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view codePoints);

} // namespace engine
