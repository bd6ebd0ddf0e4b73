#pragma once
// The room camera: glides after the character along the room, held so that most of its view stays
// between the room's two ends. Camera mode detaches it from the character.
// (Panning the room by dragging its background is not built yet.)
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vec.h"

namespace engine {
class Camera;
class SceneObject;
class SpriteRenderer;
} // namespace engine

class CameraFollow : public engine::Component {
public:
    static engine::Handle<CameraFollow> Instance;

    engine::Handle<engine::SceneObject> target;
    float smoothSpeed = 5.0f;
    engine::Vec3 offset{0.0f, 0.0f, 0.0f};
    engine::Handle<engine::SceneObject> leftBoundary;
    engine::Handle<engine::SceneObject> rightBoundary;
    // Share of the camera's half width that must stay inside the room (0.1 to 1).
    float visibleViewportWidth = 0.8f;
    // Manual pan background: where a drag may start.
    engine::Handle<engine::SpriteRenderer> background;
    bool blockPanWhenPointerOverUI = true;

    float minX = 0.0f;
    float maxX = 0.0f;
    float halfCamWidth = 0.0f;

    static bool CameraModeActive();
    static bool IsPanning();
    void ToggleCameraMode();
    // Ends a hand pan (unless in camera mode), so the camera follows again from the next frame.
    void ResumeFollowPlayer();

    void OnCreate() override;
    void OnStart() override;
    void OnAfterFrame() override;
    void OnDestroy() override;

private:
    float ClampX(float x, float h) const;
    void ClampCameraPosition(float h);
    float Margin() const;

    bool manualPanActive = false;
    bool cameraModeActive = false;
    engine::Handle<engine::Camera> cam;
};
