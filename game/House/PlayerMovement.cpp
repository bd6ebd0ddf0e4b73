/*
 * Two inputs steer one character: HandleTouch turns a press into a walk target, and the hold
 * buttons set flags. Neither moves it; OnFrame does, taking a target walk first, then a hold, then
 * idling, and it moves nothing during loading or camera mode. A walk goes from
 * SetupMoveToFurniture through OnFrame to ArriveAtTarget, which tells the furniture of the arrival
 * or, with pendingDepart set, switches it off. currentFurniture is the piece being walked to or
 * occupied, while arrivedFurniture lists the pieces left switched on.
 */
#include "game/House/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputAction.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/Data/GameManager.h"
#include "game/Furniture/IFurnitureInteraction.h"
#include "game/House/CameraFollow.h"
#include "game/House/GenericFurnitureInteraction.h"
#include "game/House/IRoomTutorial.h"
#include "game/House/SidePanelsRefresh.h"
#include "game/Input/PlayerControls.h"

engine::Handle<PlayerMovement> PlayerMovement::Instance;

namespace {

// Null both without a world and without an active tutorial, so callers must test the result.
IRoomTutorial* FindTutorial() {
    return engine::World::HasCurrent() ? engine::World::Current().FindFirst<IRoomTutorial>() : nullptr;
}

} // namespace

// -- FurnitureRef -----------------------------------------------------------------------------------

PlayerMovement::FurnitureRef::FurnitureRef(IFurnitureInteraction* f)
    : component_(dynamic_cast<engine::Component*>(f)), furniture_(f) {}

// The handle notices destruction and the raw pointer does not, so the pointer is given out only
// while the handle is live. A furniture that is not an engine::Component casts to null and reads
// as none from the start.
IFurnitureInteraction* PlayerMovement::FurnitureRef::Get() const {
    return component_ ? furniture_ : nullptr;
}

std::string PlayerMovement::FurnitureRef::ObjectName() const {
    return component_ ? component_->Owner().Name() : std::string();
}

// -- life cycle -------------------------------------------------------------------------------------

PlayerMovement::PlayerMovement() = default;
// Defined here because destroying the unique_ptr needs the full PlayerControls type, which the
// header only declares.
PlayerMovement::~PlayerMovement() = default;

void PlayerMovement::OnCreate() {
    Instance = this;
    cam = engine::Camera::Main();
    anim = Owner().GetComponent<engine::Animator>();
    spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
    controls = std::make_unique<PlayerControls>();
    controls->Player().TouchPosition()->performed.Add(
        this, [this](const engine::InputActionContext& c) { HandleTouch(c.ReadValueVec2()); });
    const auto attach = [this](engine::SceneObject* button, bool left) {
        if (!button) return;
        // A button that already carries a helper keeps that one; a second would handle each press
        // twice.
        MovementHoldHelper* helper = button->GetOrAddComponent<MovementHoldHelper>();
        helper->pm = this;
        helper->left = left;
    };
    attach(leftButton.Get(), true);
    attach(rightButton.Get(), false);
    CameraFollow::OnCameraModeToggled.Add(this, [this](bool cameraMode) {
        // A character that has been replaced as Instance must not react to the mode change.
        if (Instance.Get() != this) return;
        if (cameraMode) {
            ForceIdleForCameraMode();
        } else {
            OnExitCameraMode();
        }
    });
    // The tutorial shows them when it is ready for the player to walk.
    SetMovementButtonsVisible(false);
}

void PlayerMovement::OnEnable() {
    if (controls) controls->Enable();
}

void PlayerMovement::OnDisable() {
    if (controls) controls->Disable();
}

void PlayerMovement::OnDestroy() {
    controls.reset();
    // Cleared only while it still points here, since a newer character may already have taken its
    // place.
    if (Instance.Is(this)) Instance.Reset();
}

// -- queries ----------------------------------------------------------------------------------------

bool PlayerMovement::IsPointerCurrentlyDown() const {
    const engine::MouseState& mouse = engine::Input::Mouse();
    if (mouse.present && mouse.leftButton.pressed) return true;
    const engine::TouchscreenState& touch = engine::Input::Touchscreen();
    return touch.present && touch.primaryTouch.press.pressed;
}

