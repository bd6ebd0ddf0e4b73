/*
 * Answers point and ray queries by scanning the current world's colliders one by one, keeping the
 * best match so far in locals. Both queries filter through Takes and settle ties with InFrontOf,
 * and a ray without length falls back to the point query. The sorting provider is merely stored
 * and handed out here.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

Physics2D::SortingOrderProvider& Provider() {
    static Physics2D::SortingOrderProvider provider;
    return provider;
}

bool Takes(const Collider2D& c, int layerMask) {
    return c.IsActiveAndEnabled() && LayerMask::Contains(layerMask, c.Owner().Layer());
}

// Front-most first, then the one created last.
bool InFrontOf(const Collider2D& a, int aSorting, const Collider2D* b, int bSorting) {
    // With no best yet the candidate wins, so the callers' starting bestSorting of 0 is never
    // compared and negative sorting values still count.
    if (!b) return true;
    if (aSorting != bSorting) return aSorting > bSorting;
    return a.Sequence() > b->Sequence();
}

} // namespace

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    if (!World::HasCurrent()) return nullptr;
    Collider2D* best = nullptr;
    int bestSorting = 0;
    for (Collider2D* c : World::Current().FindAll<Collider2D>()) {
        if (!Takes(*c, layerMask) || !c->OverlapPoint(point)) continue;
        const int sorting = c->SortingValue();
        if (InFrontOf(*c, sorting, best, bestSorting)) {
            best = c;
            bestSorting = sorting;
        }
    }
    return best;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    RaycastHit2D hit;
    const float length = direction.Magnitude();
    if (length == 0.0f || distance <= 0.0f) {
        hit.collider = OverlapPoint(origin, layerMask);
        hit.point = origin;
        return hit;
    }
    if (!World::HasCurrent()) return hit;
    // Unit length makes t a distance in world units whatever length the caller passed: (0, 3)
    // becomes (0, 1). The early return above keeps this division away from zero.
    const Vec2 dir = direction / length;
    int bestSorting = 0;
    for (Collider2D* c : World::Current().FindAll<Collider2D>()) {
        if (!Takes(*c, layerMask)) continue;
        const std::optional<float> t = c->RayEntry(origin, dir, distance);
        if (!t) continue;
        const int sorting = c->SortingValue();
        const bool nearer = !hit.collider || *t < hit.distance;
        // Distance outranks sorting: an entry at 2 beats one at 3 however far forward the latter
        // draws. Sorting and creation order decide only between exactly equal distances.
        if (nearer || (*t == hit.distance && InFrontOf(*c, sorting, hit.collider, bestSorting))) {
            hit.collider = c;
            hit.distance = *t;
            hit.point = origin + dir * *t;
            bestSorting = sorting;
        }
    }
    return hit;
}

void Physics2D::SetSortingOrderProvider(SortingOrderProvider provider) {
    Provider() = std::move(provider);
}

const Physics2D::SortingOrderProvider& Physics2D::GetSortingOrderProvider() {
    return Provider();
}

} // namespace engine
