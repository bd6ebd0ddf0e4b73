/*
 * Tries an object's interface rectangle first, then a world point sent through the main camera.
 * Both overloads return false and leave out untouched when there is nothing to aim at.
 */
#include "engine/app/ScreenPoints.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool ScreenPointOf(const SceneObject& object, Vec2& out) {
    if (const auto* t = object.GetComponent<RectTransform>()) {
        const FRect r = t->ScreenRect();
        out = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        return true;
    }
    const Camera* camera = Camera::Main();
    // Only objects in the world need a camera; interface elements were answered above.
    if (!camera) return false;
    Vec2 world;
    if (const auto* sprite = object.GetComponent<SpriteRenderer>()) {
        world = sprite->WorldBounds().Center();
    } else {
        // Without a sprite there are no bounds to centre on.
        world = object.Position().XY();
    }
    const Vec3 screen = camera->WorldToScreen(Vec3(world));
    out = {screen.x, screen.y};
    return true;
}

bool ScreenPointOf(const World& world, const std::string& name, Vec2& out) {
    const SceneObject* o = world.FindByName(name);
    return o && ScreenPointOf(*o, out);
}

} // namespace engine
