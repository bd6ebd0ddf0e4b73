/*
 * Computes the overlap of two rectangles; disjoint ones give a zero width or height, never a
 * negative one.
 */
#include "engine/render/RenderBackend.h"

#include <algorithm>

namespace engine {

FRect FRect::Intersect(const FRect& o) const {
    const float x0 = std::max(x, o.x);
    const float y0 = std::max(y, o.y);
    const float x1 = std::min(XMax(), o.XMax());
    const float y1 = std::min(YMax(), o.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace engine
