/*
 * Turns shapes given in design units into blended texture pixels. The filled shapes, strokes and
 * lines each supply a bounding box and a signed distance function, and FillSdf turns these into
 * pixel coverage. VerticalGradient and Text convert to pixels themselves and run their own loops.
 * Shapes blend over what is already in the texture, so the order of calls is the order of layers.
 */
#include "scenes/art/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontEngine.h"

namespace scenes {

using engine::Color;
using engine::Vec2;

namespace {
// Needs r no larger than the smaller half size, which the callers ensure by clamping. For a half
// size of 10 by 10 and r = 4, the centre gives 0 - 6 - 4 = -10, and the middle of a side gives 4 +
// 0 - 4 = 0.
float RoundedBoxDistance(Vec2 p, Vec2 center, Vec2 half, float r) {
    const float qx = std::abs(p.x - center.x) - (half.x - r);
    const float qy = std::abs(p.y - center.y) - (half.y - r);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len = ba.SqrMagnitude();
    // Clamping the projection to the segment is what gives lines round ends. A zero-length segment
    // takes h = 0 and measures from a, so Line then paints a dot.
    const float h = len > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).Magnitude();
}
} // namespace

// Coverage from a signed distance (negative inside): a one-pixel soft edge. The shape is in design
// units; each texture pixel asks at its centre in those units and scales the distance back.
template <class Sdf> void Painter::FillSdf(float x0, float y0, float x1, float y1, Color c, Sdf sdf) {
    // The box grows by a pixel to hold the soft edge, then is cut to the texture. A shape wholly
    // outside leaves an empty range and paints nothing.
    const int ix0 = std::max(0, static_cast<int>(std::floor((x0 + o_.x) * s_)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor((y0 + o_.y) * s_)) - 1);
    const int ix1 = std::min(t_.Width() - 1, static_cast<int>(std::ceil((x1 + o_.x) * s_)) + 1);
    const int iy1 = std::min(t_.Height() - 1, static_cast<int>(std::ceil((y1 + o_.y) * s_)) + 1);
    for (int y = iy0; y <= iy1; ++y) {
        for (int x = ix0; x <= ix1; ++x) {
            const float d = sdf(Vec2{(x + 0.5f) / s_ - o_.x, (y + 0.5f) / s_ - o_.y}) * s_;
            // A pixel centre on the edge gets half cover, one half a pixel inside gets full cover
            // and one half a pixel outside gets none.
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cover > 0) t_.BlendPixel(x, y, c, cover);
        }
    }
    t_.MarkChanged();
}

void Painter::FillRect(float x, float y, float w, float h, Color c) {
    // At scale 1 with whole coordinates and no offset, the nearest pixel centres lie exactly half
    // a pixel from the edge, so the sides come out crisp.
    FillRoundedRect(x, y, w, h, 0.0f, c);
}

void Painter::FillRoundedRect(float x, float y, float w, float h, float radius, Color c) {
    const Vec2 center{x + w * 0.5f, y + h * 0.5f}, half{w * 0.5f, h * 0.5f};
    // A radius too large for the box becomes half its shorter side, giving a pill shape.
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    FillSdf(x, y, x + w, y + h, c, [&](Vec2 p) { return RoundedBoxDistance(p, center, half, r); });
}

void Painter::StrokeRoundedRect(float x, float y, float w, float h, float radius, float width, Color c) {
    const Vec2 center{x + w * 0.5f, y + h * 0.5f}, half{w * 0.5f, h * 0.5f};
    const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    FillSdf(x, y, x + w, y + h, c, [&](Vec2 p) {
        const float d = RoundedBoxDistance(p, center, half, r);
        // Keeps the band from the outline to width inside it, so the stroke never leaves the
        // rectangle. With width 5, a depth of 2 gives max(-2, -3) = -2, painted, and a depth of 8
        // gives max(-8, 3) = 3, empty.
        return std::max(d, -d - width);
    });
}

void Painter::FillCircle(float cx, float cy, float r, Color c) {
    FillSdf(cx - r, cy - r, cx + r, cy + r, c, [&](Vec2 p) { return (p - Vec2{cx, cy}).Magnitude() - r; });
}

