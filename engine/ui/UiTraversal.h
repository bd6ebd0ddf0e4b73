#pragma once
// One walk over a canvas's tree that works out, for every graphic to draw, where it is on screen, what
// its groups make of it and what clips it. Drawing and pointer hits both use it, so they always agree.
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;
class World;

struct UiElement {
    Graphic* graphic = nullptr;
    UiRect rect;
    UiMapping map;
    GroupState group;
    bool clipped = false;
    FRect clip;
    // Hit-testable at a screen point: a pointer target under hit-testable groups, inside its clips.
    bool HitAt(Vec2 screen) const;
};

class UiTraversal {
public:
    // Every enabled graphic on active objects, in drawing order (back to front).
    static std::vector<UiElement> Collect(const Canvas& canvas);
    static void Draw(const Canvas& canvas, RenderBackend& backend);
    // Draws what Collect found, leaving out what cannot be seen: graphics outside their clip or the
    // screen, and graphics wholly under an opaque one drawn later.
    static void Draw(const std::vector<UiElement>& elements, RenderBackend& backend);
    // Whether one of the elements paints all of `area` (screen pixels) opaquely.
    static bool Covers(const std::vector<UiElement>& elements, const FRect& area);
    // Root canvases that take part, front-most first.
    static std::vector<Canvas*> CanvasesFrontToBack(const World& world);
};

} // namespace engine
