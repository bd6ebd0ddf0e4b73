#pragma once
// Queries against the 2D colliders of the current world. Only colliders that are active and enabled take
// part. Where several match, the front-most by sorting value wins, then the one created last.
#include <functional>
#include <limits>
#include <optional>

#include "engine/core/Vec.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class Collider2D;
class SceneObject;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    float distance = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static constexpr int DefaultRaycastLayers = LayerMask::DefaultRaycastLayers;

    static Collider2D* OverlapPoint(Vec2 point, int layerMask = LayerMask::Everything);
    // A zero direction or a zero distance tests the origin point alone.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = DefaultRaycastLayers);

    // Lets the renderer say how far forward an object draws (its sprite's sorting), so a collider on a
    // sprite in front wins without each collider repeating the number. nullopt: no opinion.
    using SortingOrderProvider = std::function<std::optional<int>(const SceneObject&)>;
    static void SetSortingOrderProvider(SortingOrderProvider provider);
    static const SortingOrderProvider& GetSortingOrderProvider();
};

} // namespace engine
