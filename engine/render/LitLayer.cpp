/*
 * Keeps lit sprites baked into opaque square tiles and repaints just the areas that changed.
 * Update reduces pictures and lights to integer keys, compares them with those of the last call,
 * gathers dirty rectangles and has Paint redo the touched part of each tile from scaled copies of
 * the pictures. Draw then copies the visible tiles to the backend, so it shows the state of the
 * last Update. Rectangles are in world pixels with y up, while texture rows run from the top.
 * LightAt and LightOver read the same light field directly.
 */
#include "engine/render/LitLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

// A room many screens wide still fits; past this the caller falls back to lighting the screen.
constexpr long MaxLayerPixels = 64L << 20;

// Division rounded down for negative a too, with b above zero: -1 / 256 gives -1, not 0. Plain
// division would put pixels on both sides of the origin into tile 0.
int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int Quantise(float v, float steps) {
    return static_cast<int>(std::lround(v * steps));
}

// One axis of a linear stretch: for each output pixel the two source pixels and the weight of the second,
// sampled at pixel centres as a bilinear scaler does.
struct Tap {
    int a, b;
    float f;
};
// Stretching 2 pixels to 4 smoothly gives the positions 0, 0.25, 0.75 and 1 after clamping, so the
// edge pixels repeat instead of reading outside the source. Without smoothing the sources are 0,
// 0, 1, 1. A flip only mirrors the output index.
std::vector<Tap> Taps(int out, int in, bool smooth, bool flip) {
    std::vector<Tap> taps(static_cast<std::size_t>(out));
    const float scale = static_cast<float>(in) / static_cast<float>(out);
    for (int i = 0; i < out; ++i) {
        const int o = flip ? out - 1 - i : i;
        Tap& t = taps[static_cast<std::size_t>(i)];
        if (!smooth || out == in) {
            const int s = std::min(static_cast<int>((o + 0.5f) * scale), in - 1);
            t = {s, s, 0.0f};
            continue;
        }
        const float u = std::clamp((o + 0.5f) * scale - 0.5f, 0.0f, static_cast<float>(in - 1));
        const int a = static_cast<int>(u);
        t = {a, std::min(a + 1, in - 1), u - static_cast<float>(a)};
    }
    return taps;
}

std::uint8_t Mul(int a, int b) {
    return static_cast<std::uint8_t>((a * b + 127) / 255);
}

} // namespace

LitLayer::PixelRect LitLayer::PixelRect::Intersect(const PixelRect& o) const {
    const int x1 = std::max(x0, o.x0), y1 = std::max(y0, o.y0);
    const int x2 = std::min(x0 + w, o.x0 + o.w), y2 = std::min(y0 + h, o.y0 + o.h);
    return {x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)};
}

// The box around both. An empty rectangle is passed over, since its corner would otherwise stretch
// the result.
LitLayer::PixelRect LitLayer::PixelRect::Union(const PixelRect& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    const int x1 = std::min(x0, o.x0), y1 = std::min(y0, o.y0);
    const int x2 = std::max(x0 + w, o.x0 + o.w), y2 = std::max(y0 + h, o.y0 + o.h);
    return {x1, y1, x2 - x1, y2 - y1};
}

// Position, tint and order stay out of the hash because ScaledFor resets them before the lookup.
std::size_t LitLayer::ScaledKeyHash::operator()(const PictureKey& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.texture) ^ k.version;
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.at.w, k.at.h, k.flip ? 1 : 0})
        h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

LitLayer::LitLayer() = default;
LitLayer::~LitLayer() = default;

// With y from 0.25 to 1.25 at 10 pixels per unit, the top is ceil(12.5) = 13 and the height 10, so
// the rectangle starts at y 3. The bottom follows from the top, which keeps the height independent
// of the position.
LitLayer::PixelRect LitLayer::PixelsOf(const Bounds& b) const {
    // Whole pixels, cut the way the backend cuts a picture drawn on its own: its left and top edges
    // rounded down the screen, its size cut.
    const int w = static_cast<int>((b.max.x - b.min.x) * ppu_),
              h = static_cast<int>((b.max.y - b.min.y) * ppu_);
    const int x0 = static_cast<int>(std::floor(b.min.x * ppu_));
    const int top = static_cast<int>(std::ceil(b.max.y * ppu_));
    return {x0, top - h, w, h};
}

LitLayer::PixelRect LitLayer::TileRect(const Tile& t) const {
    return {t.tx * tileSize, t.ty * tileSize, tileSize, tileSize};
}

