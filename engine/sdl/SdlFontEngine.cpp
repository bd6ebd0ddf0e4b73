/*
 * Measures text and renders it into textures with SDL_ttf. Every query goes through Font, which
 * opens a font file once per size and weight and keeps it for the engine's life. When the library
 * or a font cannot be opened, the methods fall back to a plain answer (no glyph, zero width, no
 * texture) instead of failing.
 */
#include "engine/sdl/SdlFontEngine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/io/Log.h"

namespace engine {

namespace {
// Glyph tests do not depend on size; any open size answers them.
constexpr int ProbeSize = 32;
} // namespace

std::unique_ptr<FontEngine> CreateSdlFontEngine() {
    return std::make_unique<SdlFontEngine>();
}

SdlFontEngine::SdlFontEngine() {
    // A library that is already running is used as it is; TTF_Init is called only when it is not.
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) Log::Error(std::string("[Font] Could not start the font library: ") + TTF_GetError());
}

SdlFontEngine::~SdlFontEngine() {
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
}

TTF_Font* SdlFontEngine::Font(int pixelSize, bool bold) {
    if (!ready_) return nullptr;
    // Clamped before the key is made, so sizes 600 and 512 share one open font.
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? BoldPath : RegularPath, pixelSize);
    if (!f) Log::Error(std::string("[Font] Could not open the font: ") + TTF_GetError());
    // A failed opening is stored as null too, so it is tried and logged once per size and weight,
    // not on each call.
    fonts_[key] = f;
    return f;
}

bool SdlFontEngine::HasGlyph(bool bold, char32_t codePoint) {
    TTF_Font* f = Font(ProbeSize, bold);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codePoint)) != 0;
}

int SdlFontEngine::LineHeight(int pixelSize, bool bold) {
    TTF_Font* f = Font(pixelSize, bold);
    // The pixel size stands in for the line height, so lines of a layout do not collapse onto each
    // other without a font.
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int SdlFontEngine::TextWidth(const std::string& utf8, int pixelSize, bool bold) {
    TTF_Font* f = Font(pixelSize, bold);
    int w = 0;
    int h = 0;
    if (!f || utf8.empty() || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::shared_ptr<Texture> SdlFontEngine::RenderText(const std::string& utf8, int pixelSize, bool bold,
                                                   int wrapWidth, HorizontalAlign align) {
    if (utf8.empty()) return nullptr;
    TTF_Font* f = Font(pixelSize, bold);
    if (!f) return nullptr;
    // The alignment is state on the shared font, so it is set before each rendering; otherwise the
    // last caller's would apply.
    TTF_SetFontWrappedAlign(f, align == HorizontalAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : align == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
    // White letters take on any colour from the tint at drawing time. A wrap width of 0 breaks
    // only at newlines; a negative one would turn into a huge unsigned width, hence the max.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!s) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    auto tex = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one by one because the surface's pitch may be wider than w * 4 bytes, while
    // the texture's rows are packed.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(tex->Data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->MarkChanged();
    return tex;
}

} // namespace engine
