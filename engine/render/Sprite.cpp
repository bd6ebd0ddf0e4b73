/*
 * Builds sprites, replacing an empty region with the whole texture.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, IntRect region, Vec2 pivot,
                                       float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    if (texture && (region.w <= 0 || region.h <= 0)) region = {0, 0, texture->Width(), texture->Height()};
    s->texture = std::move(texture);
    s->region = region;
    s->pivot = pivot;
    // Size() divides by this value, so a zero or negative scale is raised to a tiny positive one.
    s->pixelsPerUnit = std::max(pixelsPerUnit, 0.0001f);
    return s;
}

} // namespace engine
