/*
 * Drives the room camera in two stages that share the pan and mode flags. OnFrame turns mouse and
 * touch input into a hand pan; OnAfterFrame then holds the camera within the room while a pan or
 * camera mode is on, and otherwise moves it toward the target. Follow, pan and saved-position
 * restore all pass their x through ClampX, which relies on the ends and half width that
 * TakeRoomEnds stores.
 */
#include "game/House/CameraFollow.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/Data/GameManager.h"

engine::Handle<CameraFollow> CameraFollow::Instance;
engine::Event<bool> CameraFollow::OnCameraModeToggled;

// False when no camera exists, so callers need no check of their own.
bool CameraFollow::CameraModeActive() {
    return Instance && Instance->cameraModeActive;
}

bool CameraFollow::IsPanning() {
    return Instance && Instance->manualPanActive;
}

void CameraFollow::OnCreate() {
    Instance = this;
    cam = engine::Camera::Main();
}

void CameraFollow::OnDestroy() {
    // Cleared only while it still points here, so a camera that has since taken Instance keeps it.
    if (Instance.Is(this)) Instance.Reset();
}

void CameraFollow::OnStart() {
    TakeRoomEnds();
}

void CameraFollow::TakeRoomEnds() {
    // A missing boundary counts as x 0.
    minX = leftBoundary ? leftBoundary->Position().x : 0.0f;
    maxX = rightBoundary ? rightBoundary->Position().x : 0.0f;
    if (!cam) cam = engine::Camera::Main();
    halfCamWidth = ViewWidth() * 0.5f;
}

const engine::Camera* CameraFollow::Cam() const {
    return cam ? cam.Get() : Owner().GetComponent<engine::Camera>();
}

float CameraFollow::ViewWidth() const {
    // orthographicSize is half the view's height, hence the doubling: size 5 at aspect 2 gives a
    // width of 20.
    const engine::Camera* c = Cam();
    return c ? 2.0f * c->orthographicSize * c->Aspect() : 0.0f;
}

float CameraFollow::Margin() const {
    return halfCamWidth * std::clamp(visibleViewportWidth, 0.0f, 1.0f);
}

// With ends at -20 and 20 and h = 8, x is held to -12..12.
float CameraFollow::ClampX(float x, float h) const {
    // Lower end first: with the ends too close together the range is inverted and this order decides.
    if (x < minX + h) return minX + h;
    if (x > maxX - h) return maxX - h;
    return x;
}

void CameraFollow::ClampCameraPosition(float h) {
    engine::Vec3 p = Owner().Position();
    p.x = ClampX(p.x, h);
    Owner().SetPosition(p);
}

void CameraFollow::OnAfterFrame() {
    // The desktop window can be resized: a width taken once at start would let a widened view run past
    // the room's ends.
    if (Cam()) halfCamWidth = ViewWidth() * 0.5f;
    const float h = Margin();
    if (cameraModeActive || manualPanActive) {
        ClampCameraPosition(h);
        return;
    }
    if (!target) return;
    const float desired = ClampX(target->Position().x + offset.x, h);
    // Speed 5 and a 0.02 s frame cover a tenth of the remaining distance; the cap at 1 keeps a
    // long frame from overshooting.
    const float t = std::clamp(smoothSpeed * engine::Time::Delta(), 0.0f, 1.0f);
    engine::Vec3 p = Owner().Position();
    if (!settled) {
        // The load places the character over several frames; the glide starts once it has.
        p.x = desired;
        // The frame that sets this still snaps; gliding begins with the following one. Frames
        // spent panning or in camera mode return earlier and leave it unchanged.
        settled = !GameManager::Loading();
    } else {
        p.x += (desired - p.x) * t;
    }
    Owner().SetPosition(p);
}

void CameraFollow::OnFrame() {
    HandleBackgroundDrag();
}

