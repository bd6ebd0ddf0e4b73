#pragma once
// Draws a frame: the world through the main camera with its lights, then every interface layer. Only
// what can be seen is drawn: a layer that covers the whole screen hides the world and the layers under
// it. A frame that would paint the same picture as the one on screen is not drawn (nor shown) at all. A
// run that needs no pictures (headless) can skip drawing until one is asked for.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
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
    RenderBackend& Backend() { return screen_; }
    // Draws the world as it is now, whether or not this frame was drawn.
    void Draw() { DrawFrame(false); }
    // Makes sure the backend holds a picture of the last frame (for a screenshot).
    void EnsurePicture();

    // Clears with this when no camera is present.
    Color clearColor{0.09f, 0.09f, 0.12f, 1.0f};
    // The light map has one cell per this many screen pixels; lights are soft, so it can be coarse.
    int lightCellPixels = 8;
    // Off: frames only keep the screen size current, and pictures are drawn by Draw / EnsurePicture.
    bool drawEveryFrame = true;
    // Off: a frame is drawn even when it is the same as the one on screen (for timing the drawing).
    bool skipUnchangedFrames = true;
    // Frames whose drawing was skipped because they were the same as the last one drawn.
    std::uint64_t KeptFrames() const { return keptFrames_; }
    // On: the pictures that stay put are lit once into a layer kept at the screen's scale, and only what
    // moves is drawn and lit each frame. Off: the whole screen is multiplied by a light map every frame
    // (the reference the layer is held to).
    bool bakeLights = true;
    // The lit layer, while the world has lights (null before the first lit frame or when not baking).
    const LitLayer* Layer() const { return layer_.get(); }

private:
    // mayKeep: a frame the same as the one the screen's backend holds or shows is left undrawn.
    void DrawFrame(bool mayKeep);
    void DrawWorld(const Camera& camera);
    // False when the layer could not hold the world: the caller lights the screen instead.
    bool DrawBaked(const Camera& camera, const std::vector<SpriteRenderer*>& sprites,
                   const std::vector<const Light2D*>& lights);
    void DrawLitBands(const Camera& camera, const SpriteRenderer& s, const FRect& dest);
    void DrawLights(const Camera& camera, const std::vector<const Light2D*>& lights);
    void PaintLightMap(const Camera& camera, const std::vector<const Light2D*>& lights);

    // The backend that shows the frames.
    RenderBackend& screen_;
    // What a frame is drawn into: a list, replayed on the screen only when it differs from shown_, the
    // last one replayed (while the screen has lost no picture since, by its count then).
    DrawList backend_;
    DrawList shown_;
    bool hasShown_ = false;
    std::uint64_t shownLost_ = 0;
    std::uint64_t keptFrames_ = 0;
    World& world_;
    bool drawn_ = false;
    std::unique_ptr<LitLayer> layer_;
    std::shared_ptr<Texture> lightMap_;
    // What the light map was painted from; painted again only when this changes.
    std::vector<float> lightKey_;
};

} // namespace engine
