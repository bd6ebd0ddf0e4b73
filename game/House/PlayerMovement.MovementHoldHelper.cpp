#include "game/House/MovementHoldHelper.h"

#include "game/House/PlayerMovement.h"

PlayerMovement* MovementHoldHelper::Movement() {
    if (!pm) pm = PlayerMovement::Instance;
    return pm.Get();
}

void MovementHoldHelper::OnPointerDown(const engine::PointerEventData&) {
    if (PlayerMovement* m = Movement()) m->BeginDirectionalHold(left);
}

void MovementHoldHelper::OnPointerUp(const engine::PointerEventData&) {
    PlayerMovement* m = Movement();
    if (!m) return;
    if (left) {
        m->OnLeftButtonUp();
    } else {
        m->OnRightButtonUp();
    }
}
