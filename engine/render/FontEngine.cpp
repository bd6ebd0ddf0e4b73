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

bool FontEngine::HasAllGlyphs(bool bold, const std::string& utf8) {
    for (char32_t c : Utf8ToUtf32(utf8)) {
        if (c == U'\n' || c == U'\r' || c == U'\t') continue;
        if (!HasGlyph(bold, c)) return false;
    }
    return true;
}

} // namespace engine
