#pragma once
// A clickable control. onClick runs only when the button and every group above it are interactive.
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    // The button's own picture (its target graphic when that is an image).
    Image* TargetImage() const;

    void OnPointerClick(const PointerEventData& e) override;
    // A click from code, with the same interactivity rule as a pointer's.
    void Click();
};

} // namespace engine
