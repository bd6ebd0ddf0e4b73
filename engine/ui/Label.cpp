#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/FontEngine.h"

namespace engine {

namespace {
int Column(TextAlign a) {
    return static_cast<int>(a) % 3;
} // 0 left, 1 centre, 2 right
int Row(TextAlign a) {
    return static_cast<int>(a) / 3;
} // 0 top, 1 middle, 2 bottom
} // namespace

bool Label::HasAllGlyphs(const std::string& s) const {
    return FontEngine::Get()->HasAllGlyphs(bold, s);
}

void Label::Rebuild(float pixelScale, float wrapPixels) {
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
    const int wrapPx = wrap ? std::max(0, static_cast<int>(std::floor(wrapPixels))) : 0;
    if (texture_ == nullptr && text.empty() && builtText_.empty() && builtPixelSize_ == px) return;
    if (builtText_ == text && builtPixelSize_ == px && builtBold_ == bold && builtWrap_ == wrapPx &&
        builtAlign_ == alignment)
        return;
    const HorizontalAlign h = Column(alignment) == 0   ? HorizontalAlign::Left
                              : Column(alignment) == 1 ? HorizontalAlign::Center
                                                       : HorizontalAlign::Right;
    texture_ = FontEngine::Get()->RenderText(text, px, bold, wrapPx, h);
    builtText_ = text;
    builtPixelSize_ = px;
    builtBold_ = bold;
    builtWrap_ = wrapPx;
    builtAlign_ = alignment;
    builtScale_ = pixelScale;
}

void Label::ForceRebuild() {
    const RectTransform* t = Transform();
    if (!t) return;
    const UiMapping m = t->LocalToScreen();
    Rebuild(std::abs(m.scale.y), t->Rect().width * std::abs(m.scale.x));
}

Vec2 Label::TextSize() const {
    if (!texture_ || builtScale_ <= 0) return {};
    return {texture_->Width() / builtScale_, texture_->Height() / builtScale_};
}

FRect Label::PaintBounds(const FRect& r) const {
    // Until its picture is built for this text and width, the text could reach anywhere.
    const bool stale = builtText_ != text || (wrap && builtWrap_ != static_cast<int>(std::floor(r.w)));
    if (stale) return {-1e30f, -1e30f, 2e30f, 2e30f};
    // The picture overflows the rectangle by what it is larger, and the caret reaches a little past it.
    constexpr float CaretRoom = 16.0f;
    const float tw = texture_ ? static_cast<float>(texture_->Width()) : 0.0f;
    const float th = texture_ ? static_cast<float>(texture_->Height())
                              : static_cast<float>(std::max(builtPixelSize_, 0)) * 2.0f;
    const float sx = std::max(0.0f, tw - r.w) + CaretRoom;
    const float sy = std::max(0.0f, th - r.h) + CaretRoom;
    return {r.x - sx, r.y - sy, r.w + 2 * sx, r.h + 2 * sy};
}

void Label::Draw(const UiDrawContext& ctx) {
    const float scale = std::abs(ctx.map.scale.y);
    if (scale <= 0) return;
    const FRect r = ctx.ScreenRect();
    Rebuild(scale, r.w);
    const Color c = DrawColor(ctx.alpha);
    if (c.a <= 0.0f) return;

    const float tw = texture_ ? static_cast<float>(texture_->Width()) : 0.0f;
    const float th = texture_ ? static_cast<float>(texture_->Height())
                              : static_cast<float>(FontEngine::Get()->LineHeight(builtPixelSize_, bold));
    const int col = Column(alignment);
    const int row = Row(alignment);
    const float x = std::round(col == 0 ? r.x : col == 1 ? r.x + (r.w - tw) * 0.5f : r.XMax() - tw);
    const float y = std::round(row == 0 ? r.YMax() - th : row == 1 ? r.y + (r.h - th) * 0.5f : r.y);
    if (texture_) {
        ctx.backend.DrawTexture(*texture_, {0, 0, texture_->Width(), texture_->Height()}, {x, y, tw, th}, c,
                                BlendMode::Alpha);
    }
    if (showCaret && std::fmod(Time::SinceStart(), 1.0) < 0.5) {
        const float lineH = static_cast<float>(FontEngine::Get()->LineHeight(builtPixelSize_, bold));
        const float caretW = std::max(2.0f, builtPixelSize_ / 16.0f);
        ctx.backend.FillRect({x + tw + 1.0f, y, caretW, std::min(lineH, th)}, c, BlendMode::Alpha);
    }
}

} // namespace engine
