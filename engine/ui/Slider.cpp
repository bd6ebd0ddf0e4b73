/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * input becomes a fraction of the width, then a value, and reaches Set like any other change.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Slider::Set(float v, bool notify) {
    // NaN would pass through the clamp and differ from every stored value, so it is refused first.
    if (std::isnan(v)) return false;
    // The ends may be given in reverse, but clamp needs them in order.
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return false;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
    return true;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    if (std::isnan(v) || v == min_) return;
    min_ = v;
    Set(value_, true);
    // Set returns early when the value stays the same, yet its place in the new range has moved.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v) || v == max_) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    // An empty range (a goal of zero, say) reads as empty rather than dividing by zero.
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnStart() {
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        f->anchorMin = {0.0f, f->anchorMin.y};
        f->anchorMax = {t, f->anchorMax.y};
    }
    if (RectTransform* h = handleRect.Get()) {
        h->anchorMin = {t, h->anchorMin.y};
        h->anchorMax = {t, h->anchorMax.y};
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    const RectTransform* t = Owner().GetComponent<RectTransform>();
    if (!t || !IsInteractable()) return;
    const FRect r = t->ScreenRect();
    if (r.w <= 0) return;
    // For a slider 200 pixels wide starting at x = 100, a pointer at 150 gives 0.25. Dragging past
    // either edge holds the value at that end.
    SetNormalizedValue((screen.x - r.x) / r.w);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    SetFromPointer(e.position);
}

} // namespace engine
