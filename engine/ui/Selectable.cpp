/*
 * Tracks hover and press from pointer callbacks and turns them into a tint once a frame. Because
 * OnAfterFrame asks IsInteractable afresh, a change in a group above shows without any
 * notification.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Selectable::OnCreate() {
    Owner().GetOrAddComponent<RectTransform>();
    if (!targetGraphic) targetGraphic = Owner().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::StateAt(Owner()).interactable;
}

void Selectable::OnAfterFrame() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Disabled wins over pressed, and pressed over hovered.
    g->stateTint = !IsInteractable() ? tints.disabled
                   : pressed_        ? tints.pressed
                   : hovered_        ? tints.highlighted
                                     : tints.normal;
}

void Selectable::OnDisable() {
    // Forgets the pointer, so a control enabled again later does not come back looking held down.
    pressed_ = hovered_ = false;
    if (Graphic* g = targetGraphic.Get()) g->stateTint = tints.normal;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    hovered_ = true;
}
void Selectable::OnPointerExit(const PointerEventData&) {
    hovered_ = false;
}
void Selectable::OnPointerDown(const PointerEventData&) {
    // A press that begins while disabled stays unrecorded, even if the control becomes
    // interactable before release.
    pressed_ = IsInteractable();
}
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

} // namespace engine
