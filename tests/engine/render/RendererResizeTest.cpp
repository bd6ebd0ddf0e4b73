// A window resized between frames: the frame's picture takes the new size when it begins, and the screen
// size the canvases and the camera read follows it in that same frame, not one frame late.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace {

// Takes the window's size when asked and when a frame begins, as the desktop backend does.
class ResizingBackend : public engine::RenderBackend {
public:
    int windowWidth = 640, windowHeight = 360;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void UpdateSize() override {
        width_ = windowWidth;
        height_ = windowHeight;
    }
    void BeginFrame(engine::Color) override { UpdateSize(); }
    void DrawTexture(const engine::Texture&, engine::IntRect, engine::FRect, engine::Color, engine::BlendMode,
                     bool) override {}
    void FillRect(engine::FRect, engine::Color, engine::BlendMode) override {}
    void DrawTriangles(const engine::Texture*, const std::vector<engine::Vertex>&,
                       engine::BlendMode) override {}
    void SetClip(const engine::FRect*) override {}
    bool ReadPixels(engine::Texture&) override { return false; }
    bool SavePng(const std::string&) override { return false; }
    void EndFrame() override {}

private:
    int width_ = 640, height_ = 360;
};

TEST(RendererResize, TheScreenSizeIsThePictureOfTheFrameJustBegun) {
    ResizingBackend backend;
    {
        engine::World world;
        engine::Renderer renderer(backend, world);
        world.Step(1.0f / 60.0f);
        EXPECT_EQ(engine::Screen::Width(), 640);
        backend.windowWidth = 1920;
        backend.windowHeight = 1080;
        world.Step(1.0f / 60.0f);
        EXPECT_EQ(engine::Screen::Width(), 1920) << "the resize frame's own size";
        EXPECT_EQ(engine::Screen::Height(), 1080);
    }
    engine::Screen::SetSize(1280, 720);
}

} // namespace
