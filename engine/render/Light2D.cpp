#include "engine/render/Light2D.h"

#include "engine/core/SceneObject.h"

namespace engine {

Vec3 Light2D::ContributionAt(Vec2 worldPoint) const {
    float f = intensity;
    if (kind == LightKind::Point) {
        if (radius <= 0.0f) return {};
        const Vec2 d = worldPoint - Owner().Position().XY();
        const float t = d.SqrMagnitude() / (radius * radius);
        if (t >= 1.0f) return {};
        // Smooth to zero at the rim, so overlapping lights leave no visible ring.
        f *= (1.0f - t) * (1.0f - t);
    }
    return {color.r * f, color.g * f, color.b * f};
}

} // namespace engine
