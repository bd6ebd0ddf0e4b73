#include "game/House/CameraFollow.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/House/PlayerMovement.h"

engine::Handle<CameraFollow> CameraFollow::Instance;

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
    if (Instance.Is(this)) Instance.Reset();
}

void CameraFollow::OnStart() {
    minX = leftBoundary ? leftBoundary->Position().x : 0.0f;
    maxX = rightBoundary ? rightBoundary->Position().x : 0.0f;
    if (!cam) cam = engine::Camera::Main();
    const engine::Camera* c = cam ? cam.Get() : Owner().GetComponent<engine::Camera>();
    halfCamWidth = c ? 2.0f * c->orthographicSize * c->Aspect() * 0.5f : 0.0f;
}

float CameraFollow::Margin() const {
    return halfCamWidth * std::clamp(visibleViewportWidth, 0.0f, 1.0f);
}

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
    const float h = Margin();
    if (cameraModeActive || manualPanActive) {
        ClampCameraPosition(h);
        return;
    }
    if (!target) return;
    const float desired = ClampX(target->Position().x + offset.x, h);
    const float t = std::clamp(smoothSpeed * engine::Time::Delta(), 0.0f, 1.0f);
    engine::Vec3 p = Owner().Position();
    p.x += (desired - p.x) * t;
    Owner().SetPosition(p);
}

void CameraFollow::ToggleCameraMode() {
    cameraModeActive = !cameraModeActive;
    PlayerMovement* player = PlayerMovement::Instance.Get();
    if (cameraModeActive) {
        if (player) player->ForceIdleForCameraMode();
    } else {
        if (player) player->OnExitCameraMode();
        manualPanActive = false;
    }
}

void CameraFollow::ResumeFollowPlayer() {
    if (!cameraModeActive) manualPanActive = false;
}