void CameraFollow::HandleBackgroundDrag() {
    if (!background) return;
    const engine::MouseState& mouse = engine::Input::Mouse();
    if (mouse.present) {
        if (!manualPanActive) {
            if (mouse.leftButton.pressedThisFrame && CanStartPan(mouse.position)) BeginPan(mouse.position);
        } else if (mouse.leftButton.pressed) {
            PanMove(mouse.position);
        } else if (mouse.leftButton.releasedThisFrame) {
            EndPan();
        }
    }
    const engine::TouchscreenState& touchscreen = engine::Input::Touchscreen();
    if (!touchscreen.present) return;
    const engine::TouchState& touch = touchscreen.primaryTouch;
    if (!manualPanActive) {
        if (touch.press.pressedThisFrame && CanStartPan(touch.position)) BeginPan(touch.position);
        return;
    }
    if (touch.press.pressed) {
        PanMove(touch.position);
    } else if (touch.press.releasedThisFrame) {
        EndPan();
    }
}

bool CameraFollow::CanStartPan(engine::Vec2 screenPoint) const {
    if (blockPanWhenPointerOverUI) {
        const engine::EventSystem* events = engine::EventSystem::Current();
        if (events && !events->RaycastAll(screenPoint).empty()) return false;
    }
    const engine::Camera* c = Cam();
    const engine::SpriteRenderer* back = background.Get();
    if (!c || !back) return false;
    const engine::Vec3 w = c->ScreenToWorld({screenPoint.x, screenPoint.y, 0.0f});
    const engine::Vec2 p{w.x, w.y};
    if (!back->WorldBounds().Contains(p)) return false;
    // Camera mode skips the furniture and floor tests below, but the UI and background tests above
    // still apply.
    if (cameraModeActive) return true;
    // Presses on furniture and on the floor belong to the character.
    if (engine::Physics2D::OverlapPoint(p, 1 << engine::LayerMask::DetectingFurniture)) return false;
    // A zero-length ray tests just the pressed point against the ground layer.
    if (engine::Physics2D::Raycast(p, {0.0f, 0.0f}, 0.0f, 1 << engine::LayerMask::Ground)) return false;
    return true;
}

void CameraFollow::BeginPan(engine::Vec2 screenPoint) {
    lastPanScreenPos = screenPoint;
    manualPanActive = true;
}

void CameraFollow::PanMove(engine::Vec2 screenPoint) {
    if (!manualPanActive) return;
    // The finger's horizontal travel in world units, so the room follows the finger one to one.
    const float delta =
        ViewWidth() * (screenPoint.x - lastPanScreenPos.x) / static_cast<float>(engine::Screen::Width());
    engine::Vec3 p = Owner().Position();
    // Subtracted, so the room moves with the finger: 100 px right on a 1000 px screen with a
    // 20-unit view moves the camera 2 units left.
    p.x = ClampX(p.x - delta, Margin());
    Owner().SetPosition(p);
    // Updated even when the clamp held the camera still, so dragging back from a room end moves it
    // at once.
    lastPanScreenPos = screenPoint;
}

void CameraFollow::EndPan() {
    manualPanActive = false;
}

void CameraFollow::ToggleCameraMode() {
    cameraModeActive = !cameraModeActive;
    OnCameraModeToggled.Raise(cameraModeActive);
    if (!cameraModeActive) manualPanActive = false;
}

// With a target and neither pan nor camera mode on, the next OnAfterFrame moves the camera on from
// this x.
void CameraFollow::RestoreSavedX(float x) {
    // The load may come before this camera's start, so the ends are taken here too.
    TakeRoomEnds();
    engine::Vec3 p = Owner().Position();
    p.x = ClampX(x, Margin());
    Owner().SetPosition(p);
}

void CameraFollow::ResumeFollowPlayer() {
    // A finger still held down does not take the pan back, since starting one needs a new press.
    if (!cameraModeActive) manualPanActive = false;
}
