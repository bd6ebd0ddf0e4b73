#pragma once
// Where an interface element sits: anchors in its parent's rectangle, a pivot, an offset from the
// anchors and a size, all in layout units of the canvas (1920x1080 reference). The object's local scale
// scales the element and its children about the pivot, for drawing and hit tests alike.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Canvas;

// A rectangle in an element's own units; the origin is the element's pivot.
struct UiRect {
    float xMin = 0;
    float yMin = 0;
    float width = 0;
    float height = 0;
    float XMax() const { return xMin + width; }
    float YMax() const { return yMin + height; }
    Vec2 Center() const { return {xMin + width * 0.5f, yMin + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= XMax() && p.y >= yMin && p.y <= YMax(); }
};

// Local units to screen pixels: a scale, then an offset (no rotation in this interface).
struct UiMapping {
    Vec2 offset;
    Vec2 scale{1.0f, 1.0f};
    Vec2 Apply(Vec2 local) const { return {offset.x + local.x * scale.x, offset.y + local.y * scale.y}; }
    Vec2 Inverse(Vec2 screen) const;
    FRect Apply(const UiRect& r) const;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;          // pivot offset from the anchor point, layout units
    Vec2 sizeDelta{100.0f, 100.0f}; // size beyond the anchors' span

    // Stretch over the whole parent, with insets.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Fixed size at an anchor point of the parent (the pivot goes to the same relative point).
    void Place(Vec2 anchor, Vec2 position, Vec2 size);

    // In the element's own units, origin at the pivot.
    UiRect Rect() const;
    Vec2 Size() const;
    UiMapping LocalToScreen() const;
    FRect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screen) const;
    Vec2 ScreenToLocal(Vec2 screen) const;

    // The child's rectangle and mapping from its parent's; the tree walk uses this top-down.
    void ComputeFrom(const UiRect& parentRect, const UiMapping& parentMap, UiRect& rect,
                     UiMapping& map) const;

    RectTransform* ParentRect() const;
    // The canvas this element draws on (the nearest one up the hierarchy).
    Canvas* GetCanvas() const;
};

} // namespace engine
