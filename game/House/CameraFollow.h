#pragma once
// The room camera: glides after the character along the room, held so that most of its view stays
// between the room's two ends. A drag on the room's walls pans it by hand, and after the release it
// glides back to the character. Camera mode detaches it from the character: a drag may then start anywhere
// on the room's background.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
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
    // Raised by ToggleCameraMode with the new mode, before the camera lets go of a hand pan: the player
    // stops for camera mode and brings its hold buttons back after it.
    static engine::Event<bool> OnCameraModeToggled;
    void ToggleCameraMode();
    // Ends a hand pan (unless in camera mode), so the camera follows again from the next frame.
    void ResumeFollowPlayer();
    // The load's saved position: only x is taken, held between the room's ends. The camera never moves in
    // y or z, so an edited file could otherwise hide the room for good (and every save would keep it so).
    void RestoreSavedX(float x);

    // The hand pan, run each frame: the mouse, then the primary touch. The mouse also acts as the touch,
    // so one press reaches both halves; they share one last position, and the second half moves by 0.
    void HandleBackgroundDrag();
    bool CanStartPan(engine::Vec2 screenPoint) const;
    void BeginPan(engine::Vec2 screenPoint);
    void PanMove(engine::Vec2 screenPoint);
    void EndPan();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnAfterFrame() override;
    void OnDestroy() override;

private:
    void TakeRoomEnds();
    float ClampX(float x, float h) const;
    void ClampCameraPosition(float h);
    float Margin() const;
    const engine::Camera* Cam() const;
    float ViewWidth() const;

    // Until the room has been shown once, the camera stands where following puts it: a glide from where
    // the scene or the save placed it would slide the room sideways through the first second.
    bool settled = false;
    bool manualPanActive = false;
    bool cameraModeActive = false;
    engine::Vec2 lastPanScreenPos;
    engine::Handle<engine::Camera> cam;
};