// Colour and intensity enter as a product, so a change that leaves the product alone repaints
// nothing. Positions are kept in quarter pixels, colours and the radius in steps of 1/1024.
LitLayer::LightKey LitLayer::KeyOf(const Light2D& l) const {
    const Vec3 p = l.Owner().Position();
    const float i = l.intensity;
    // Steps finer than a lit pixel can show: a light easing toward its level stops repainting once the
    // rest of its way is invisible.
    return {static_cast<int>(l.kind),         Quantise(l.color.r * i, 1024.0f),
            Quantise(l.color.g * i, 1024.0f), Quantise(l.color.b * i, 1024.0f),
            Quantise(l.radius, 1024.0f),      Quantise(p.x * ppu_, 4.0f),
            Quantise(p.y * ppu_, 4.0f)};
}

// The pixels a light can affect. A radius of 3 units at 100 pixels per unit with cells of 8
// reaches 300 + 16 + 1 = 317 pixels each way. A global light reaches all tiles, so covered_ must
// be up to date before this is called.
LitLayer::PixelRect LitLayer::Reach(const LightKey& k) const {
    if (k.kind == static_cast<int>(LightKind::Global)) return covered_;
    // The disc, and the cells around it that blend into it.
    const int r = static_cast<int>(std::ceil(k.radius / 1024.0f * ppu_)) + 2 * std::max(cellPixels, 1) + 1;
    const int cx = k.x / 4, cy = k.y / 4;
    return {cx - r, cy - r, 2 * r + 1, 2 * r + 1};
}

// Old state is compared first and replaced afterwards, so the order of the steps matters. False
// means the pictures span too large an area and no tiles are left to draw.
bool LitLayer::Update(const std::vector<const SpriteRenderer*>& pictures,
                      const std::vector<const Light2D*>& lights, float pixelsPerUnit, Color background) {
    // Stored rectangles are in pixels at the old scale and the background lies under every
    // picture, so a change of either makes a partial repaint impossible.
    bool all = pixelsPerUnit != ppu_ || !(background == background_) || tiles_.empty();
    ppu_ = pixelsPerUnit;
    background_ = background;

    std::vector<PictureKey> keys;
    keys.reserve(pictures.size());
    PixelRect extent;
    for (const SpriteRenderer* s : pictures) {
        const Sprite& sp = *s->sprite;
        keys.push_back({sp.texture->Id(), sp.texture->Version(), sp.region.x, sp.region.y, sp.region.w,
                        sp.region.h, PixelsOf(s->WorldBounds()), s->Mirrored(), Rgba8::From(s->color),
                        s->sortingOrder});
        extent = extent.Union(keys.back().at);
    }
    // Dropping the tiles also forces a full repaint on the next call that fits, because an empty
    // tiles_ sets all.
    if (static_cast<long>(extent.w) * extent.h > MaxLayerPixels) {
        tiles_.clear();
        return false;
    }
    if (!(extent == extent_)) all = true;
    extent_ = extent;
    // Whole tiles, past the pictures too (the background there, lit), so every tile is opaque and is
    // copied rather than blended.
    const int T = tileSize;
    // With tiles of 256, pictures from x -10 to 289 are covered from -256 to 512, which is three
    // tiles.
    const int x0 = FloorDiv(extent_.x0, T) * T, y0 = FloorDiv(extent_.y0, T) * T;
    covered_ = {x0, y0, FloorDiv(extent_.x0 + extent_.w - 1, T) * T + T - x0,
                FloorDiv(extent_.y0 + extent_.h - 1, T) * T + T - y0};

    std::vector<PixelRect> dirty;
    if (all) {
        dirty.push_back(covered_);
    } else {
        // Pointers from the last call serve only as identities here and are not followed, so a
        // renderer destroyed since then does no harm. Its old rectangle comes from the stored key.
        std::unordered_map<const SpriteRenderer*, const PictureKey*> before;
        for (std::size_t i = 0; i < pictures_.size(); ++i)
            before[pictures_[i]] = &pictureKeys_[i];
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            auto it = before.find(pictures[i]);
            if (it == before.end()) {
                dirty.push_back(keys[i].at);
                continue;
            }
            // Both places are repainted: the new one to show the picture, the old one to uncover
            // what was behind it.
            if (!(*it->second == keys[i])) {
                dirty.push_back(keys[i].at);
                dirty.push_back(it->second->at);
            }
            before.erase(it);
        }
        // Matched entries were erased above, so what remains are pictures that are gone.
        for (const auto& [s, key] : before)
            dirty.push_back(key->at);
    }

    // Runs after ppu_ and covered_ are set, as KeyOf and Reach depend on them. A changed light
    // dirties its old reach as well as its new one, so that its former glow is removed.
    std::unordered_map<const Light2D*, LightKey> lightKeys;
    for (const Light2D* l : lights) {
        const LightKey k = KeyOf(*l);
        lightKeys[l] = k;
        if (all) continue;
        auto it = lightKeys_.find(l);
        if (it == lightKeys_.end()) {
            dirty.push_back(Reach(k));
        } else if (!(it->second == k)) {
            dirty.push_back(Reach(k));
            dirty.push_back(Reach(it->second));
        }
    }
    if (!all) {
        for (const auto& [l, k] : lightKeys_)
            if (!lightKeys.count(l)) dirty.push_back(Reach(k));
    }
    lightKeys_ = std::move(lightKeys);
    // pictures_, pictureKeys_ and later scaledOf_ share one index, which is also the order of
    // painting.
    pictures_ = pictures;
    pictureKeys_ = std::move(keys);

    // Rebuilt even when no key changed, so LightAt follows changes too small to repaint a tile.
    field_ = LightField(lights);

    if (all) {
        tiles_.clear();
        const int tx0 = FloorDiv(extent_.x0, tileSize), tx1 = FloorDiv(extent_.x0 + extent_.w - 1, tileSize);
        const int ty0 = FloorDiv(extent_.y0, tileSize), ty1 = FloorDiv(extent_.y0 + extent_.h - 1, tileSize);
        // The check for emptiness matters when a picture without area lies off a tile edge: the
        // rounding alone would still give one tile.
        for (int ty = ty0; ty <= ty1 && !extent_.Empty(); ++ty)
            for (int tx = tx0; tx <= tx1; ++tx)
                tiles_.push_back({tx, ty, std::make_unique<Texture>(tileSize, tileSize)});
    }
    // Leaving before the marks below are reset keeps the scaled pictures cached through frames
    // without changes.
    if (dirty.empty()) return true;

    // Mark and sweep: ScaledFor marks what the current pictures use, and the rest is erased after
    // painting. The pointers in scaledOf_ stay valid because the standard maps do not move their
    // elements on insertion.
    for (auto& [key, sc] : scaled_)
        sc.used = false;
    scaledOf_.clear();
    for (std::size_t i = 0; i < pictures_.size(); ++i)
        scaledOf_.push_back(&ScaledFor(pictureKeys_[i], *pictures_[i]));
    // Each tile gets one box around all its dirty parts, so two small changes in opposite corners
    // repaint nearly the whole tile.
    for (Tile& t : tiles_) {
        const PixelRect tr = TileRect(t);
        PixelRect area;
        for (const PixelRect& d : dirty)
            area = area.Union(d.Intersect(tr));
        if (area.Empty()) continue;
        Paint(t, area);
        ++paints_;
    }
    std::erase_if(scaled_, [](const auto& entry) { return !entry.second.used; });
    return true;
}

