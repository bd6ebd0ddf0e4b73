#pragma once
// Draws a frame: the world through the main camera, its light map, then every interface layer. Only
// what can be seen is drawn: a layer that covers the whole screen hides the world and the layers under
// it. A run that needs no pictures (headless) can skip drawing until one is asked for.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Light2D;

class Renderer : public FrameSystem {
public:
    explicit Renderer(RenderBackend& backend, World& world);
    ~Renderer() override;

    void OnRender() override;
    RenderBackend& Backend() { return backend_; }
    // Draws the world as it is now, whether or not this frame was drawn.
    void Draw();
    // Makes sure the backend holds a picture of the last frame (for a screenshot).
    void EnsurePicture();

    // Clears with this when no camera is present.
    Color clearColor{0.09f, 0.09f, 0.12f, 1.0f};
    // The light map has one cell per this many screen pixels; lights are soft, so it can be coarse.
    int lightCellPixels = 8;
    // Off: frames only keep the screen size current, and pictures are drawn by Draw / EnsurePicture.
    bool drawEveryFrame = true;

private:
    void DrawWorld(const Camera& camera);
    void DrawLights(const Camera& camera);
    void PaintLightMap(const Camera& camera, const std::vector<const Light2D*>& lights);

    RenderBackend& backend_;
    World& world_;
    bool drawn_ = false;
    std::shared_ptr<Texture> lightMap_;
    // What the light map was painted from; painted again only when this changes.
    std::vector<float> lightKey_;
};

} // namespace engine
