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

struct IntRect;

class Texture {
public:
    Texture(int width, int height, Color fill = Color::Clear());
    Texture(const Texture&) = default;
    Texture(Texture&&) = default;
    Texture& operator=(const Texture&) = default;
    Texture& operator=(Texture&&) = default;
    // Tells every backend watching for releases, so an upload is freed with its picture.
    ~Texture();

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

    // Every pixel fully opaque: such a picture can be copied instead of blended.
    bool IsOpaque() const;
    // Every pixel of the region (clipped to the picture) fully opaque; false for an empty region.
    bool IsOpaqueIn(const IntRect& region) const;
    // Every pixel the same: such a picture is drawn as a filled rectangle. `colour` gets that pixel.
    bool IsPlain(Rgba8* colour = nullptr) const;

    // A backend that keeps uploads by Id() hears of each uploaded texture's end through this.
    class ReleaseWatcher {
    public:
        virtual void OnTextureReleased(std::uint64_t id) = 0;

    protected:
        ~ReleaseWatcher() = default;
    };
    static void Watch(ReleaseWatcher* watcher);
    static void Unwatch(ReleaseWatcher* watcher);
    // Called by a backend when it uploads this texture, so its release is reported.
    void MarkUploaded() const { uploaded_ = true; }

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
    // What the pixels were last found to be, and at which version.
    void Classify() const;
    mutable std::uint32_t classifiedVersion_ = 0;
    mutable bool opaque_ = false;
    mutable bool plain_ = false;
    mutable bool uploaded_ = false;
};

} // namespace engine
