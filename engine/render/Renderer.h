#pragma once
// Draws a frame: the world through the main camera with its lights, then every interface layer. Only
// what can be seen is drawn: a layer that covers the whole screen hides the world and the layers under
// it. A run that needs no pictures (headless) can skip drawing until one is asked for.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Light2D;
class LitLayer;
class SpriteRenderer;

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
    // On: the pictures that stay put are lit once into a layer kept at the screen's scale, and only what
    // moves is drawn and lit each frame. Off: the whole screen is multiplied by a light map every frame
    // (the reference the layer is held to).
    bool bakeLights = true;
    // The lit layer, while the world has lights (null before the first lit frame or when not baking).
    const LitLayer* Layer() const { return layer_.get(); }

private:
    void DrawWorld(const Camera& camera);
    // False when the layer could not hold the world: the caller lights the screen instead.
    bool DrawBaked(const Camera& camera, const std::vector<SpriteRenderer*>& sprites,
                   const std::vector<const Light2D*>& lights);
    void DrawLitBands(const Camera& camera, const SpriteRenderer& s, const FRect& dest);
    void DrawLights(const Camera& camera, const std::vector<const Light2D*>& lights);
    void PaintLightMap(const Camera& camera, const std::vector<const Light2D*>& lights);

    RenderBackend& backend_;
    World& world_;
    bool drawn_ = false;
    std::unique_ptr<LitLayer> layer_;
    std::shared_ptr<Texture> lightMap_;
    // What the light map was painted from; painted again only when this changes.
    std::vector<float> lightKey_;
};

} // namespace engine