void Painter::StrokeCircle(float cx, float cy, float r, float width, Color c) {
    // Unlike StrokeRoundedRect, the ring is centred on r: r = 17 and width 7 cover 13.5 to 20.5.
    // The box must therefore reach beyond r.
    FillSdf(cx - r - width, cy - r - width, cx + r + width, cy + r + width, c, [&](Vec2 p) {
        return std::abs((p - Vec2{cx, cy}).Magnitude() - r) - width * 0.5f;
    });
}

void Painter::Line(Vec2 a, Vec2 b, float width, Color c) {
    const float hw = width * 0.5f;
    FillSdf(std::min(a.x, b.x) - hw, std::min(a.y, b.y) - hw, std::max(a.x, b.x) + hw,
            std::max(a.y, b.y) + hw, c, [&](Vec2 p) { return SegmentDistance(p, a, b) - hw; });
}

void Painter::FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
    // The cross product's sign tells the winding, so corners may come in either order.
    const float sign = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) < 0 ? -1.0f : 1.0f;
    auto edge = [sign](Vec2 p, Vec2 u, Vec2 v) {
        // Signed distance to the edge's line, positive outside.
        const Vec2 e = v - u;
        const float len = e.Magnitude();
        // An edge between equal corners has no direction, and dividing by its length would fail.
        if (len <= 0) return 0.0f;
        return -sign * (e.x * (p.y - u.y) - e.y * (p.x - u.x)) / len;
    };
    FillSdf(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
            std::max({a.y, b.y, c.y}), color, [&](Vec2 p) {
                // The largest of the three is negative only where the point is inside all three
                // edges.
                return std::max({edge(p, a, b), edge(p, b, c), edge(p, c, a)});
            });
}

void Painter::VerticalGradient(float x, float y, float w, float h, Color top, Color bottom) {
    x = (x + o_.x) * s_, y = (y + o_.y) * s_, w *= s_, h *= s_;
    const int y0 = std::max(0, static_cast<int>(y)), y1 = std::min(t_.Height(), static_cast<int>(y + h));
    const int x0 = std::max(0, static_cast<int>(x)), x1 = std::min(t_.Width(), static_cast<int>(x + w));
    for (int py = y0; py < y1; ++py) {
        // Measured from the unclipped top, so a cut-off gradient keeps its slope. For 270 rows
        // from y = 0, row 269 gives 269 / 269 = 1, the full bottom colour. A height of 1 or less
        // uses the top colour and avoids dividing by zero.
        const float k = h > 1 ? (py - y) / (h - 1) : 0.0f;
        const Color c{top.r + (bottom.r - top.r) * k, top.g + (bottom.g - top.g) * k,
                      top.b + (bottom.b - top.b) * k, top.a + (bottom.a - top.a) * k};
        // Uses SetPixel, not BlendPixel, so there is no soft edge here. Draw a background gradient
        // before the shapes that go over it.
        for (int px = x0; px < x1; ++px)
            t_.SetPixel(px, py, engine::Rgba8::From(c));
    }
    t_.MarkChanged();
}

void Painter::Text(const std::string& utf8, float cx, float cy, int pixelSize, bool bold, Color c) {
    cx = (cx + o_.x) * s_, cy = (cy + o_.y) * s_;
    // Scaling the font size, not the finished glyphs, keeps text sharp at larger scales.
    pixelSize = static_cast<int>(std::lround(static_cast<float>(pixelSize) * s_));
    auto glyphs =
        engine::FontEngine::Get()->RenderText(utf8, pixelSize, bold, 0, engine::HorizontalAlign::Center);
    if (!glyphs) return;
    const int ox = static_cast<int>(std::lround(cx - glyphs->Width() * 0.5f));
    const int oy = static_cast<int>(std::lround(cy - glyphs->Height() * 0.5f));
    for (int y = 0; y < glyphs->Height(); ++y) {
        for (int x = 0; x < glyphs->Width(); ++x) {
            // Only the glyphs' alpha is used, as coverage; the colour comes from c.
            const float cover = glyphs->Pixel(x, y).a / 255.0f;
            if (cover > 0) t_.BlendPixel(ox + x, oy + y, c, cover);
        }
    }
    t_.MarkChanged();
}

} // namespace scenes
