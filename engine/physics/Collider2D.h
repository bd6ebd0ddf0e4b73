#pragma once
// A 2D shape on a scene object for point and ray queries; there is no simulation. The shape follows the
// object's world position and lossy scale, shifted by offset.
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace engine {

class Collider2D : public Component {
public:
    Vec2 offset;
    // Which of several overlapping colliders is in front: higher wins. Used when neither the collider's
    // own provider nor the global one (Physics2D::SetSortingOrderProvider) gives a value.
    int sortingOrder = 0;
    std::function<int()> sortingOrderProvider;

    virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
    // Distance along a unit direction from origin to where the ray enters the shape; 0 when origin is
    // inside; nullopt when the ray misses within maxDistance.
    virtual std::optional<float> RayEntry(Vec2 origin, Vec2 direction, float maxDistance) const = 0;

    Vec2 WorldCenter() const;
    int SortingValue() const;
    // Creation order among colliders; later ones win ties.
    unsigned long long Sequence() const { return sequence_; }

    void OnCreate() override;

private:
    unsigned long long sequence_ = 0;
};

} // namespace engine
