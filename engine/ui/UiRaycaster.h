#pragma once
// Which interface elements lie under a screen point, front-most first. Elements count when they are
// pointer targets under hit-testable groups, whatever their opacity.
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

class Graphic;
class SceneObject;
class World;

struct UiRaycastHit {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    int sortingOrder = 0; // of its canvas
};

class UiRaycaster {
public:
    static std::vector<UiRaycastHit> RaycastAll(const World& world, Vec2 screen);
    static bool IsOverUi(const World& world, Vec2 screen);
};

} // namespace engine
