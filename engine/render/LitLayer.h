#pragma once
// The world's pictures that stay put, composed once with the light on them and kept in tiles at the
// screen's scale, so a frame only copies the visible tiles and a moving camera repaints nothing. A tile
// is painted again only where a picture or a light that reaches it changed. What moves is drawn over the
// layer each frame, tinted by the light at its place (LightOver).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/render/LightField.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class Light2D;
class SpriteRenderer;
struct Bounds;

class LitLayer {
public:
    LitLayer();
    ~LitLayer();
    LitLayer(const LitLayer&) = delete;
    LitLayer& operator=(const LitLayer&) = delete;

    // Tiles are this many pixels square; the light is worked out once per cell of this many pixels and
    // blended between cells, as soft light needs no more.
    int tileSize = 512;
    int cellPixels = 8;

    // Brings the tiles up to date with these pictures (in draw order) and lights at this scale, on this
    // background colour. False when the pictures span more than a layer may hold.
    bool Update(const std::vector<const SpriteRenderer*>& pictures, const std::vector<const Light2D*>& lights,
                float pixelsPerUnit, Color background);
    // The visible tiles, copied 1:1 at whole pixels.
    void Draw(RenderBackend& backend, const Camera& camera) const;

    // The light of the last update at a world point, each channel clamped as the lit pixels have it.
    Color LightAt(Vec2 worldPoint) const;
    // The mean light over a box, for a picture drawn in one colour.
    Color LightOver(const Bounds& box) const;

    // Tile paints since the layer was made (a tile painted in part counts once): a seam for tests.
    long PaintCount() const { return paints_; }
    std::size_t TileCount() const { return tiles_.size(); }

private:
    // Whole pixels of the world at the layer's scale, y up: x0..x0+w-1 by y0..y0+h-1.
    struct PixelRect {
        int x0 = 0, y0 = 0, w = 0, h = 0;
        bool Empty() const { return w <= 0 || h <= 0; }
        PixelRect Intersect(const PixelRect& o) const;
        PixelRect Union(const PixelRect& o) const;
        constexpr bool operator==(const PixelRect&) const = default;
    };
    struct PictureKey {
        std::uint64_t texture = 0;
        std::uint32_t version = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0;
        PixelRect at;
        bool flip = false;
        Rgba8 tint;
        int order = 0;
        constexpr bool operator==(const PictureKey&) const = default;
    };
    struct LightKey {
        int kind = 0;
        int r = 0, g = 0, b = 0; // colour times intensity, in 1/1024ths
        int radius = 0;          // in 1/1024ths of a unit
        int x = 0, y = 0;        // in quarter pixels
        constexpr bool operator==(const LightKey&) const = default;
    };
    // A picture at its drawn size, straight alpha, top row first.
    struct Scaled {
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        bool used = false;
    };
    struct Tile {
        int tx = 0, ty = 0;
        std::unique_ptr<Texture> pixels;
    };

    PixelRect PixelsOf(const Bounds& b) const;
    PixelRect TileRect(const Tile& t) const;
    LightKey KeyOf(const Light2D& l) const;
    PixelRect Reach(const LightKey& k) const;
    const Scaled& ScaledFor(const PictureKey& key, const SpriteRenderer& s);
    void Paint(Tile& tile, const PixelRect& area);

    float ppu_ = 0;
    Color background_;
    PixelRect extent_;  // the pictures
    PixelRect covered_; // the tiles over them
    std::vector<Tile> tiles_;
    std::vector<const SpriteRenderer*> pictures_;
    std::vector<PictureKey> pictureKeys_;
    std::unordered_map<const Light2D*, LightKey> lightKeys_;
    LightField field_;
    struct ScaledKeyHash {
        std::size_t operator()(const PictureKey& k) const;
    };
    std::unordered_map<PictureKey, Scaled, ScaledKeyHash> scaled_;
    std::vector<const Scaled*> scaledOf_;
    long paints_ = 0;
};

} // namespace engine
