#pragma once
// The player's character: decides what a tap on the room means, walks the character along the floor
// to a piece of furniture, tells the furniture when the character arrives and leaves, and keeps which
// furniture the character is in (or walking to) and which furniture is switched on. Two hold buttons
// walk the character left and right without a target. The character holds still while the game loads.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Animator;
class Camera;
class SceneObject;
class SpriteRenderer;
} // namespace engine

class IFurnitureInteraction;
class PlayerControls;

class PlayerMovement : public engine::Component {
public:
    // Sits on a hold button and turns its pointer down and up into the hold walk (below).
    class MovementHoldHelper;

    // A furniture the controller remembers; reads as none once the furniture's component is gone.
    class FurnitureRef {
    public:
        FurnitureRef() = default;
        explicit FurnitureRef(IFurnitureInteraction* f);
        IFurnitureInteraction* Get() const;
        // The scene object's name, which the save keeps; empty when gone.
        std::string ObjectName() const;
        bool Is(const IFurnitureInteraction* f) const { return f && Get() == f; }

    private:
        engine::Handle<engine::Component> component_;
        IFurnitureInteraction* furniture_ = nullptr;
    };

    static engine::Handle<PlayerMovement> Instance;

    static constexpr float ARRIVE_THRESHOLD = 0.1f;
    static constexpr float ArrivalSqrDistance = 9.99999944e-11f;

    // Movement Settings
    float speed = 3.0f;
    engine::Handle<engine::SceneObject> leftButton;
    engine::Handle<engine::SceneObject> rightButton;
    // The room's ends; a hold walk stops there (each optional).
    engine::Handle<engine::SceneObject> leftBoundary;
    engine::Handle<engine::SceneObject> rightBoundary;

    void ToggleFurniture(IFurnitureInteraction* f);
    void HandleShutdown();
    void ExitInteraction();
    void SetInteractingFurniture(IFurnitureInteraction* f);
    void AddArrivedFurniture(IFurnitureInteraction* f);
    IFurnitureInteraction* GetCurrentInteractingFurniture() const { return currentFurniture.Get(); }
    // The live list itself, in the order the furniture was switched on.
    std::vector<FurnitureRef>& GetArrivedFurniture();
    void SetMovementButtonsVisible(bool visible);
    void BeginDirectionalHold(bool left);
    void OnLeftButtonDown() { BeginDirectionalHold(true); }
    void OnLeftButtonUp() { leftHeld = false; }
    void OnRightButtonDown() { BeginDirectionalHold(false); }
    void OnRightButtonUp() { rightHeld = false; }
    void ForceIdleForCameraMode();
    void OnExitCameraMode();
    void MoveToFurniture(IFurnitureInteraction* f);
    // One position report of the touch: at most one decision per press.
    void HandleTouch(engine::Vec2 screenPoint);

    // Read by tests and the camera.
    bool IsGoingToFurniture() const { return isGoingToFurniture; }
    bool IsInteracting() const { return isInteracting; }
    bool PendingDepart() const { return pendingDepart; }
    engine::Vec3 FurnitureTarget() const { return furnitureTarget; }

    PlayerMovement();
    ~PlayerMovement() override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    bool IsPointerCurrentlyDown() const;
    bool IsPointerOverUI(engine::Vec2 screenPoint) const;
    void SetupMoveToFurniture(IFurnitureInteraction* f, bool departOnArrival);
    void DepartCurrentFurnitureIfNeeded(IFurnitureInteraction* newTarget);
    void DepartAndExitCurrent();
    void CancelWalk();
    bool InArrived(const IFurnitureInteraction* f);
    void RemoveArrived(const IFurnitureInteraction* f);
    IFurnitureInteraction* FurnitureAt(engine::Vec2 screenPoint, engine::SceneObject** hitObject) const;
    void PlayAnim(const char* state);
    void SetSpriteShown(bool shown);
    void ArriveAtTarget();
    void HoldStep(bool left);

    engine::Vec3 furnitureTarget;
    bool isGoingToFurniture = false;
    bool isInteracting = false;
    bool pendingDepart = false;
    FurnitureRef currentFurniture;
    std::vector<FurnitureRef> arrivedFurniture;
    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::Animator> anim;
    std::unique_ptr<PlayerControls> controls;
    engine::Handle<engine::SpriteRenderer> spriteRenderer;
    bool pHandled = false;
    bool wasDown = false;
    bool leftHeld = false;
    bool rightHeld = false;
    bool walkTutorialNotified = false;
    bool movementButtonsWereVisible = false;
};

class PlayerMovement::MovementHoldHelper : public engine::Component,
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