bool PlayerMovement::IsPointerOverUI(engine::Vec2 screenPoint) const {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events && !events->RaycastAll(screenPoint).empty();
}

IFurnitureInteraction* PlayerMovement::FurnitureAt(engine::Vec2 screenPoint,
                                                   engine::SceneObject** hitObject) const {
    const engine::Camera* c = cam ? cam.Get() : engine::Camera::Main();
    if (!c) return nullptr;
    const engine::Vec3 world = c->ScreenToWorld({screenPoint.x, screenPoint.y, 0.0f});
    // The mask is a single bit: were the layer numbered 3, it would be 8. Colliders on other
    // layers therefore cannot take the tap.
    engine::Collider2D* hit =
        engine::Physics2D::OverlapPoint({world.x, world.y}, 1 << engine::LayerMask::DetectingFurniture);
    if (!hit) return nullptr;
    // Written on every hit, even when the object carries no furniture, and left untouched on a
    // miss, so callers preset it to null.
    if (hitObject) *hitObject = &hit->Owner();
    return hit->Owner().GetComponent<IFurnitureInteraction>();
}

std::vector<PlayerMovement::FurnitureRef>& PlayerMovement::GetArrivedFurniture() {
    // Furniture destroyed with its scene leaves no dangling entry behind.
    std::erase_if(arrivedFurniture, [](const FurnitureRef& r) { return r.Get() == nullptr; });
    return arrivedFurniture;
}

bool PlayerMovement::InArrived(const IFurnitureInteraction* f) {
    // Is compares through Get, so an entry whose furniture is gone matches nothing even before
    // GetArrivedFurniture prunes it.
    return std::any_of(arrivedFurniture.begin(), arrivedFurniture.end(),
                       [f](const FurnitureRef& r) { return r.Is(f); });
}

void PlayerMovement::RemoveArrived(const IFurnitureInteraction* f) {
    auto it = std::find_if(arrivedFurniture.begin(), arrivedFurniture.end(),
                           [f](const FurnitureRef& r) { return r.Is(f); });
    if (it != arrivedFurniture.end()) arrivedFurniture.erase(it);
}

// -- small steps ------------------------------------------------------------------------------------

void PlayerMovement::PlayAnim(const char* state) {
    if (anim) anim->Play(state);
}

void PlayerMovement::SetSpriteShown(bool shown) {
    if (spriteRenderer) spriteRenderer->SetEnabled(shown);
}

void PlayerMovement::SetupMoveToFurniture(IFurnitureInteraction* f, bool departOnArrival) {
    currentFurniture = FurnitureRef(f);
    const engine::Vec3 p = Owner().Position();
    // Keeping the character's own y and z makes the walk horizontal: from (1, -2, 0) to a
    // furniture at x 4, the target is (4, -2, 0).
    furnitureTarget = {f->InteractionX(), p.y, p.z};
    isGoingToFurniture = true;
    pendingDepart = departOnArrival;
    if (CameraFollow* camera = CameraFollow::Instance.Get()) camera->ResumeFollowPlayer();
    RefreshSidePanels();
}

void PlayerMovement::DepartCurrentFurnitureIfNeeded(IFurnitureInteraction*) {
    // Whether the character is in it or only on its way is deliberately not asked: a walk toward the bed
    // that is interrupted departs the bed too.
    IFurnitureInteraction* current = currentFurniture.Get();
    if (current && current->PlayerShouldDisappear()) DepartAndExitCurrent();
}

void PlayerMovement::DepartAndExitCurrent() {
    // The pointer is held locally because ExitInteraction clears currentFurniture. The furniture
    // is told and unlisted before that happens.
    IFurnitureInteraction* current = currentFurniture.Get();
    if (!current) return;
    current->OnPlayerDepart();
    RemoveArrived(current);
    ExitInteraction();
    RefreshSidePanels();
}

