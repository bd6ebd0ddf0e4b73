/*
 * Lists hits by walking canvases front to back and each canvas's elements against their drawing
 * order, so what is drawn last comes first.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

std::vector<UiRaycastHit> UiRaycaster::RaycastAll(const World& world, Vec2 screen) {
    std::vector<UiRaycastHit> hits;
    for (Canvas* canvas : UiTraversal::CanvasesFrontToBack(world)) {
        const std::vector<UiElement> elements = UiTraversal::Collect(*canvas);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            if (it->HitAt(screen))
                hits.push_back({it->graphic, it->graphic->OwnerPtr(), canvas->sortingOrder});
        }
    }
    return hits;
}

bool UiRaycaster::IsOverUi(const World& world, Vec2 screen) {
    // Builds the whole hit list to test it, so a caller that also needs the hits can call
    // RaycastAll once.
    return !RaycastAll(world, screen).empty();
}

} // namespace engine
