#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the offset point; the larger of the object's x and y scales sizes it.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    bool OverlapPoint(Vec2 worldPoint) const override;
    std::optional<float> RayEntry(Vec2 origin, Vec2 direction, float maxDistance) const override;
    float WorldRadius() const;
};

} // namespace engine
