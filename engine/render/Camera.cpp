/*
 * Converts between screen pixels and world units with one scale for both axes, taking only the
 * camera's position and size into account. The pixel size is read from Screen on each call, so
 * results follow a resize. ScreenToWorld and WorldToScreen undo each other, up to rounding, while
 * camera and Screen stay unchanged.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::Main() {
    if (!World::HasCurrent()) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : World::Current().FindAll<Camera>()) {
        if (!c->Enabled()) continue;
        if (c->Owner().CompareTag(MainTag)) return c;
        if (!first) first = c;
    }
    return first;
}

int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}
float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

float Camera::PixelsPerUnit() const {
    // A size of 5 on a 720 pixel high screen gives 720 / 10 = 72. The lower bound keeps a zero or
    // negative size from dividing by zero or flipping the view.
    return static_cast<float>(PixelHeight()) / (2.0f * std::max(orthographicSize, 0.0001f));
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
    const Vec3 c = Owner().Position();
    const float ppu = PixelsPerUnit();
    return {c.x + (screen.x - PixelWidth() * 0.5f) / ppu, c.y + (screen.y - PixelHeight() * 0.5f) / ppu,
            c.z + screen.z};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    const Vec3 c = Owner().Position();
    const float ppu = PixelsPerUnit();
    return {(world.x - c.x) * ppu + PixelWidth() * 0.5f, (world.y - c.y) * ppu + PixelHeight() * 0.5f,
            world.z - c.z};
}

} // namespace engine
