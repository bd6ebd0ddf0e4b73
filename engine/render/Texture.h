#pragma once
// Pixels on the CPU side: generated art, rasterised text and the light map are painted here and the
// backend uploads them when their version changes. Row 0 is the top row, as in image files.
#include <cstdint>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 From(Color c);
    Color ToColor() const;
};

class Texture {
public:
    Texture(int width, int height, Color fill = Color::Clear());

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Unique for the life of the process, so a backend can key its uploads by it.
    std::uint64_t Id() const { return id_; }
    std::uint32_t Version() const { return version_; }
    // Call after writing pixels through Data() so the backend uploads them again.
    void MarkChanged() { ++version_; }

    Rgba8 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 p);
    // Source-over blending with a coverage factor, for anti-aliased painting.
    void BlendPixel(int x, int y, Color c, float coverage = 1.0f);
    void Fill(Color c);

    std::uint8_t* Data() { return pixels_.data(); }
    const std::uint8_t* Data() const { return pixels_.data(); }

    // Linear filtering when scaled; off for pixel-exact pictures.
    bool smooth = true;

private:
    int width_;
    int height_;
    std::uint64_t id_;
    std::uint32_t version_ = 1;
    std::vector<std::uint8_t> pixels_; // RGBA, row-major, top row first
};

} // namespace engine
