#pragma once
// What the renderer needs from a graphics backend. Every coordinate here is in screen pixels with the
// origin at the bottom left and y up, like the rest of the game; the backend converts.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

enum class BlendMode { Alpha, Additive, Multiply };

struct FRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    float XMax() const { return x + w; }
    float YMax() const { return y + h; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    FRect Intersect(const FRect& o) const;
    constexpr bool operator==(const FRect&) const = default;
};

struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv; // 0..1 across the whole texture, v = 0 at its top row
    constexpr bool operator==(const Vertex&) const = default;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Reads the picture's size again before a frame is laid out (a window may have been resized).
    // BeginFrame does it too.
    virtual void UpdateSize() {}
    virtual void BeginFrame(Color clear) = 0;
    virtual void DrawTexture(const Texture& texture, IntRect source, FRect dest, Color tint, BlendMode blend,
                             bool flipX = false) = 0;
    virtual void FillRect(FRect dest, Color color, BlendMode blend = BlendMode::Alpha) = 0;
    // A list of triangles, three vertices each; texture may be null for flat colour.
    virtual void DrawTriangles(const Texture* texture, const std::vector<Vertex>& vertices,
                               BlendMode blend) = 0;
    // Null clears the clip.
    virtual void SetClip(const FRect* clip) = 0;
    // The frame drawn so far, top row first.
    virtual bool ReadPixels(Texture& out) = 0;
    virtual bool SavePng(const std::string& path) = 0;
    // Shows the frame (nothing to do off-screen).
    virtual void EndFrame() = 0;
    // Whether the last frame drawn can still be read: a window's picture is gone once it is shown.
    virtual bool HoldsPicture() const { return true; }

    // What is on screen was spoiled (a window exposed, resized or restored): the next frame must be drawn
    // even if it is the same as the last. The count tells whoever keeps frames that it happened.
    void LosePicture() { ++picturesLost_; }
    std::uint64_t PicturesLost() const { return picturesLost_; }

private:
    std::uint64_t picturesLost_ = 0;
};

} // namespace engine
