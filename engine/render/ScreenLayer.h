#pragma once
// Something drawn over the world in screen space (an interface canvas). The renderer draws every
// active layer after the world, lowest order first.
namespace engine {

class RenderBackend;

class ScreenLayer {
public:
    virtual ~ScreenLayer() = default;
    virtual int LayerOrder() const = 0;
    virtual void DrawLayer(RenderBackend& backend) = 0;
};

} // namespace engine
