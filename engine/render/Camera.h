#pragma once
// The orthographic room camera. Screen points are pixels with the origin at the bottom left, y up.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr const char* MainTag = "MainCamera";

    // Half the visible height in world units.
    float orthographicSize = 5.0f;
    Color backgroundColor{0.09f, 0.09f, 0.12f, 1.0f};

    // The first active camera on an object tagged "MainCamera", else the first active camera.
    static Camera* Main();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;
    float PixelsPerUnit() const;
    // The screen point's z is a distance in front of the camera; the result keeps it.
    Vec3 ScreenToWorld(Vec3 screen) const;
    Vec3 WorldToScreen(Vec3 world) const;
};

} // namespace engine
