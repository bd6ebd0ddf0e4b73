// Pictures are blended only where they can be seen through: an opaque picture, or an opaque part of one
// (a panel's middle), is copied; a steady tint goes into the kept copy, so the draw stays a plain one,
// and looks the same as the tint applied while drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ScriptedPlayer.h"

using namespace engine;

namespace {

constexpr int W = 320;
constexpr int H = 180;

// Opaque, not plain (a plain picture is filled, not copied): a ramp, with see-through corner pixels
// when `corners`.
Texture Panel(int w, int h, bool corners, std::uint8_t alpha = 255) {
    Texture t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool corner = corners && (x < 4 || x >= w - 4) && (y < 4 || y >= h - 4);
            t.SetPixel(x, y,
                       {static_cast<std::uint8_t>(40 + x * 200 / w), 120, static_cast<std::uint8_t>(200 - y),
                        static_cast<std::uint8_t>(corner ? 0 : alpha)});
        }
    t.MarkChanged();
    return t;
}

TEST(OpaqueWhereOpaque, OnlyWhatCanBeSeenThroughIsBlended) {
    const Texture opaque = Panel(64, 32, false);
    const Texture rounded = Panel(64, 32, true);
    const Texture glass = Panel(64, 32, false, 128);
    struct Case {
        const char* what;
        const Texture* picture;
        IntRect source;
        FRect dest;
        Color tint;
        bool copied;
        bool flip = false;
    };
    const Case cases[] = {
        {"opaque, 1:1", &opaque, {0, 0, 64, 32}, {10, 10, 64, 32}, Color::White(), true},
        {"opaque, stretched", &opaque, {0, 0, 64, 32}, {10, 10, 200, 90}, Color::White(), true},
        {"opaque, mirrored", &opaque, {0, 0, 64, 32}, {10, 10, 64, 32}, Color::White(), true, true},
        {"opaque, in a colour", &opaque, {0, 0, 64, 32}, {10, 10, 64, 32}, {0.5f, 0.8f, 1, 1}, true},
        {"opaque, faded", &opaque, {0, 0, 64, 32}, {10, 10, 64, 32}, {1, 1, 1, 0.5f}, false},
        {"rounded corners, whole", &rounded, {0, 0, 64, 32}, {10, 10, 64, 32}, Color::White(), false},
        {"rounded corners, the middle", &rounded, {4, 4, 56, 24}, {10, 10, 56, 24}, Color::White(), true},
        {"rounded corners, the middle stretched",
         &rounded,
         {4, 4, 56, 24},
         {10, 10, 250, 120},
         Color::White(),
         true},
        {"rounded corners, a corner", &rounded, {0, 0, 8, 8}, {10, 10, 8, 8}, Color::White(), false},
        {"see-through", &glass, {0, 0, 64, 32}, {10, 10, 64, 32}, Color::White(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto backend = SdlRenderBackend::CreateOffscreen(W, H);
        ASSERT_NE(backend, nullptr);
        // The first frame applies a tint while drawing; from the second it is in the kept copy.
        for (int frame = 0; frame < 2; ++frame) {
            backend->BeginFrame(Color::Black());
            backend->DrawTexture(*c.picture, c.source, c.dest, c.tint, BlendMode::Alpha, c.flip);
            EXPECT_EQ(backend->CopiedThisFrame(), c.copied ? 1 : 0) << "frame " << frame;
            EXPECT_EQ(backend->BlendedThisFrame(), c.copied ? 0 : 1) << "frame " << frame;
            backend->EndFrame();
        }
    }
}

// A sliced panel with see-through corners: its middle and its sides are copied, its corners blended.
TEST(OpaqueWhereOpaque, ASlicedPanelBlendsOnlyItsCorners) {
    auto backend = SdlRenderBackend::CreateOffscreen(W, H);
    ASSERT_NE(backend, nullptr);
    World world;
    testsupport::ScriptedPlayer player{world, *backend};
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* o = world.CreateObject("Card", canvas);
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {1200, 700});
    auto* image = o->AddComponent<Image>();
    image->sprite = Sprite::Create(std::make_shared<Texture>(Panel(64, 64, true)));
    image->sprite->borderLeft = image->sprite->borderRight = 8;
    image->sprite->borderTop = image->sprite->borderBottom = 8;
    image->sliced = true;
    player.Step(2);
    EXPECT_EQ(backend->BlendedThisFrame(), 4);
    EXPECT_EQ(backend->CopiedThisFrame(), 5);
}

// The clear is left out only when the frame's first picture hides all of it: nothing of the last frame
// may show through anywhere else.
TEST(OpaqueWhereOpaque, AFrameIsClearedUnlessItsFirstPictureHidesAllOfIt) {
    const Texture opaque = Panel(64, 32, false);
    const Texture glass = Panel(64, 32, false, 128);
    const Color clear{0.2f, 0.4f, 0.6f, 1};
    const Rgba8 clearPixel = Rgba8::From(clear);
    struct Case {
        const char* what;
        std::function<void(RenderBackend&)> draw;
        bool cleared; // the corner (0, 0) shows the clear colour
    };
    const Case cases[] = {
        {"nothing drawn", [](RenderBackend&) {}, true},
        {"a small picture",
         [&](RenderBackend& b) {
             b.DrawTexture(opaque, {0, 0, 64, 32}, {100, 100, 64, 32}, Color::White(), BlendMode::Alpha);
         },
         true},
        {"a small fill of its own colour",
         [](RenderBackend& b) {
             b.FillRect({100, 100, 20, 20}, {1, 0, 0, 1});
         },
         true},
        {"a see-through picture over everything",
         [&](RenderBackend& b) {
             b.DrawTexture(glass, {0, 0, 64, 32}, {0, 0, W, H}, Color::White(), BlendMode::Alpha);
         },
         false},
        {"a clip, then a picture over everything",
         [&](RenderBackend& b) {
             const FRect clip{100, 100, 50, 50};
             b.SetClip(&clip);
             b.DrawTexture(opaque, {0, 0, 64, 32}, {0, 0, W, H}, Color::White(), BlendMode::Alpha);
             b.SetClip(nullptr);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto backend = SdlRenderBackend::CreateOffscreen(W, H);
        ASSERT_NE(backend, nullptr);
        backend->BeginFrame(Color::Black());
        backend->FillRect({0, 0, W, H}, {0, 1, 0, 1}, BlendMode::Alpha);
        backend->EndFrame();
        backend->BeginFrame(clear);
        c.draw(*backend);
        Texture frame(W, H);
        ASSERT_TRUE(backend->ReadPixels(frame));
        backend->EndFrame();
        EXPECT_NE(frame.Pixel(0, 0).g, 255) << "the last frame shows through";
        if (c.cleared) {
            EXPECT_EQ(frame.Pixel(0, 0), clearPixel);
        }
        if (std::string(c.what) == "a small fill of its own colour") {
            EXPECT_EQ(frame.Pixel(105, H - 110), (Rgba8{255, 0, 0, 255})) << "in its colour, not the clear's";
        }
    }
    // A picture that hides the whole frame is all there is.
    auto backend = SdlRenderBackend::CreateOffscreen(W, H);
    backend->BeginFrame(clear);
    backend->DrawTexture(opaque, {0, 0, 64, 32}, {0, 0, W, H}, Color::White(), BlendMode::Alpha, false);
    Texture frame(W, H);
    ASSERT_TRUE(backend->ReadPixels(frame));
    EXPECT_EQ(frame.Pixel(W / 2, H / 2).b, opaque.Pixel(32, 16).b);
}

// The tint kept in the copy gives the pixels the tint applied while drawing gave.
TEST(OpaqueWhereOpaque, ATintInTheCopyLooksLikeTheTintAppliedWhileDrawing) {
    const Texture glass = Panel(64, 32, true, 200);
    auto backend = SdlRenderBackend::CreateOffscreen(W, H);
    ASSERT_NE(backend, nullptr);
    const Color tint{0.5f, 0.8f, 0.3f, 0.7f};
    Texture frames[2] = {Texture(W, H), Texture(W, H)};
    for (int frame = 0; frame < 2; ++frame) {
        backend->BeginFrame({0.2f, 0.4f, 0.6f, 1});
        backend->DrawTexture(glass, {0, 0, 64, 32}, {10, 10, 150, 70}, tint, BlendMode::Alpha, false);
        backend->ReadPixels(frames[frame]);
        backend->EndFrame();
    }
    int worst = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Rgba8 a = frames[0].Pixel(x, y), b = frames[1].Pixel(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 2);
}

} // namespace
