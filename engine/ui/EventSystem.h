#pragma once
// Routes the pointer to the interface, once per frame before the frame calls: hover, pointer-down to
// the front-most element that takes it, pointer-up to that same element, a click when the pointer is
// released over the element it went down on, drags and the wheel. It also holds the keyboard focus.
// One per scene; the first active one does the work.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

class Selectable;

class EventSystem : public Component, public FrameSystem {
public:
    float dragThreshold = 10.0f; // screen pixels before a press becomes a drag

    static EventSystem* Current();

    void OnCreate() override;
    void OnDestroy() override;
    void OnBeforeFrame() override;

    Selectable* Selected() const { return selected_.Get(); }
    void SetSelected(Selectable* s);

    std::vector<UiRaycastHit> RaycastAll(Vec2 screen) const;
    bool IsPointerOverUi() const;

private:
    void Dispatch();
    void UpdateHover(SceneObject* top, const PointerEventData& e);

    Handle<SceneObject> pressTarget_;
    Handle<SceneObject> clickTarget_;
    Handle<SceneObject> dragTarget_;
    Handle<SceneObject> hovered_;
    // What lies under the pointer, cast again only when the pointer moves, presses, releases or scrolls.
    Handle<SceneObject> underPointer_;
    Vec2 castAt_;
    bool castValid_ = false;
    Handle<Selectable> selected_;
    bool dragging_ = false;
    bool pressActive_ = false;
    Vec2 lastPosition_;
    Vec2 pressPosition_;
};

} // namespace engine
