/*
 * Gives access to the installed font engine and builds measuring, wrapping and glyph checks on the
 * virtual calls an engine implements. WrapLines measures through TextWidth, which by default
 * renders the text to learn its width, so an engine with a cheaper measure gains by overriding it.
 */
#include "engine/render/FontEngine.h"

#include "engine/core/ServiceSlot.h"
#include "engine/platform/Backend.h"
#include "engine/text/Unicode.h"

namespace engine {

namespace {

struct MakeBackendFontEngine {
    std::shared_ptr<FontEngine> operator()() const { return backend::CreateFontEngine(); }
};

ServiceSlot<FontEngine, MakeBackendFontEngine>& Installed() {
    static ServiceSlot<FontEngine, MakeBackendFontEngine> slot;
    return slot;
}

} // namespace

std::shared_ptr<FontEngine> FontEngine::Get() {
    return Installed().Get();
}

void FontEngine::Set(std::shared_ptr<FontEngine> engine) {
    Installed().Set(std::move(engine));
}

int FontEngine::TextWidth(const std::string& utf8, int pixelSize, bool bold) {
    // Wrap width 0 keeps the text from being wrapped. A null texture, as for empty text, counts as
    // width 0.
    const std::shared_ptr<Texture> t = RenderText(utf8, pixelSize, bold, 0, HorizontalAlign::Left);
    return t ? t->Width() : 0;
}

std::vector<std::string> FontEngine::WrapLines(const std::string& utf8, int pixelSize, bool bold,
                                               int wrapWidth) {
    std::vector<std::string> lines;
    const std::u32string all = Utf8ToUtf32(utf8);
    // Blanks at the end are not measured, so a word is not pushed to the next line by the space
    // after it. A width of 0 or less lets everything fit.
    auto fits = [&](const std::u32string& s) {
        std::size_t end = s.size();
        while (end > 0 && (s[end - 1] == U' ' || s[end - 1] == U'\t'))
            --end;
        return wrapWidth <= 0 || TextWidth(Utf32ToUtf8(s.substr(0, end)), pixelSize, bold) <= wrapWidth;
    };
    std::size_t start = 0;
    // One pass per paragraph. Empty paragraphs still give a line: "a\n\nb" yields "a", "" and "b",
    // and empty text yields one empty line.
    while (true) {
        const std::size_t newline = all.find(U'\n', start);
        const std::u32string paragraph =
            all.substr(start, newline == std::u32string::npos ? newline : newline - start);
        std::u32string line;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            // The next word with the blanks after it.
            std::size_t j = i;
            while (j < paragraph.size() && paragraph[j] != U' ' && paragraph[j] != U'\t')
                ++j;
            while (j < paragraph.size() && (paragraph[j] == U' ' || paragraph[j] == U'\t'))
                ++j;
            const std::u32string word = paragraph.substr(i, j - i);
            if (fits(line + word)) {
                line += word;
                i = j;
            } else if (!line.empty()) {
                // i stays where it is, so the same word is tried again on the empty line. The next
                // pass then either places it or splits it, which keeps the loop moving.
                lines.push_back(Utf32ToUtf8(line));
                line.clear();
            } else {
                // A word wider than the line: as many characters as fit, at least one.
                std::size_t n = 1;
                while (n < word.size() && fits(word.substr(0, n + 1)))
                    ++n;
                lines.push_back(Utf32ToUtf8(word.substr(0, n)));
                i += n;
            }
        }
        lines.push_back(Utf32ToUtf8(line));
        if (newline == std::u32string::npos) break;
        start = newline + 1;
    }
    return lines;
}

bool FontEngine::HasAllGlyphs(bool bold, const std::string& utf8) {
    for (char32_t c : Utf8ToUtf32(utf8)) {
        if (c == U'\n' || c == U'\r' || c == U'\t') continue;
        if (!HasGlyph(bold, c)) return false;
    }
    return true;
}

} // namespace engine