// Returns the picture stretched to its size on the layer, made on first use. Position, tint and
// order are cleared from the key, so equal pictures in different places or colours share one copy;
// Paint applies the tint. A picture without area gets an empty buffer, which Paint never reads
// because its intersection is empty too.
const LitLayer::Scaled& LitLayer::ScaledFor(const PictureKey& key, const SpriteRenderer& s) {
    PictureKey k = key;
    k.at.x0 = k.at.y0 = 0;
    k.tint = {};
    k.order = 0;
    Scaled& sc = scaled_[k];
    sc.used = true;
    if (!sc.rgba.empty() || k.at.Empty()) return sc;
    const Texture& tex = *s.sprite->texture;
    const int w = k.at.w, h = k.at.h;
    // The region clipped to the texture, as the backend would refuse a region outside it.
    const int sw = std::max(1, std::min(k.sw, tex.Width() - k.sx)),
              sh = std::max(1, std::min(k.sh, tex.Height() - k.sy));
    const std::vector<Tap> xs = Taps(w, sw, tex.smooth, k.flip), ys = Taps(h, sh, tex.smooth, false);
    sc.w = w;
    sc.h = h;
    sc.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    const std::uint8_t* src = tex.Data();
    auto at = [&](int x, int y) {
        return src + (static_cast<std::size_t>(k.sy + y) * tex.Width() + k.sx + x) * 4;
    };
    std::uint8_t* out = sc.rgba.data();
    for (int y = 0; y < h; ++y) {
        const Tap ty = ys[static_cast<std::size_t>(y)];
        for (int x = 0; x < w; ++x, out += 4) {
            const Tap tx = xs[static_cast<std::size_t>(x)];
            const std::uint8_t *p00 = at(tx.a, ty.a), *p01 = at(tx.b, ty.a), *p10 = at(tx.a, ty.b),
                               *p11 = at(tx.b, ty.b);
            for (int c = 0; c < 4; ++c) {
                // Blends along x in both rows, then along y. The added 0.5 turns the cut to a byte
                // into rounding.
                const float top = p00[c] + (p01[c] - p00[c]) * tx.f;
                const float bottom = p10[c] + (p11[c] - p10[c]) * tx.f;
                out[c] = static_cast<std::uint8_t>(top + (bottom - top) * ty.f + 0.5f);
            }
        }
    }
    return sc;
}

