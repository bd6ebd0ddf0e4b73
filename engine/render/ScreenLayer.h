#pragma once
// Something drawn over the world in screen space (an interface canvas). The renderer draws every
// shown layer after the world, lowest order first, and skips what a layer covering the screen hides.
namespace engine {

class RenderBackend;

class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    virtual int LayerOrder() const = 0;
    virtual bool LayerShown() const = 0;
    // Whether this frame's layer paints every pixel of a width x height screen opaquely. Asked just
    // before DrawLayer in the same frame, so a layer may keep what it worked out for the drawing.
    virtual bool CoversScreen(int /*width*/, int /*height*/) { return false; }
    virtual void DrawLayer(RenderBackend& backend) = 0;
};

} // namespace engine