// Ends the walk without calling the furniture, which has not heard of an arrival from it. A piece
// this walk was going to switch off stays on and stays listed.
void PlayerMovement::CancelWalk() {
    isGoingToFurniture = false;
    pendingDepart = false;
    currentFurniture = FurnitureRef();
    RefreshSidePanels();
    PlayAnim("Idle");
}

// -- public operations ------------------------------------------------------------------------------

void PlayerMovement::ExitInteraction() {
    // The furniture is not told. DepartAndExitCurrent calls OnPlayerDepart first, while
    // ArriveAtTarget relies on the silence to leave a piece switched on.
    isInteracting = false;
    SetSpriteShown(true);
    currentFurniture = FurnitureRef();
    pendingDepart = false;
    isGoingToFurniture = false;
    RefreshSidePanels();
}

void PlayerMovement::HandleShutdown() {
    // Pieces that are merely switched on are left as they are; only the one the character is
    // interacting with is departed.
    if (isInteracting && currentFurniture.Get()) DepartAndExitCurrent();
}

// Places the character at the furniture with no walk and no OnPlayerArrive call, so a caller that
// wants the arrive look and sound has to ask for them itself. Unlike after a walk, a piece that
// does not hide the character stays current here.
void PlayerMovement::SetInteractingFurniture(IFurnitureInteraction* f) {
    if (!f) return;
    currentFurniture = FurnitureRef(f);
    isInteracting = true;
    SetSpriteShown(!f->PlayerShouldDisappear());
    if (!f->PlayerShouldDisappear() && !InArrived(f)) arrivedFurniture.emplace_back(f);
    engine::Vec3 p = Owner().Position();
    p.x = f->InteractionX();
    Owner().SetPosition(p);
    RefreshSidePanels();
}

void PlayerMovement::AddArrivedFurniture(IFurnitureInteraction* f) {
    if (f && !InArrived(f)) arrivedFurniture.emplace_back(f);
}

void PlayerMovement::SetMovementButtonsVisible(bool visible) {
    if (leftButton) leftButton->SetActive(visible);
    if (rightButton) rightButton->SetActive(visible);
}

void PlayerMovement::BeginDirectionalHold(bool left) {
    // A press during the load would pull the character out of the bed the load has just put it in.
    if (GameManager::Loading()) return;
    IFurnitureInteraction* current = currentFurniture.Get();
    // Departing shows the sprite again; without it the hold would move a hidden character.
    if (isInteracting && current && current->PlayerShouldDisappear()) DepartAndExitCurrent();
    // OnFrame serves a target walk before a hold, so the walk has to end here for the button to
    // take effect at once.
    if (isGoingToFurniture) CancelWalk();
    if (left) {
        leftHeld = true;
    } else {
        rightHeld = true;
    }
}

void PlayerMovement::ToggleFurniture(IFurnitureInteraction* f) {
    if (CameraFollow::CameraModeActive() || GameManager::Loading() || !f) return;
    // The cases are tried in order: on the way to f, the walk is cancelled; in f, the character
    // leaves it; f not switched on, a walk to it begins; f switched on, it is switched off.
    if (isGoingToFurniture && currentFurniture.Is(f)) {
        CancelWalk();
    } else if (currentFurniture.Is(f) && !isGoingToFurniture && isInteracting) {
        DepartAndExitCurrent();
    } else if (!InArrived(f)) {
        DepartCurrentFurnitureIfNeeded(f);
        SetupMoveToFurniture(f, false);
    } else {
        // Switched off from a distance: the character stays where it is.
        f->OnPlayerDepart();
        RemoveArrived(f);
        RefreshSidePanels();
    }
}

void PlayerMovement::ForceIdleForCameraMode() {
    // The walk is dropped, not paused: after camera mode the character stays where it stopped.
    if (isGoingToFurniture) {
        isGoingToFurniture = false;
        pendingDepart = false;
        currentFurniture = FurnitureRef();
    }
    // Read before the buttons are hidden, or it would always come out false. The left button
    // speaks for both, the right one only when there is no left.
    movementButtonsWereVisible =
        (leftButton && leftButton->ActiveSelf()) || (!leftButton && rightButton && rightButton->ActiveSelf());
    SetMovementButtonsVisible(false);
    IFurnitureInteraction* current = currentFurniture.Get();
    // A character hidden in a piece such as the bed stays in it throughout camera mode.
    if (!current || !current->PlayerShouldDisappear()) isInteracting = false;
    PlayAnim("Idle");
}

