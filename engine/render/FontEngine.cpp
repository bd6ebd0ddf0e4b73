/*
 * Keeps one font engine for the whole process, created by the first Get unless Install supplied
 * one before.
 */
#include "engine/render/FontEngine.h"

#include "engine/platform/Backend.h"
#include "engine/text/Unicode.h"

namespace engine {

namespace {
std::unique_ptr<FontEngine>& Slot() {
    static std::unique_ptr<FontEngine> engine;
    return engine;
}
} // namespace

FontEngine& FontEngine::Get() {
    if (!Slot()) Slot() = backend::CreateFontEngine();
    return *Slot();
}

// Destroys the previous engine, so references from an earlier Get must not be used afterwards.
// After a null, the next Get creates the default.
void FontEngine::Install(std::unique_ptr<FontEngine> engine) {
    Slot() = std::move(engine);
}

bool FontEngine::HasAllGlyphs(bool bold, const std::string& utf8) {
    for (char32_t c : Utf8ToUtf32(utf8)) {
        if (c == U'\n' || c == U'\r' || c == U'\t') continue;
        if (!HasGlyph(bold, c)) return false;
    }
    return true;
}

} // namespace engine
