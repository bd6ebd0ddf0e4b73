#pragma once
// The root of an interface: laid out at a reference resolution and scaled to the screen, blending
// between matching its width and its height. Canvases draw over the world, lowest sortingOrder first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/render/ScreenLayer.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

class Canvas : public Component, public ScreenLayer {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 0.5f; // 0: match width, 1: match height

    void OnCreate() override;

    // Screen pixels per layout unit.
    float ScaleFactor() const;
    // The canvas in layout units (the screen divided by the scale factor).
    Vec2 Size() const;
    bool IsRootCanvas() const;
    void RootRect(UiRect& rect, UiMapping& map) const;

    int LayerOrder() const override { return sortingOrder; }
    bool LayerShown() const override { return Enabled(); }
    bool CoversScreen(int width, int height) override;
    void DrawLayer(RenderBackend& backend) override;

private:
    // The walk CoversScreen made, for the DrawLayer that follows it.
    std::vector<UiElement> prepared_;
    bool hasPrepared_ = false;
};

} // namespace engine
