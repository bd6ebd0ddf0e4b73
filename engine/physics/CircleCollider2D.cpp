/*
 * Answers point and ray queries for a circle whose centre and radius are worked out from the owner
 * on each call. The ray test relies on a unit direction, since it uses a dot product as a
 * distance.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CircleCollider2D::WorldRadius() const {
    const Vec3 s = Owner().LossyScale();
    return radius * std::max(std::abs(s.x), std::abs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 p) const {
    const float r = WorldRadius();
    return (p - WorldCenter()).SqrMagnitude() <= r * r;
}

std::optional<float> CircleCollider2D::RayEntry(Vec2 origin, Vec2 dir, float maxDistance) const {
    if (OverlapPoint(origin)) return 0.0f;
    const Vec2 toCenter = WorldCenter() - origin;
    const float along = toCenter.x * dir.x + toCenter.y * dir.y;
    const float r = WorldRadius();
    // Squared distance from the centre to the ray's line, by Pythagoras. With the centre 5 ahead
    // and 3 aside and a radius of 5, missSq is 9, the half chord is 4 and the entry is 5 - 4 = 1.
    const float missSq = toCenter.SqrMagnitude() - along * along;
    // The origin is outside by now, so a centre behind it means the ray leads away.
    if (along < 0.0f || missSq > r * r) return std::nullopt;
    const float t = along - std::sqrt(r * r - missSq);
    if (t > maxDistance) return std::nullopt;
    return t;
}

} // namespace engine
