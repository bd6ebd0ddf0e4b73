#pragma once
// Draws a sprite at its object's position in the world; a negative x scale mirrors it.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/render/Sprite.h"

namespace engine {

struct Bounds {
    Vec2 min;
    Vec2 max;
    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    // Edges count as inside.
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    Color color = Color::White();
    int sortingOrder = 0; // higher draws later, over lower
    // Moves or changes often (a walking character): drawn each frame and lit by the light at its place,
    // rather than lit once into the room's layer with what stays put.
    bool moves = false;

    // Axis-aligned box of the drawn sprite in world units; empty at the position without a sprite.
    Bounds WorldBounds() const;
    bool Mirrored() const;
};

} // namespace engine
