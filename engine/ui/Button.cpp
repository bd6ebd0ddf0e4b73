/*
 * Sends pointer clicks and clicks from code through one interactivity check before onClick runs.
 */
#include "engine/ui/Button.h"

namespace engine {

Image* Button::TargetImage() const {
    return dynamic_cast<Image*>(targetGraphic.Get());
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

} // namespace engine
