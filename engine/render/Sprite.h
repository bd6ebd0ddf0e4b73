#pragma once
// A picture to draw: a region of a texture, the pivot it is placed by, and its size in world units.
#include <memory>
#include <string>

#include "engine/core/Vec.h"
#include "engine/render/Texture.h"

namespace engine {

struct IntRect {
    int x = 0;
    int y = 0; // from the top of the texture
    int w = 0;
    int h = 0;
    constexpr bool operator==(const IntRect&) const = default;
};

class Sprite {
public:
    // The whole texture when region is empty.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, IntRect region = {},
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    std::shared_ptr<Texture> texture;
    IntRect region;
    Vec2 pivot{0.5f, 0.5f}; // 0..1 across the region, y up
    float pixelsPerUnit = 100.0f;
    // Edges that keep their size when a sliced image stretches: left, bottom, right, top, in pixels.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    std::string name;

    // Size in world units.
    Vec2 Size() const { return {region.w / pixelsPerUnit, region.h / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace engine
