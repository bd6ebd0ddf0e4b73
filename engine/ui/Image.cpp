/*
 * Paints a sprite or flat colour and reports which part of it is surely opaque. Draw settles the
 * colour and fill amount first, then takes one of four routes: nine sliced pieces, a radial
 * triangle fan, a flat rectangle or a single textured rectangle. OpaquePart answers for the same
 * element without drawing, and shares ScreenBorders with DrawSliced so both size the borders by
 * one rule. Layout and screen y run upward while texture rows run downward, so each textured route
 * flips the vertical axis.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

Image::Borders Image::ScreenBorders(const UiMapping& map, const FRect& d) const {
    // The absolute scale keeps border widths positive even when the mapping mirrors an axis.
    const float sx = std::abs(map.scale.x), sy = std::abs(map.scale.y);
    // Borders in layout units are the sprite's pixels; shrink them evenly when the element is smaller.
    Borders b{sprite->borderLeft * sx, sprite->borderRight * sx, sprite->borderBottom * sy,
              sprite->borderTop * sy};
    // Both borders shrink by one factor, so their proportion holds and they exactly fill the
    // width: 30 and 10 on a width of 20 give k = 0.5, so 15 and 5. The test for a positive sum
    // prevents a division by zero when there are no borders.
    if (b.left + b.right > d.w && b.left + b.right > 0) {
        const float k = d.w / (b.left + b.right);
        b.left *= k;
        b.right *= k;
    }
    if (b.bottom + b.top > d.h && b.bottom + b.top > 0) {
        const float k = d.h / (b.bottom + b.top);
        b.bottom *= k;
        b.top *= k;
    }
    return b;
}

// Reads the sprite and its texture unchecked, so the caller must first make sure both exist, as
// OpaquePart does.
void Image::ClassifySprite() const {
    const Texture& t = *sprite->texture;
    if (seenTexture_ == &t && seenId_ == t.Id() && seenVersion_ == t.Version()) return;
    seenTexture_ = &t;
    seenId_ = t.Id();
    seenVersion_ = t.Version();
    const IntRect& r = sprite->region;
    opaqueRegion_ = t.IsOpaqueIn(r);
    const int l = static_cast<int>(sprite->borderLeft), rt = static_cast<int>(sprite->borderRight);
    const int b = static_cast<int>(sprite->borderBottom), tp = static_cast<int>(sprite->borderTop);
    // An opaque region implies an opaque middle, so the second scan runs only when the whole
    // region failed. The top border is added to y because the region's first row is its top.
    opaqueMiddle_ = opaqueRegion_ || t.IsOpaqueIn({r.x + l, r.y + tp, r.w - l - rt, r.h - tp - b});
}

bool Image::OpaquePart(float groupAlpha, const UiMapping& map, const FRect& d, FRect& part) const {
    if (DrawColor(groupAlpha).a < 1.0f) return false;
    // A partly filled picture claims nothing, even though the filled part may be opaque.
    if (fillMethod != FillMethod::None && fillAmount < 1.0f) return false;
    if (!sprite || !sprite->texture) {
        part = d;
        return true;
    }
    ClassifySprite();
    // This holds for a covering picture too, since its crop lies inside the region already found
    // opaque.
    if (opaqueRegion_ && !sliced) {
        part = d;
        return true;
    }
    if (!sliced || !opaqueMiddle_) return false;
    // The middle piece, placed as DrawSliced places it.
    const Borders bd = ScreenBorders(map, d);
    part = {d.x + bd.left, d.y + bd.bottom, d.w - bd.left - bd.right, d.h - bd.bottom - bd.top};
    // Borders that use up the whole width or height leave no middle to report.
    return part.w > 0 && part.h > 0;
}

IntRect Image::CoverRegion(const FRect& d) const {
    const IntRect& r = sprite->region;
    // An empty destination or region has no usable aspect, and the divisions below would hit zero.
    if (d.w <= 0 || d.h <= 0 || r.w <= 0 || r.h <= 0) return r;
    const float want = d.w / d.h, have = static_cast<float>(r.w) / static_cast<float>(r.h);
    if (want > have) { // wider than the picture: keep its width, crop top and bottom
        // A 200x100 region on a 400x100 destination has want 4 and have 2, so 50 rows are kept,
        // starting 25 down. At least one row stays, however extreme the shape.
        const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(r.w) / want)));
        return {r.x, r.y + (r.h - h) / 2, r.w, h};
    }
    // The same region on a square destination keeps 100 columns, starting 50 in.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(r.h) * want)));
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
}

void Image::Draw(const UiDrawContext& ctx) {
    const Color c = DrawColor(ctx.alpha);
    if (c.a <= 0.0f) return;
    const float amount = fillMethod == FillMethod::None ? 1.0f : std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const bool slicedArt = sliced && sprite && sprite->texture;
    // A full sliced picture is drawn here whatever its fill method. A partial radial fill goes to
    // DrawRadial instead, which does not slice.
    if (slicedArt && amount >= 1.0f) {
        DrawSliced(ctx, ctx.rect, c);
        return;
    }
    if (fillMethod == FillMethod::Radial && amount < 1.0f) {
        DrawRadial(ctx, c, amount);
        return;
    }
    // The filled part as fractions of the element: u across, v up.
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (fillMethod == FillMethod::Horizontal) {
        if (fillFromEnd)
            u0 = 1 - amount;
        else
            u1 = amount;
    } else if (fillMethod == FillMethod::Vertical) {
        if (fillFromEnd)
            v0 = 1 - amount;
        else
            v1 = amount;
    }
    const UiRect& r = ctx.rect;
    // A horizontal fill of 0.25 from the end on a 200-wide element has u0 = 0.75, so the part
    // starts 150 in and is 50 wide.
    const UiRect part{r.xMin + u0 * r.width, r.yMin + v0 * r.height, (u1 - u0) * r.width,
                      (v1 - v0) * r.height};
    // A sliced picture keeps its ends at any fill, so a bar's rounded fill never pokes out of its track.
    if (slicedArt) {
        DrawSliced(ctx, part, c);
        return;
    }
    const FRect dest = ctx.map.Apply(part);
    if (!sprite || !sprite->texture) {
        ctx.backend.FillRect(dest, c, BlendMode::Alpha);
        return;
    }
    // Cropping applies only to a full picture. A partial fill cuts the sprite's region by the same
    // fractions as the rectangle, so the art is revealed rather than squeezed.
    const IntRect reg = cover && amount >= 1.0f ? CoverRegion(dest) : sprite->region;
    // Texture rows run top-down.
    const int sx0 = reg.x + static_cast<int>(std::lround(u0 * reg.w));
    const int sx1 = reg.x + static_cast<int>(std::lround(u1 * reg.w));
    // v is flipped here: a vertical fill of 0.25 on a 64-row region takes rows 48 to 64, the
    // bottom quarter of the art.
    const int sy0 = reg.y + static_cast<int>(std::lround((1 - v1) * reg.h));
    const int sy1 = reg.y + static_cast<int>(std::lround((1 - v0) * reg.h));
    // A tiny fill can round to no source pixels at all, and then nothing is drawn.
    if (sx1 <= sx0 || sy1 <= sy0) return;
    ctx.backend.DrawTexture(*sprite->texture, {sx0, sy0, sx1 - sx0, sy1 - sy0}, dest, c, BlendMode::Alpha);
}

void Image::DrawSliced(const UiDrawContext& ctx, const UiRect& rect, Color c) {
    const Sprite& sp = *sprite;
    const IntRect& reg = sp.region;
    const FRect d = ctx.map.Apply(rect);
    // Measured against the part being drawn, not the whole element, so a short fill shrinks its
    // borders to fit.
    const Borders bd = ScreenBorders(ctx.map, d);
    const float l = bd.left, r = bd.right, b = bd.bottom, t = bd.top;
    const int bl = static_cast<int>(sp.borderLeft), br = static_cast<int>(sp.borderRight);
    const int bb = static_cast<int>(sp.borderBottom), bt = static_cast<int>(sp.borderTop);
    // Whole pixels, so the nine pieces meet without seams.
    const float dx[4] = {std::round(d.x), std::round(d.x + l), std::round(d.XMax() - r),
                         std::round(d.XMax())};
    const float dy[4] = {std::round(d.y), std::round(d.y + b), std::round(d.YMax() - t),
                         std::round(d.YMax())};
    const int sxs[4] = {reg.x, reg.x + bl, reg.x + reg.w - br, reg.x + reg.w};
    // Texture rows run top-down, so the bottom band is at the end of the region.
    const int sys[4] = {reg.y + reg.h, reg.y + reg.h - bb, reg.y + bt, reg.y};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // sys descends as j climbs, so a band's first row is sys[j + 1]. With 64 rows and
            // borders of 8, sys is 64, 56, 8, 0 and the bottom band reads rows 56 to 64.
            const IntRect src{sxs[i], sys[j + 1], sxs[i + 1] - sxs[i], sys[j] - sys[j + 1]};
            const FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            // A zero border gives an empty piece; a sprite with no borders draws just its middle.
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            ctx.backend.DrawTexture(*sp.texture, src, dst, c, BlendMode::Alpha);
        }
    }
}

// Builds a fan of triangles around the centre. Draw passes an amount strictly between 0 and 1, so
// the sweep is never zero when divided by.
void Image::DrawRadial(const UiDrawContext& ctx, Color c, float amount) {
    const UiRect& r = ctx.rect;
    const Vec2 center = r.Center();
    const float hw = r.width * 0.5f;
    const float hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    constexpr float pi = std::numbers::pi_v<float>;
    // Angles in the usual sense (0 = right, counter-clockwise); the sweep starts at the top.
    const float start = pi * 0.5f;
    const float sweep = amount * 2.0f * pi * (fillFromEnd ? 1.0f : -1.0f);
    std::vector<float> angles{start};
    // The outer side of each triangle is straight, so every corner the sweep passes needs its own
    // vertex, or the fan would cut that corner off.
    const float cornerAngles[] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                                  std::atan2(-hh, hw)};
    // atan2 stays within half a turn of zero, but a sweep from the top can run past that either
    // way, so each corner is also tried a full turn earlier and later.
    for (int turn = -1; turn <= 1; ++turn) {
        for (float a : cornerAngles) {
            // t is the corner's place along the sweep. For a square half filled clockwise, the
            // corners at 45 and -45 degrees get 0.25 and 0.75, making three triangles.
            const float t = (a + turn * 2.0f * pi - start) / sweep;
            if (t > 0.0f && t < 1.0f) angles.push_back(a + turn * 2.0f * pi);
        }
    }
    angles.push_back(start + sweep);
    // Dividing by the signed sweep orders the angles from start to end in both directions.
    std::sort(angles.begin(), angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });

    // Where a ray from the centre leaves the rectangle.
    auto edge = [&](float a) {
        const float cx = std::cos(a), cy = std::sin(a);
        const float tx = std::abs(cx) > 1e-6f ? hw / std::abs(cx) : 1e30f;
        const float ty = std::abs(cy) > 1e-6f ? hh / std::abs(cy) : 1e30f;
        // The nearer side is where the ray exits. A ray almost parallel to a side gets a huge
        // distance to it, so the other side wins.
        const float t = std::min(tx, ty);
        return Vec2{center.x + cx * t, center.y + cy * t};
    };
    const Texture* tex = sprite ? sprite->texture.get() : nullptr;
    auto vertex = [&](Vec2 local) {
        Vertex v;
        v.position = ctx.map.Apply(local);
        v.color = c;
        if (tex) {
            const float fu = (local.x - r.xMin) / r.width;
            const float fv = 1.0f - (local.y - r.yMin) / r.height;
            const IntRect& reg = sprite->region;
            v.uv = {(reg.x + fu * reg.w) / tex->Width(), (reg.y + fv * reg.h) / tex->Height()};
        }
        return v;
    };
    std::vector<Vertex> tris;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        tris.push_back(vertex(center));
        tris.push_back(vertex(edge(angles[i])));
        tris.push_back(vertex(edge(angles[i + 1])));
    }
    ctx.backend.DrawTriangles(tex, tris, BlendMode::Alpha);
}

} // namespace engine
