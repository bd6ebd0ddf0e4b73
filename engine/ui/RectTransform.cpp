/*
 * Turns anchors, pivot, offset and size into a rectangle in the element's own units and a mapping
 * to screen pixels. Each query recomputes both by climbing to the root canvas, or to the first
 * object whose direct parent has no RectTransform, then applying ComputeFrom on the way back down.
 * Nothing is cached, so changes show at the next call, at a cost that grows with depth.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// An axis scaled to zero cannot be inverted, so it yields 0 instead of dividing by zero.
Vec2 UiMapping::Inverse(Vec2 s) const {
    return {scale.x != 0 ? (s.x - offset.x) / scale.x : 0.0f,
            scale.y != 0 ? (s.y - offset.y) / scale.y : 0.0f};
}

// A negative scale swaps the corners; min and abs keep the size positive.
FRect UiMapping::Apply(const UiRect& r) const {
    const Vec2 a = Apply(Vec2{r.xMin, r.yMin});
    const Vec2 b = Apply(Vec2{r.XMax(), r.YMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// With left 10 and right 30 in a parent 100 wide, the width is 100 - 40 = 60 and the centre moves
// by -10 to 40, so the element spans 10 to 70.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* p = Owner().Parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

void RectTransform::ComputeFrom(const UiRect& parentRect, const UiMapping& parentMap, UiRect& rect,
                                UiMapping& map) const {
    const Vec2 aMin{parentRect.xMin + anchorMin.x * parentRect.width,
                    parentRect.yMin + anchorMin.y * parentRect.height};
    const Vec2 aMax{parentRect.xMin + anchorMax.x * parentRect.width,
                    parentRect.yMin + anchorMax.y * parentRect.height};
    const Vec2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    const Vec2 anchorRef{aMin.x + (aMax.x - aMin.x) * pivot.x, aMin.y + (aMax.y - aMin.y) * pivot.y};
    const Vec2 pivotInParent = anchorRef + anchoredPosition;
    // The pivot is the origin, so xMin and yMin are usually negative.
    rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Vec3 s = Owner().LocalScale();
    // The offset uses the parent's mapping alone, so the element's own scale leaves its pivot in
    // place.
    map.offset = parentMap.Apply(pivotInParent);
    map.scale = {parentMap.scale.x * s.x, parentMap.scale.y * s.y};
}

namespace {
void Compute(const RectTransform& t, UiRect& rect, UiMapping& map) {
    if (const Canvas* c = t.GetComponent<Canvas>(); c && c->IsRootCanvas()) {
        c->RootRect(rect, map);
        return;
    }
    // Without a parent rectangle these defaults stand: zero size and an identity mapping.
    UiRect parentRect;
    UiMapping parentMap;
    if (const RectTransform* p = t.ParentRect()) Compute(*p, parentRect, parentMap);
    t.ComputeFrom(parentRect, parentMap, rect, map);
}
} // namespace

UiRect RectTransform::Rect() const {
    UiRect r;
    UiMapping m;
    Compute(*this, r, m);
    return r;
}

Vec2 RectTransform::Size() const {
    const UiRect r = Rect();
    return {r.width, r.height};
}

UiMapping RectTransform::LocalToScreen() const {
    UiRect r;
    UiMapping m;
    Compute(*this, r, m);
    return m;
}

FRect RectTransform::ScreenRect() const {
    UiRect r;
    UiMapping m;
    Compute(*this, r, m);
    return m.Apply(r);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    return ScreenRect().Contains(screen);
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    return LocalToScreen().Inverse(screen);
}

} // namespace engine
