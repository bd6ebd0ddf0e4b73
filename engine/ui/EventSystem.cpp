/*
 * Turns one frame of pointer input into handler calls on scene objects. Dispatch first handles a
 * press, which fixes the targets for pointer-up, click and drag, then refreshes what lies under
 * the pointer, and then runs drag, release and wheel in that order. Targets are held as handles
 * between frames and looked up again at each send, since a handler may destroy objects. Hover is
 * frozen while a press is active and catches up on release.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/UiInput.h"

namespace engine {

namespace {

// The object itself or its nearest parent with a live, enabled handler of the kind.
template <class H> SceneObject* FindHandler(SceneObject* from) {
    // Returns the object, not the handler, so that Send can reach all the enabled handlers of that
    // kind on it.
    for (SceneObject* o = from; o; o = o->Parent()) {
        for (H* h : o->GetComponents<H>()) {
            // The handler interfaces are separate from Component, so a cross-cast is needed to ask
            // whether the handler is enabled.
            if (auto* c = dynamic_cast<Component*>(h); c && c->IsActiveAndEnabled()) return o;
        }
    }
    return nullptr;
}

template <class H, class F> void Send(SceneObject* target, F&& call) {
    // Accepts null, so callers can pass a target that was never found or has since gone.
    if (!target || !target->IsAlive()) return;
    for (H* h : target->GetComponents<H>()) {
        if (auto* c = dynamic_cast<Component*>(h); c && c->IsActiveAndEnabled()) call(*h);
    }
}

} // namespace

EventSystem* EventSystem::Current() {
    if (!World::HasCurrent()) return nullptr;
    return World::Current().FindFirst<EventSystem>();
}

// Registered for the object's whole life rather than per enable: the world's system list must not
// change while it is being walked, and enabling happens inside frames.
void EventSystem::OnCreate() {
    Owner().GetWorld().AddSystem(this);
}

void EventSystem::OnDestroy() {
    Owner().GetWorld().RemoveSystem(this);
}

std::vector<UiRaycastHit> EventSystem::RaycastAll(Vec2 screen) const {
    return UiRaycaster::RaycastAll(Owner().GetWorld(), screen);
}

bool EventSystem::IsPointerOverUi() const {
    const UiInput& in = UiInput::Main();
    return in.HasPointer() && !RaycastAll(in.PointerPosition()).empty();
}

void EventSystem::SetSelected(Selectable* s) {
    Selectable* old = selected_.Get();
    if (old == s) return;
    // Stored before the callbacks, so a handler that asks for the selection already sees the new
    // one.
    selected_ = s;
    if (old) old->OnDeselect();
    if (s) s->OnSelect();
}

void EventSystem::OnBeforeFrame() {
    // With several event systems in a world, just the one Current() returns dispatches, so input
    // is not delivered twice.
    if (!IsActiveAndEnabled() || Current() != this) return;
    Dispatch();
}

void EventSystem::UpdateHover(SceneObject* top, const PointerEventData& e) {
    SceneObject* now = top ? FindHandler<IPointerEnterHandler>(top) : nullptr;
    SceneObject* before = hovered_.Get();
    // Moving between children of the same handler resolves to the same object, so no exit and
    // enter pair is sent.
    if (now == before) return;
    Send<IPointerEnterHandler>(before, [&](IPointerEnterHandler& h) { h.OnPointerExit(e); });
    hovered_ = now;
    Send<IPointerEnterHandler>(now, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::Dispatch() {
    const UiInput& in = UiInput::Main();
    PointerEventData e;
    e.position = in.PointerPosition();
    e.pressPosition = pressPosition_;

    // A press and a release in the same frame (a quick tap) are handled in that order, at the press point.
    if (in.PressedThisFrame()) {
        const Vec2 at = in.PressPosition();
        const std::vector<UiRaycastHit> hits = RaycastAll(at);
        SceneObject* top = hits.empty() ? nullptr : hits.front().object;
        // Resetting lastPosition_ makes the first delta count from the press point, not from where
        // the pointer was a frame ago.
        e.position = e.pressPosition = pressPosition_ = lastPosition_ = at;
        e.hitObject = top;
        UpdateHover(top, e);
        Selectable* pick = top ? top->GetComponentInParent<Selectable>() : nullptr;
        // Pressing where there is no Selectable passes null and so clears the focus.
        SetSelected(pick);
        pressTarget_ = top ? FindHandler<IPointerDownHandler>(top) : nullptr;
        clickTarget_ = top ? FindHandler<IPointerClickHandler>(top) : nullptr;
        dragTarget_ = top ? FindHandler<IDragHandler>(top) : nullptr;
        // With no pointer-down handler in the chain, the click object stands in, so it can still
        // receive the pointer-up.
        if (!pressTarget_) pressTarget_ = clickTarget_;
        dragging_ = false;
        pressActive_ = true;
        Send<IPointerDownHandler>(pressTarget_.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    }

    const bool changed = !castValid_ || in.PointerPosition() != castAt_ || in.PressedThisFrame() ||
                         in.ReleasedThisFrame() || in.ScrollDelta() != 0.0f;
    if (!in.HasPointer()) {
        // Forces a new cast when the pointer comes back, even at the same position.
        castValid_ = false;
        underPointer_.Reset();
    } else if (changed) {
        const std::vector<UiRaycastHit> hits = RaycastAll(in.PointerPosition());
        underPointer_ = hits.empty() ? nullptr : hits.front().object;
        castAt_ = in.PointerPosition();
        castValid_ = true;
    }
    SceneObject* top = underPointer_.Get();
    e.position = in.PointerPosition();
    e.pressPosition = pressPosition_;
    e.hitObject = top;
    // Movement is reported just during a press; otherwise the delta is zero.
    e.delta = pressActive_ ? e.position - lastPosition_ : Vec2{};
    if (!pressActive_) UpdateHover(top, e);

    // The release frame is included, so the last movement before letting go still reaches the drag
    // handler.
    if (pressActive_ && (in.PointerHeld() || in.ReleasedThisFrame())) {
        // With a threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 pixels
        // away and starts a drag. OnDrag can follow in the same frame.
        if (!dragging_ && dragTarget_ && (e.position - pressPosition_).Magnitude() >= dragThreshold) {
            dragging_ = true;
            Send<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnBeginDrag(e); });
        }
        if (dragging_ && (e.delta.x != 0 || e.delta.y != 0)) {
            Send<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
        }
    }
    lastPosition_ = e.position;

    if (pressActive_ && in.ReleasedThisFrame()) {
        // Ended before the handlers run; dragging_ and the targets stay until the click has been
        // decided from them.
        pressActive_ = false;
        Send<IPointerUpHandler>(pressTarget_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        if (dragging_) Send<IDragHandler>(dragTarget_.Get(), [&](IDragHandler& h) { h.OnEndDrag(e); });
        SceneObject* releaseClick = top ? FindHandler<IPointerClickHandler>(top) : nullptr;
        // Dragging a list is not a click on the button it started on.
        const bool dragStole = dragging_ && dragTarget_.Get() != clickTarget_.Get();
        // The release must resolve to the same click object as the press. If one object takes both
        // drag and click, a drag that ends on it still clicks.
        if (releaseClick && releaseClick == clickTarget_.Get() && !dragStole) {
            Send<IPointerClickHandler>(releaseClick, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
        dragging_ = false;
        pressTarget_.Reset();
        clickTarget_.Reset();
        dragTarget_.Reset();
        // Catches up with whatever the pointer moved onto while hover was frozen.
        UpdateHover(top, e);
    }

    if (in.ScrollDelta() != 0.0f && top) {
        e.scrollDelta = in.ScrollDelta();
        Send<IScrollHandler>(FindHandler<IScrollHandler>(top), [&](IScrollHandler& h) { h.OnScroll(e); });
    }
}

} // namespace engine
