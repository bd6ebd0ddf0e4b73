#pragma once
// A value between min and max, dragged left to right. onValueChanged is raised whenever the value
// really changes, by pointer or by code, and never when it is set to what it already is.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
public:
    UiEvent<float> onValueChanged;
    bool wholeNumbers = false;
    // Stretched from the left to the value; the handle sits at the value.
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Changing the range keeps the value inside it (and reports that change).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnStart() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    bool Set(float v, bool notify);
    void SetFromPointer(Vec2 screen);
    void UpdateVisuals();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

} // namespace engine
