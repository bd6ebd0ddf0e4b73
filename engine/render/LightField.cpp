/*
 * Folds each light's intensity into its colour and squares its radius once, so that At needs no
 * square root. Positions are copied, so a light that moves later needs a new field.
 */
#include "engine/render/LightField.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Light2D.h"

namespace engine {

LightField::LightField(const std::vector<const Light2D*>& lights) {
    for (const Light2D* l : lights) {
        const Vec3 c{l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity};
        if (l->kind == LightKind::Global)
            ambient_ = ambient_ + c;
        else if (l->radius > 0.0f)
            sources_.push_back({l->Owner().Position().XY(), l->radius * l->radius, c});
    }
}

Vec3 LightField::At(Vec2 p) const {
    Vec3 sum = ambient_;
    // At half the radius t is 0.25 and the light adds 0.75 * 0.75 = 0.5625 of its colour.
    for (const Source& s : sources_) {
        const float dx = p.x - s.at.x, dy = p.y - s.at.y;
        const float t = (dx * dx + dy * dy) / s.radius2;
        if (t >= 1.0f) continue;
        // Smooth to zero at the rim, so overlapping lights leave no visible ring.
        const float f = (1.0f - t) * (1.0f - t);
        sum = sum + Vec3{s.colour.x * f, s.colour.y * f, s.colour.z * f};
    }
    return sum;
}

} // namespace engine
