#pragma once
// A vertical list that scrolls its content inside a clipping viewport, by drag and by wheel.
// Normalized position 1 is the top of the content, 0 the bottom.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollView : public Component, public IDragHandler, public IScrollHandler {
public:
    Handle<RectTransform> content;  // anchored to the viewport's top
    Handle<RectTransform> viewport; // this element when empty
    float wheelStep = 60.0f;        // layout units per wheel notch

    void OnCreate() override;
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    // How far the content reaches past the viewport, in layout units.
    float ScrollRange() const;

    void OnDrag(const PointerEventData& e) override;
    void OnScroll(const PointerEventData& e) override;
    void OnAfterFrame() override;

private:
    RectTransform* Viewport() const;
    void SetOffset(float offset);
};

} // namespace engine
