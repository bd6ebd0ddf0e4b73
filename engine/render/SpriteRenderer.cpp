/*
 * Places a sprite in the world from its owner's position and scale, measured from the pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

Bounds SpriteRenderer::WorldBounds() const {
    const Vec3 p = Owner().Position();
    if (!sprite) return {p.XY(), p.XY()};
    const Vec3 s = Owner().LossyScale();
    const Vec2 size = sprite->Size();
    const float x0 = p.x - sprite->pivot.x * size.x * s.x;
    const float x1 = x0 + size.x * s.x;
    const float y0 = p.y - sprite->pivot.y * size.y * s.y;
    const float y1 = y0 + size.y * s.y;
    // A negative scale swaps the edges: width 2, pivot 0.5, scale -1 at x 0 gives x0 = 1, x1 = -1.
    return {{std::min(x0, x1), std::min(y0, y1)}, {std::max(x0, x1), std::max(y0, y1)}};
}

bool SpriteRenderer::Mirrored() const {
    return Owner().LossyScale().x < 0.0f;
}

} // namespace engine
