/*
 * Places the active children in wrapped rows from the top left corner, writing straight into their
 * RectTransforms. Each Rebuild starts afresh, so hidden children leave no gap.
 */
#include "engine/ui/FlowLayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void FlowLayoutGroup::OnCreate() {
    Owner().GetOrAddComponent<RectTransform>();
}

void FlowLayoutGroup::Rebuild() {
    RectTransform* self = Owner().GetComponent<RectTransform>();
    if (!self) return;
    const float rowWidth = self->Rect().width;
    float x = 0, y = 0, rowHeight = 0;
    for (SceneObject* child : Owner().Children()) {
        if (!child->ActiveSelf() || !child->IsAlive()) continue;
        RectTransform* t = child->GetComponent<RectTransform>();
        if (!t) continue;
        float width = t->sizeDelta.x;
        if (Label* label = child->GetComponent<Label>()) {
            // Rebuilt first so that TextSize reflects the current text.
            label->ForceRebuild();
            width = label->TextSize().x;
        }
        const float height = t->sizeDelta.y;
        // In a row 100 wide with spacing 24, a 50 wide child puts the next at 74; if that is 40
        // wide it would reach 114, so it wraps. Testing x > 0 lets an over-wide child stay first
        // in its row instead of leaving an empty one.
        if (x > 0 && x + width > rowWidth) {
            x = 0;
            y += rowHeight + rowSpacing;
            rowHeight = 0;
        }
        t->anchorMin = t->anchorMax = {0.0f, 1.0f};
        t->pivot = {0.0f, 1.0f};
        // Layout y points up, so rows further down get a negative y.
        t->anchoredPosition = {x, -y};
        t->sizeDelta = {width, height};
        x += width + spacing;
        rowHeight = std::max(rowHeight, height);
    }
}

} // namespace engine
