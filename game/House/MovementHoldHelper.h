#pragma once
// Sits on a hold button and turns its pointer down and up into the player's hold walk.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"

class PlayerMovement;

class MovementHoldHelper : public engine::Component,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler {
public:
    // Taken from PlayerMovement::Instance at the first pointer event when unset.
    engine::Handle<PlayerMovement> pm;
    bool left = false;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

private:
    PlayerMovement* Movement();
};