// Rebuilds one area in three passes: background, pictures, light. The area must lie inside the
// tile, as Update ensures by intersecting, and scaledOf_ and field_ must already match the current
// pictures and lights. Starting from the background matters because the old pixels already have
// light multiplied in.
void LitLayer::Paint(Tile& tile, const PixelRect& area) {
    const int T = tileSize;
    std::uint8_t* data = tile.pixels->Data();
    // Texture rows run from the top: global row gy is row (ty * T + T - 1 - gy) of the tile.
    auto pixel = [&](int gx, int gy) {
        return data + (static_cast<std::size_t>(tile.ty * T + T - 1 - gy) * T + (gx - tile.tx * T)) * 4;
    };
    const Rgba8 bg = Rgba8::From({background_.r, background_.g, background_.b, 1.0f});
    for (int gy = area.y0; gy < area.y0 + area.h; ++gy) {
        std::uint8_t* p = pixel(area.x0, gy);
        for (int i = 0; i < area.w; ++i, p += 4) {
            p[0] = bg.r;
            p[1] = bg.g;
            p[2] = bg.b;
            p[3] = 255;
        }
    }
    // Each picture source-over, in draw order, as the frame would draw it.
    for (std::size_t i = 0; i < pictureKeys_.size(); ++i) {
        const PictureKey& k = pictureKeys_[i];
        const PixelRect r = k.at.Intersect(area);
        if (r.Empty()) continue;
        const Scaled& sc = *scaledOf_[i];
        for (int gy = r.y0; gy < r.y0 + r.h; ++gy) {
            // The scaled copy starts with its top row: for a picture at y 3 with height 10, pixel
            // row 12 reads row 0. The column is shifted by what the area cuts off on the left.
            const std::uint8_t* s =
                sc.rgba.data() +
                (static_cast<std::size_t>(k.at.y0 + k.at.h - 1 - gy) * sc.w + (r.x0 - k.at.x0)) * 4;
            std::uint8_t* d = pixel(r.x0, gy);
            for (int x = 0; x < r.w; ++x, s += 4, d += 4) {
                const int a = Mul(s[3], k.tint.a);
                if (a == 0) continue;
                const int sr = Mul(s[0], k.tint.r), sg = Mul(s[1], k.tint.g), sb = Mul(s[2], k.tint.b);
                // Colours are not premultiplied, so the source is weighted by its alpha here: 200
                // over 100 at alpha 128 gives 150. The tile's own alpha stays 255.
                d[0] = static_cast<std::uint8_t>((sr * a + d[0] * (255 - a) + 127) / 255);
                d[1] = static_cast<std::uint8_t>((sg * a + d[1] * (255 - a) + 127) / 255);
                d[2] = static_cast<std::uint8_t>((sb * a + d[2] * (255 - a) + 127) / 255);
            }
        }
    }
    // The light: one value per cell at its centre, blended between centres, multiplied in.
    const int cell = std::max(cellPixels, 1);
    // One more cell on each side, because a pixel before its cell's centre blends with the
    // previous cell and one past it with the next.
    const int cx0 = FloorDiv(area.x0, cell) - 1, cx1 = FloorDiv(area.x0 + area.w - 1, cell) + 1;
    const int cy0 = FloorDiv(area.y0, cell) - 1, cy1 = FloorDiv(area.y0 + area.h - 1, cell) + 1;
    const int cols = cx1 - cx0 + 1, rows = cy1 - cy0 + 1;
    std::vector<Rgba8> cells(static_cast<std::size_t>(cols) * rows);
    for (int cy = 0; cy < rows; ++cy) {
        const float wy = ((cy0 + cy) * cell + cell * 0.5f) / ppu_;
        for (int cx = 0; cx < cols; ++cx) {
            const float wx = ((cx0 + cx) * cell + cell * 0.5f) / ppu_;
            const Vec3 l = field_.At({wx, wy});
            cells[static_cast<std::size_t>(cy) * cols + cx] = Rgba8::From({l.x, l.y, l.z, 1.0f});
        }
    }
    struct Axis {
        int i;
        float f;
    };
    // Finds the lower of the two cells and the weight of the upper. With cells of 8, pixel 0 lies
    // at -0.4375, so it takes cell -1 and gives cell 0 the weight 0.5625.
    auto axis = [&](int g, int first) {
        const float u = (g + 0.5f) / cell - 0.5f;
        const int c = static_cast<int>(std::floor(u));
        return Axis{c - first, u - static_cast<float>(c)};
    };
    std::vector<Axis> xs(static_cast<std::size_t>(area.w));
    for (int i = 0; i < area.w; ++i)
        xs[static_cast<std::size_t>(i)] = axis(area.x0 + i, cx0);
    for (int gy = area.y0; gy < area.y0 + area.h; ++gy) {
        const Axis ay = axis(gy, cy0);
        const Rgba8* row0 = &cells[static_cast<std::size_t>(ay.i) * cols];
        const Rgba8* row1 = row0 + cols;
        std::uint8_t* d = pixel(area.x0, gy);
        for (int i = 0; i < area.w; ++i, d += 4) {
            const Axis ax = xs[static_cast<std::size_t>(i)];
            const Rgba8 a = row0[ax.i], b = row0[ax.i + 1], c = row1[ax.i], e = row1[ax.i + 1];
            auto lerp2 = [&](std::uint8_t p, std::uint8_t q, std::uint8_t r, std::uint8_t s) {
                const float lo = p + (q - p) * ax.f, hi = r + (s - r) * ax.f;
                return static_cast<int>(lo + (hi - lo) * ay.f + 0.5f);
            };
            // Light only darkens or keeps a colour: 255 leaves it as it is, 128 turns 200 into
            // 100.
            d[0] = static_cast<std::uint8_t>(d[0] * lerp2(a.r, b.r, c.r, e.r) / 255);
            d[1] = static_cast<std::uint8_t>(d[1] * lerp2(a.g, b.g, c.g, e.g) / 255);
            d[2] = static_cast<std::uint8_t>(d[2] * lerp2(a.b, b.b, c.b, e.b) / 255);
        }
    }
    // The bytes were written straight through Data(), so the texture has to be told that its
    // content is new.
    tile.pixels->MarkChanged();
}