void PlayerMovement::OnExitCameraMode() {
    if (movementButtonsWereVisible) SetMovementButtonsVisible(true);
}

void PlayerMovement::MoveToFurniture(IFurnitureInteraction* f) {
    if (CameraFollow::CameraModeActive() || !f) return;
    // Departing comes first because it clears currentFurniture and the walk flag, which the setup
    // then fills. Unlike ToggleFurniture, this walks to f even when it is already switched on.
    DepartCurrentFurnitureIfNeeded(f);
    SetupMoveToFurniture(f, false);
}

// -- the tap decision -------------------------------------------------------------------------------

void PlayerMovement::HandleTouch(engine::Vec2 screenPoint) {
    if (CameraFollow::CameraModeActive()) {
        // pHandled marks the press as used, so one begun in camera mode cannot act if the mode
        // ends while it is still down.
        pHandled = true;
        return;
    }
    // A report with nothing pressed, such as a mouse merely moving, decides nothing and readies
    // the latch for the next press.
    if (!IsPointerCurrentlyDown()) {
        pHandled = false;
        return;
    }
    if (pHandled) return;
    // The latch stays clear, so a later report of the same press may still decide once loaded.
    if (GameManager::Loading()) return;

    if (IRoomTutorial* tutorial = FindTutorial()) {
        // In these phases the press is used up without any effect on the room.
        if (tutorial->IsTransitioning() || tutorial->IsInPcTutorialActive() ||
            tutorial->IsWalkTutorialActive()) {
            pHandled = true;
            return;
        }
        if (tutorial->IsPCTutorialActive()) {
            pHandled = true;
            const engine::EventSystem* events = engine::EventSystem::Current();
            if (events) {
                for (const engine::UiRaycastHit& hit : events->RaycastAll(screenPoint)) {
                    // The button deals with its own tap, even with furniture behind it. Other
                    // interface elements do not block the computer in this phase.
                    if (hit.object && hit.object->CompareTag("SettingsButton")) return;
                }
            }
            engine::SceneObject* hitObject = nullptr;
            IFurnitureInteraction* f = FurnitureAt(screenPoint, &hitObject);
            // Either the tag or the letters "PC" anywhere in the name will do, and case counts:
            // "DeskPC" passes, "DeskPc" does not. A tap on anything else ends here without effect.
            if (f && hitObject &&
                (hitObject->CompareTag("PC") || hitObject->Name().find("PC") != std::string::npos)) {
                DepartCurrentFurnitureIfNeeded(f);
                SetupMoveToFurniture(f, false);
            }
            return;
        }
    }

    // Set before the interface test, so a press that starts on a button and slides onto furniture
    // does not start a walk.
    pHandled = true;
    if (IsPointerOverUI(screenPoint)) return;
    IFurnitureInteraction* f = FurnitureAt(screenPoint, nullptr);
    if (!f) return; // a tap on the floor does not walk

    // A piece already switched on is walked to and switched off on arrival, through pendingDepart.
    if (!f->PlayerShouldDisappear() && InArrived(f)) {
        DepartCurrentFurnitureIfNeeded(f);
        SetupMoveToFurniture(f, true);
    } else if (isInteracting && currentFurniture.Is(f)) {
        const float d = std::fabs(f->InteractionX() - Owner().Position().x);
        // Standing at the piece, a tap brings its panel back: with the interaction point at 2.0, a
        // character at 2.05 is 0.05 away and reopens it, while one at 2.3 is not close enough and
        // leaves a piece that hides it.
        if (d < ARRIVE_THRESHOLD) {
            auto* generic = dynamic_cast<GenericFurnitureInteraction*>(f);
            if (generic && generic->HasUIPanel()) generic->OpenUI();
        } else if (f->PlayerShouldDisappear()) {
            DepartAndExitCurrent();
        } else {
            SetupMoveToFurniture(f, true);
        }
    } else {
        // A repeated tap on a piece still being walked to also lands here and sets up the walk
        // again.
        DepartCurrentFurnitureIfNeeded(f);
        SetupMoveToFurniture(f, false);
    }
}

