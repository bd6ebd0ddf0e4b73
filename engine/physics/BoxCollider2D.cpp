/*
 * Answers point and ray queries for a box that stays axis-aligned, as only the owner's position
 * and scale enter the sums, not its rotation. Both queries build on the same world centre and half
 * extents, worked out afresh on each call.
 */
#include "engine/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 BoxCollider2D::WorldHalfExtents() const {
    const Vec3 s = Owner().LossyScale();
    // Absolute values keep a mirrored object, with a negative scale, from getting negative extents
    // that no point could lie within.
    return {std::abs(size.x * s.x) * 0.5f, std::abs(size.y * s.y) * 0.5f};
}

bool BoxCollider2D::OverlapPoint(Vec2 p) const {
    const Vec2 c = WorldCenter();
    const Vec2 h = WorldHalfExtents();
    return std::abs(p.x - c.x) <= h.x && std::abs(p.y - c.y) <= h.y;
}

std::optional<float> BoxCollider2D::RayEntry(Vec2 origin, Vec2 dir, float maxDistance) const {
    if (OverlapPoint(origin)) return 0.0f;
    const Vec2 c = WorldCenter();
    const Vec2 h = WorldHalfExtents();
    // The ray is inside the box where its spans on both axes overlap. From (-3, 0) along (1, 0), a
    // unit box at the origin spans 2.5 to 3.5 on x, so the entry is 2.5; a maxDistance of 2 makes
    // exit 2 and the ray misses.
    float enter = 0.0f;
    float exit = maxDistance;
    const float o[2] = {origin.x, origin.y};
    const float d[2] = {dir.x, dir.y};
    const float lo[2] = {c.x - h.x, c.y - h.y};
    const float hi[2] = {c.x + h.x, c.y + h.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this axis's sides cannot cross them, and dividing by zero must be
        // avoided, so it only has to start between them.
        if (d[axis] == 0.0f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return std::nullopt;
    }
    return enter;
}

} // namespace engine
