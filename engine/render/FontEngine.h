#pragma once
// Text rasterising behind a small interface, so labels never see the font library. The default engine
// uses DejaVu Sans (Book and Bold) and no fallback fonts: a character the face lacks is missing.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };

class FontEngine {
public:
    virtual ~FontEngine() = default;

    // The installed engine; the SDL_ttf one on first use.
    static std::shared_ptr<FontEngine> Get();
    // Null puts the backend's engine back at the next Get.
    static void Set(std::shared_ptr<FontEngine> engine);

    virtual bool HasGlyph(bool bold, char32_t codePoint) = 0;
    // White text with coverage in alpha; lines break at '\n' and, when wrapWidth > 0, at that many
    // pixels. Null for empty text or when the font cannot be opened.
    virtual std::shared_ptr<Texture> RenderText(const std::string& utf8, int pixelSize, bool bold,
                                                int wrapWidth, HorizontalAlign align) = 0;
    virtual int LineHeight(int pixelSize, bool bold) = 0;
    // The advance of one line of text in pixels, trailing blanks included.
    virtual int TextWidth(const std::string& utf8, int pixelSize, bool bold);

    bool HasAllGlyphs(bool bold, const std::string& utf8);
    // The lines text breaks into at wrapWidth pixels (none: at '\n' only): after the last blank that
    // fits, or inside a word longer than the whole width. A line keeps its trailing blanks.
    std::vector<std::string> WrapLines(const std::string& utf8, int pixelSize, bool bold, int wrapWidth);
};

} // namespace engine
