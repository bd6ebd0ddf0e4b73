/*
 * Supplies what the shapes share: a scaled world centre, a creation number and a front-to-back
 * value.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2D.h"

namespace engine {

namespace {
unsigned long long nextSequence = 0;
} // namespace

void Collider2D::OnCreate() {
    sequence_ = ++nextSequence;
}

Vec2 Collider2D::WorldCenter() const {
    const Vec3 p = Owner().Position();
    const Vec3 s = Owner().LossyScale();
    return {p.x + offset.x * s.x, p.y + offset.y * s.y};
}

// The collider's own provider wins outright; the global one may decline with nullopt, and then the
// plain field counts.
int Collider2D::SortingValue() const {
    if (sortingOrderProvider) return sortingOrderProvider();
    if (const auto& global = Physics2D::GetSortingOrderProvider()) {
        if (const std::optional<int> v = global(Owner())) return *v;
    }
    return sortingOrder;
}

} // namespace engine