// Uses the scale of the last Update, the one the tiles were painted at. Light is already in the
// pixels, hence the white tint.
void LitLayer::Draw(RenderBackend& backend, const Camera& camera) const {
    const int w = backend.Width(), h = backend.Height();
    const Vec3 c = camera.Owner().Position();
    // One whole-pixel offset for every tile, so neighbours meet without a seam.
    const int ox = static_cast<int>(std::lround(w * 0.5f - c.x * ppu_));
    const int oy = static_cast<int>(std::lround(h * 0.5f - c.y * ppu_));
    const int T = tileSize;
    for (const Tile& t : tiles_) {
        const int x = t.tx * T + ox, y = t.ty * T + oy;
        if (x >= w || y >= h || x + T <= 0 || y + T <= 0) continue;
        backend.DrawTexture(
            *t.pixels, {0, 0, T, T},
            {static_cast<float>(x), static_cast<float>(y), static_cast<float>(T), static_cast<float>(T)},
            Color::White(), BlendMode::Alpha);
    }
}

// Evaluated at the exact point, without the blending between cells that the tiles use.
Color LitLayer::LightAt(Vec2 p) const {
    const Vec3 l = field_.At(p);
    return {std::clamp(l.x, 0.0f, 1.0f), std::clamp(l.y, 0.0f, 1.0f), std::clamp(l.z, 0.0f, 1.0f), 1.0f};
}

Color LitLayer::LightOver(const Bounds& box) const {
    // A few points over the box: a tall picture under a bulb is lit far more at its top than its foot.
    constexpr int Cols = 3, Rows = 5;
    Color sum{0, 0, 0, 1};
    for (int y = 0; y < Rows; ++y) {
        for (int x = 0; x < Cols; ++x) {
            // Samples sit at the centres of a 3 by 5 grid: 1/6, 1/2 and 5/6 across, and 0.1 to 0.9
            // of the height. Each is clamped before averaging, so one overbright spot cannot make
            // up for dark ones.
            const Vec2 p{box.min.x + (box.max.x - box.min.x) * (x + 0.5f) / Cols,
                         box.min.y + (box.max.y - box.min.y) * (y + 0.5f) / Rows};
            const Color l = LightAt(p);
            sum.r += l.r;
            sum.g += l.g;
            sum.b += l.b;
        }
    }
    constexpr float n = Cols * Rows;
    return {sum.r / n, sum.g / n, sum.b / n, 1.0f};
}

} // namespace engine
