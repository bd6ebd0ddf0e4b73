/*
 * Moves an offset down from the top edge, placing each child at it and then adding the child's
 * height. Children's anchors and positions are rewritten on every Rebuild, but their heights and
 * pivots are only read.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::OnCreate() {
    Owner().GetOrAddComponent<RectTransform>();
}

void VerticalLayoutGroup::Rebuild() {
    RectTransform* self = Owner().GetComponent<RectTransform>();
    if (!self) return;
    float y = padding.top;
    bool first = true;
    for (SceneObject* child : Owner().Children()) {
        if (!child->ActiveSelf() || !child->IsAlive()) continue;
        RectTransform* t = child->GetComponent<RectTransform>();
        if (!t) continue;
        // Spacing goes only between placed children; skipped ones leave no gap.
        if (!first) y += spacing;
        first = false;
        const float h = t->sizeDelta.y;
        if (stretchWidth) {
            t->anchorMin = {0.0f, 1.0f};
            t->anchorMax = {1.0f, 1.0f};
            // Padding of 10 left and 20 right makes the child 30 narrower than this element and
            // gives x = -5.
            t->sizeDelta.x = -(padding.left + padding.right);
            t->anchoredPosition.x = (padding.left - padding.right) * 0.5f;
        } else {
            t->anchorMin = t->anchorMax = {0.0f, 1.0f};
            t->anchoredPosition.x = padding.left + t->pivot.x * t->sizeDelta.x;
        }
        // The offset grows downward but positions grow upward: at offset 10, a child 40 high with
        // pivot 0.5 gets -30.
        t->anchoredPosition.y = -(y + (1.0f - t->pivot.y) * h);
        y += h;
    }
    y += padding.bottom;
    if (fitHeight) {
        // The anchors' span counts towards the height, so fit what is beyond it.
        const RectTransform* parent = self->ParentRect();
        // With content of 700 and anchors spanning a parent 600 high, sizeDelta.y becomes 100.
        const float span = parent ? (self->anchorMax.y - self->anchorMin.y) * parent->Rect().height : 0.0f;
        self->sizeDelta.y = y - span;
    }
}

} // namespace engine
