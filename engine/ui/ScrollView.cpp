/*
 * Scrolls by moving the content's anchoredPosition.y, which is the only scroll state: 0 shows the
 * top and ScrollRange the bottom. Drag, wheel and normalized position all end in SetOffset, which
 * clamps to that range.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectMask.h"

namespace engine {

void ScrollView::OnCreate() {
    Owner().GetOrAddComponent<RectTransform>();
}

RectTransform* ScrollView::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return Owner().GetComponent<RectTransform>();
}

float ScrollView::ScrollRange() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = Viewport();
    if (!c || !v) return 0.0f;
    return std::max(0.0f, c->Rect().height - v->Rect().height);
}

float ScrollView::VerticalNormalizedPosition() const {
    const RectTransform* c = content.Get();
    const float range = ScrollRange();
    // Content that fits has nothing to scroll and reads as being at the top.
    if (!c || range <= 0.0f) return 1.0f;
    // With content 900 high in a viewport of 600 the range is 300, so an offset of 75 reads as 1 -
    // 75 / 300 = 0.75.
    return std::clamp(1.0f - c->anchoredPosition.y / range, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float t) {
    if (std::isnan(t)) return;
    SetOffset((1.0f - std::clamp(t, 0.0f, 1.0f)) * ScrollRange());
}

void ScrollView::SetOffset(float offset) {
    RectTransform* c = content.Get();
    if (!c) return;
    c->anchoredPosition.y = std::clamp(offset, 0.0f, ScrollRange());
}

void ScrollView::OnDrag(const PointerEventData& e) {
    const RectTransform* c = content.Get();
    if (!c) return;
    const float scale = Viewport()->LocalToScreen().scale.y;
    if (scale == 0) return;
    // Pointer movement is in pixels: 30 pixels at scale 0.5 move the content 60 units, keeping it
    // under the pointer.
    SetOffset(c->anchoredPosition.y + e.delta.y / scale);
}

void ScrollView::OnScroll(const PointerEventData& e) {
    if (const RectTransform* c = content.Get()) SetOffset(c->anchoredPosition.y - e.scrollDelta * wheelStep);
}

void ScrollView::OnAfterFrame() {
    // Content that shrank must not stay scrolled past its end.
    if (const RectTransform* c = content.Get()) SetOffset(c->anchoredPosition.y);
}

} // namespace engine
