#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
float CaretWidth(int pixelSize) {
    return std::max(2.0f, static_cast<float>(pixelSize) / 16.0f);
}
// The caret with its gap to the text, in whole pixels.
int CaretRoom(int pixelSize) {
    return static_cast<int>(std::ceil(CaretWidth(pixelSize))) + 2;
}
} // namespace

bool Label::HasAllGlyphs(const std::string& s) const {
    return FontEngine::Get()->HasAllGlyphs(bold, s);
}

void Label::Rebuild(float pixelScale, float wrapPixels) {
    const int px = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale)));
    const int wrapPx = wrap ? std::max(0, static_cast<int>(std::floor(wrapPixels))) : 0;
    const int fitPx = shrinkToFit && !wrap ? std::max(0, static_cast<int>(std::floor(wrapPixels))) : -1;
    if (texture_ == nullptr && text.empty() && builtText_.empty() && builtPixelSize_ == px) return;
    if (builtText_ == text && builtPixelSize_ == px && builtBold_ == bold && builtWrap_ == wrapPx &&
        builtAlign_ == alignment && builtFollowEnd_ == followEnd && builtFitWidth_ == fitPx)
        return;
    const HorizontalAlign h = Column(alignment) == 0   ? HorizontalAlign::Left
                              : Column(alignment) == 1 ? HorizontalAlign::Center
                                                       : HorizontalAlign::Right;
    const std::shared_ptr<FontEngine> fonts = FontEngine::Get();
    if (followEnd) {
        // Broken into lines here, so the caret knows where the last one ends.
        const std::vector<std::string> lines = fonts->WrapLines(text, px, bold, wrapPx);
        // Blanks at a line's end are not drawn, so the widest line stays in the width; the last line's
        // still move the caret.
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::size_t end = lines[i].find_last_not_of(" \t");
            joined += (i ? "\n" : "") + lines[i].substr(0, end == std::string::npos ? 0 : end + 1);
        }
        texture_ = fonts->RenderText(joined, px, bold, 0, h);
        builtLines_ = static_cast<int>(lines.size());
        lastLineWidth_ = static_cast<float>(fonts->TextWidth(lines.back(), px, bold));
    } else {
        texture_ = fonts->RenderText(text, px, bold, wrapPx, h);
    }
    builtFollowEnd_ = followEnd;
    drawnPixelSize_ = px;
    // Widths do not scale exactly with the size (hinting), so the proportional guess steps down until it
    // fits.
    const int smallest = std::max(1, px / 2);
    while (fitPx > 0 && !followEnd && texture_ && texture_->Width() > fitPx && drawnPixelSize_ > smallest) {
        const int guess =
            static_cast<int>(std::floor(static_cast<float>(drawnPixelSize_) * fitPx / texture_->Width()));
        drawnPixelSize_ = std::max(smallest, std::min(guess, drawnPixelSize_ - 1));
        texture_ = fonts->RenderText(text, drawnPixelSize_, bold, wrapPx, h);
    }
    builtFitWidth_ = fitPx;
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
    // Dividing by the scale of the build returns to layout units: 90 pixels built at scale 0.5 are
    // 180 units.
    return {texture_->Width() / builtScale_, texture_->Height() / builtScale_};
}

FRect Label::PaintBounds(const FRect& r) const {
    // The caret reaches a little past the text.
    constexpr float CaretRoom = 16.0f;
    if (followEnd) return {r.x - CaretRoom, r.y - CaretRoom, r.w + 2 * CaretRoom, r.h + 2 * CaretRoom};
    // Until its picture is built for this text and width, the text could reach anywhere.
    const bool stale = builtText_ != text || (wrap && builtWrap_ != static_cast<int>(std::floor(r.w)));
    if (stale) return {-1e30f, -1e30f, 2e30f, 2e30f};
    // The picture overflows the rectangle by what it is larger.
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

    const float lineH = static_cast<float>(FontEngine::Get()->LineHeight(builtPixelSize_, bold));
    // The part of the picture shown: all of it, or with followEnd what fits of its end.
    IntRect src{0, 0, texture_ ? texture_->Width() : 0, texture_ ? texture_->Height() : 0};
    if (followEnd && texture_) {
        // Whole lines go out of sight at the top; an unwrapped line loses its start on the left.
        const int fitting = std::max(1, static_cast<int>(std::floor(r.h / std::max(lineH, 1.0f))));
        const int hidden = std::max(0, builtLines_ - fitting);
        src.y = std::min(src.h, static_cast<int>(hidden * lineH));
        src.h -= src.y;
        // The caret keeps room at the right end.
        const int wide = static_cast<int>(std::floor(r.w)) - (showCaret ? CaretRoom(builtPixelSize_) : 0);
        if (!wrap && src.w > wide && wide > 0) {
            src.x = src.w - wide;
            src.w = wide;
        }
    }
    const float tw = static_cast<float>(src.w);
    const float th = texture_ ? static_cast<float>(src.h) : lineH;
    const int col = Column(alignment);
    const int row = Row(alignment);
    const float x = std::round(col == 0 ? r.x : col == 1 ? r.x + (r.w - tw) * 0.5f : r.XMax() - tw);
    const float y = std::round(row == 0 ? r.YMax() - th : row == 1 ? r.y + (r.h - th) * 0.5f : r.y);
    if (texture_) ctx.backend.DrawTexture(*texture_, src, {x, y, tw, th}, c, BlendMode::Alpha);
    if (showCaret && std::fmod(Time::SinceStart(), 1.0) < 0.5) {
        const float caretW = CaretWidth(builtPixelSize_);
        float caretX = x + tw + 1.0f;
        if (followEnd) {
            // After the last character of the last line, which each alignment places in its own way.
            const float last = lastLineWidth_ - static_cast<float>(src.x);
            const float lineX = col == 0 ? x : col == 1 ? x + (tw - last) * 0.5f : x + tw - last;
            caretX = std::min(lineX + last + 1.0f, r.XMax() - caretW);
        }
        ctx.backend.FillRect({caretX, y, caretW, std::min(lineH, th)}, c, BlendMode::Alpha);
    }
}

} // namespace engine
