// Pictures are blended only where they can be seen through: an opaque picture, or an opaque part of one
// (a panel's middle), is copied; a steady tint goes into the kept copy, so the draw stays a plain one,
// and looks the same as the tint applied while drawing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tools/ScriptedPlayer.h"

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
    tools::ScriptedPlayer player{world, *backend};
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
