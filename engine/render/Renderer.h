#pragma once
// Draws a frame: the world through the main camera, its light map, then every interface layer.
#include <memory>

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;

class Renderer : public FrameSystem {
public:
    explicit Renderer(RenderBackend& backend, World& world);
    ~Renderer() override;

    void OnRender() override;
    RenderBackend& Backend() { return backend_; }

    // Clears with this when no camera is present.
    Color clearColor{0.09f, 0.09f, 0.12f, 1.0f};
    // The light map has one cell per this many screen pixels; lights are soft, so it can be coarse.
    int lightCellPixels = 8;

private:
    void DrawWorld(const Camera& camera);
    void DrawLights(const Camera& camera);

    RenderBackend& backend_;
    World& world_;
    std::shared_ptr<Texture> lightMap_;
};

} // namespace engine
