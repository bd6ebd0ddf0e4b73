#pragma once
// 2D lights over the world's sprites. Global lights set the ambient level everywhere; point lights add
// a soft disc. With no enabled light in the world the sprites are drawn unlit, at full brightness.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace engine {

enum class LightKind { Point, Global };

class Light2D : public Component {
public:
    LightKind kind = LightKind::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float radius = 3.0f; // world units, point lights only

    // What this light adds at a world point (rgb, before clamping).
    Vec3 ContributionAt(Vec2 worldPoint) const;
};

} // namespace engine
