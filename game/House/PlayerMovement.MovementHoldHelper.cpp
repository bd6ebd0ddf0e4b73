// The hold buttons' helper, PlayerMovement::MovementHoldHelper.
#include "game/House/PlayerMovement.h"

PlayerMovement* PlayerMovement::MovementHoldHelper::Movement() {
    // Also replaces a remembered character that has since been destroyed, as its handle then tests
    // empty.
    if (!pm) pm = PlayerMovement::Instance;
    return pm.Get();
}

void PlayerMovement::MovementHoldHelper::OnPointerDown(const engine::PointerEventData&) {
    if (PlayerMovement* m = Movement()) m->BeginDirectionalHold(left);
}

void PlayerMovement::MovementHoldHelper::OnPointerUp(const engine::PointerEventData&) {
    PlayerMovement* m = Movement();
    if (!m) return;
    // Each side clears its own flag, so releasing one button leaves the other's hold running.
    if (left) {
        m->OnLeftButtonUp();
    } else {
        m->OnRightButtonUp();
    }
}
