/*
 * Declares a font engine whose measuring and rendering methods share one set of open fonts, owned
 * by the object.
 */
#pragma once
// The text rasteriser on SDL_ttf with DejaVu Sans.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/FontEngine.h"

// Declared here as the library does it, so that includers need not pull in SDL_ttf.
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlFontEngine : public FontEngine {
public:
    static constexpr const char* RegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    SdlFontEngine();
    ~SdlFontEngine() override;

    bool HasGlyph(bool bold, char32_t codePoint) override;
    std::shared_ptr<Texture> RenderText(const std::string& utf8, int pixelSize, bool bold, int wrapWidth,
                                        HorizontalAlign align) override;
    int LineHeight(int pixelSize, bool bold) override;
    int TextWidth(const std::string& utf8, int pixelSize, bool bold) override;

private:
    // Null when the library or the font file did not open. The pointer belongs to fonts_; callers
    // must not close it.
    TTF_Font* Font(int pixelSize, bool bold);

    bool ready_ = false;
    // Keyed by clamped size and weight; a null value records a failed opening.
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

std::unique_ptr<FontEngine> CreateSdlFontEngine();

} // namespace engine
