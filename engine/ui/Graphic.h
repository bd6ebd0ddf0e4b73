#pragma once
// Base of everything an interface draws: a colour, whether the pointer can hit it, and a tint its
// control sets to look hovered, pressed or disabled.
#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct UiDrawContext {
    RenderBackend& backend;
    UiRect rect;        // own units
    UiMapping map;      // own units -> screen pixels
    float alpha = 1.0f; // the groups' opacity
    FRect ScreenRect() const { return map.Apply(rect); }
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into the colour; not scene data.
    Color stateTint = Color::White();

    void OnCreate() override;
    RectTransform* Transform() const;
    virtual void Draw(const UiDrawContext& ctx) = 0;
    // The part of its rectangle on screen (screenRect, mapped by map) that it surely paints opaquely
    // under this group opacity; false when there is none.
    virtual bool OpaquePart(float /*groupAlpha*/, const UiMapping& /*map*/, const FRect& /*screenRect*/,
                            FRect& /*part*/) const {
        return false;
    }
    // Where it may paint, at most, given its rectangle on screen.
    virtual FRect PaintBounds(const FRect& screenRect) const { return screenRect; }

    // The colour it draws with under the given group opacity.
    Color DrawColor(float groupAlpha) const;
};

} // namespace engine
