#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// An axis-aligned box of size (world units before the object's scale) around the offset point.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1.0f, 1.0f};

    bool OverlapPoint(Vec2 worldPoint) const override;
    std::optional<float> RayEntry(Vec2 origin, Vec2 direction, float maxDistance) const override;
    Vec2 WorldHalfExtents() const;
};

} // namespace engine