// -- the frame step ---------------------------------------------------------------------------------

void PlayerMovement::OnFrame() {
    const bool down = IsPointerCurrentlyDown();
    // Touch reports may not follow a release, so it is caught here as well; otherwise the latch
    // could swallow the next tap. This stands above the loading return so that a release during
    // the load counts too.
    if (!down && wasDown) pHandled = false;
    wasDown = down;

    if (GameManager::Loading()) return;
    if (CameraFollow::CameraModeActive()) {
        PlayAnim("Idle");
        return;
    }

    if (isGoingToFurniture) {
        const engine::Vec3 p = Owner().Position();
        const engine::Vec3 toTarget = furnitureTarget - p;
        const float remaining = toTarget.Magnitude();
        const float step = speed * engine::Time::Delta();
        // At speed 3 and a 0.02 s frame the step is 0.06: with 0.5 left the character covers 0.12
        // of the way, with 0.04 left it lands exactly on the target. Landing prevents overshooting
        // back and forth, and a remaining distance of zero never reaches the division.
        const engine::Vec3 next = remaining <= step ? furnitureTarget : p + toTarget * (step / remaining);
        Owner().SetPosition(next);
        // The limit is squared, so it stands for about 0.00001 units; in practice arrival is the
        // frame that lands on the target.
        if ((furnitureTarget - next).SqrMagnitude() >= ArrivalSqrDistance) {
            PlayAnim("Walk");
            Owner().SetLocalScale({furnitureTarget.x > next.x ? 1.0f : -1.0f, 1.0f, 1.0f});
            return;
        }
        ArriveAtTarget();
        return;
    }

    // With both buttons held the two cancel out and the character idles.
    if (leftHeld != rightHeld) {
        HoldStep(leftHeld);
        return;
    }
    // A character hidden in furniture is left in the state it already has.
    if (spriteRenderer && spriteRenderer->Enabled()) PlayAnim("Idle");
}

void PlayerMovement::ArriveAtTarget() {
    isGoingToFurniture = false;
    isInteracting = true;
    IFurnitureInteraction* f = currentFurniture.Get();
    // The furniture may have been destroyed during the walk.
    if (!f) {
        PlayAnim("Idle");
        return;
    }
    if (pendingDepart) {
        DepartAndExitCurrent();
        pendingDepart = false;
        PlayAnim("Idle");
        return;
    }
    // From here a piece that hides the character stays current until it is departed. Any other is
    // listed as switched on and the character is freed at once, so a later tap finds it through
    // arrivedFurniture.
    f->OnPlayerArrive();
    SetSpriteShown(!f->PlayerShouldDisappear());
    if (!f->PlayerShouldDisappear()) {
        // A furniture already switched on (reached through MoveToFurniture) is not listed twice, or
        // switching it off would leave a copy on and the save would name it twice.
        if (!InArrived(f)) arrivedFurniture.emplace_back(f);
        ExitInteraction();
    }
    PlayAnim("Idle");
}

void PlayerMovement::HoldStep(bool left) {
    engine::Vec3 p = Owner().Position();
    p.x += (left ? -speed : speed) * engine::Time::Delta();
    // Left unbounded, a hold walks the character out of the room and the save keeps it there.
    if (leftBoundary) p.x = std::max(p.x, leftBoundary->Position().x);
    if (rightBoundary) p.x = std::min(p.x, rightBoundary->Position().x);
    Owner().SetPosition(p);
    PlayAnim("Walk");
    Owner().SetLocalScale({left ? -1.0f : 1.0f, 1.0f, 1.0f});
    IRoomTutorial* tutorial = FindTutorial();
    // HoldStep runs every frame of a hold; the flag limits the notice to one per character.
    if (tutorial && tutorial->IsWalkTutorialActive() && !walkTutorialNotified) {
        tutorial->OnGroundClickedDuringWalkTutorial();
        walkTutorialNotified = true;
    }
}
