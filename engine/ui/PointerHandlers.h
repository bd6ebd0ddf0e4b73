#pragma once
// Pointer callbacks a component can implement; the event system finds them on the object under the
// pointer or its nearest parent that has one.
#include "engine/core/Vec.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    Vec2 position;      // screen pixels, bottom-left origin
    Vec2 pressPosition; // where the pointer went down
    Vec2 delta;         // movement since the last frame
    float scrollDelta = 0.0f;
    SceneObject* hitObject = nullptr; // the front-most element under the pointer, if any
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // Sent to the element that received the pointer-down, wherever the pointer is now.
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData& e) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& e) = 0;
};

} // namespace engine
