// The room's lit layer: painted again when a picture or a light changes, never because the camera or a
// moving picture moved, and drawing what lighting the whole screen each frame drew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/LitLayer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"

using namespace engine;

namespace {

constexpr int W = 320;
constexpr int H = 180; // 18 pixels a unit

// Neither plain nor opaque everywhere: colour ramps, and a see-through rim when `rim` is set.
std::shared_ptr<Texture> Ramps(int w, int h, bool rim) {
    auto t = std::make_shared<Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = rim && (x < 3 || y < 3 || x >= w - 3 || y >= h - 3);
            t->SetPixel(x, y,
                        {static_cast<std::uint8_t>(60 + x * 190 / w),
                         static_cast<std::uint8_t>(200 - y * 150 / h),
                         static_cast<std::uint8_t>((x + y) * 255 / (w + h)),
                         static_cast<std::uint8_t>(edge ? 90 : 255)});
        }
    t->MarkChanged();
    return t;
}

struct Room {
    std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::CreateOffscreen(W, H);
    World world;
    Renderer renderer{*backend, world};
    Camera* camera = nullptr;
    SpriteRenderer* wall = nullptr;
    SpriteRenderer* poster = nullptr;
    SpriteRenderer* item = nullptr;
    SpriteRenderer* walker = nullptr;
    Light2D* ambient = nullptr;
    Light2D* bulb = nullptr;

    Room() {
        Screen::SetSize(W, H);
        SceneObject* c = world.CreateObject("Cam");
        c->SetTag(Camera::MainTag);
        c->SetPosition({0, 0, -10});
        camera = c->AddComponent<Camera>();
        // 80 units wide: three tiles of the layer at 18 pixels a unit.
        wall = Add("Wall", Ramps(800, 100, false), {0, 0}, 0, 10.0f);
        poster = Add("Poster", Ramps(60, 40, true), {1.0f, 1.5f}, 5);
        item = Add("Item", Ramps(40, 40, true), {-2.0f, -2.0f}, 6);
        item->Owner().SetActive(false);
        walker = Add("Walker", Ramps(30, 120, true), {2.0f, -0.5f}, 10);
        walker->moves = true;
        ambient = world.CreateObject("Ambient")->AddComponent<Light2D>();
        ambient->kind = LightKind::Global;
        ambient->intensity = 0.4f;
        SceneObject* b = world.CreateObject("Bulb");
        b->SetPosition({1.0f, 3.0f, 0});
        bulb = b->AddComponent<Light2D>();
        bulb->color = {1.0f, 0.85f, 0.6f, 1};
        bulb->radius = 5.0f;
    }
    SpriteRenderer* Add(const char* name, std::shared_ptr<Texture> t, Vec2 at, int order,
                        float ppu = 100.0f) {
        SceneObject* o = world.CreateObject(name);
        o->SetPosition({at.x, at.y, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(std::move(t), {}, {0.5f, 0.5f}, ppu);
        r->sortingOrder = order;
        return r;
    }
    void Step() {
        world.Step(1.0f / 60.0f);
        backend->EndFrame();
    }
    long Paints() const { return renderer.Layer() ? renderer.Layer()->PaintCount() : -1; }
    Texture Frame() {
        Texture f(W, H);
        renderer.Draw();
        backend->ReadPixels(f);
        return f;
    }
};

TEST(LitLayer, PaintsAgainWhenAPictureOrALightChangesAndNotWhenTheViewMoves) {
    struct Case {
        const char* what;
        std::function<void(Room&)> change;
        bool paints;
    };
    const Case cases[] = {
        {"the camera pans",
         [](Room& r) {
             r.camera->Owner().SetPosition({7.3f, 0.2f, -10});
         },
         false},
        {"the walker walks and changes its picture",
         [](Room& r) {
             r.walker->Owner().SetPosition({-1.0f, -0.5f, 0});
             r.walker->sprite = Sprite::Create(Ramps(30, 120, false));
         },
         false},
        {"the bulb is switched off", [](Room& r) { r.bulb->SetEnabled(false); }, true},
        {"the bulb eases toward another colour", [](Room& r) { r.bulb->color.g -= 0.05f; }, true},
        {"the bulb's level moves by less than a pixel shows", [](Room& r) { r.bulb->intensity -= 1e-5f; },
         false},
        {"the ambient light dims", [](Room& r) { r.ambient->intensity = 0.2f; }, true},
        {"a window's picture is swapped",
         [](Room& r) { r.poster->sprite = Sprite::Create(Ramps(60, 40, false)); }, true},
        {"the poster's picture is painted over",
         [](Room& r) {
             r.poster->sprite->texture->Fill({0.2f, 0.3f, 0.4f, 1});
         },
         true},
        {"a bought item appears", [](Room& r) { r.item->Owner().SetActive(true); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Room r;
        r.Step();
        r.Step();
        const long before = r.Paints();
        ASSERT_GT(before, 0);
        EXPECT_EQ(r.Paints(), before) << "a frame with no change paints nothing";
        c.change(r);
        r.Step();
        r.Step();
        if (c.paints)
            EXPECT_GT(r.Paints(), before);
        else
            EXPECT_EQ(r.Paints(), before);
    }
}

// A small light far down the room paints the tile it lights, not the whole room.
TEST(LitLayer, ALightPaintsOnlyTheTilesItReaches) {
    Room r;
    SceneObject* lamp = r.world.CreateObject("Lamp");
    lamp->SetPosition({-34.0f, 0, 0});
    auto* light = lamp->AddComponent<Light2D>();
    light->radius = 2.0f;
    r.Step();
    ASSERT_NE(r.renderer.Layer(), nullptr);
    ASSERT_GE(r.renderer.Layer()->TileCount(), 3u);
    const long before = r.Paints();
    light->SetEnabled(false);
    r.Step();
    EXPECT_GT(r.Paints(), before);
    EXPECT_LT(r.Paints() - before, static_cast<long>(r.renderer.Layer()->TileCount()));
}

// The lit layer and the moving picture's bands against the whole screen multiplied by the light map,
// with the camera on whole pixels and between them.
TEST(LitLayer, DrawsWhatMultiplyingTheScreenByTheLightDrew) {
    for (float cameraX : {0.0f, 1.0f / 18.0f * 7.0f, 3.37f}) {
        SCOPED_TRACE(cameraX);
        Room r;
        r.item->Owner().SetActive(true);
        r.camera->Owner().SetPosition({cameraX, 0, -10});
        r.Step();
        const Texture baked = r.Frame();
        r.renderer.bakeLights = false;
        const Texture multiplied = r.Frame();
        EXPECT_EQ(r.renderer.Layer(), nullptr) << "the layer is let go once not baking";
        double sum = 0;
        int worst = 0;
        long far = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Rgba8 a = baked.Pixel(x, y), b = multiplied.Pixel(x, y);
                const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                sum += d;
                worst = std::max(worst, d);
                if (d > 8) ++far;
            }
        const double mean = sum / (W * H);
        EXPECT_LT(mean, 1.0);
        // Only a picture's edge may land a pixel over, when the camera rests between pixels.
        EXPECT_LT(static_cast<double>(far) / (W * H), 0.01) << "worst " << worst;
        // On whole pixels the worst is inside the walker: at this small scale a band of its light spans
        // most of a unit under a close bulb.
        if (cameraX == 0.0f) {
            EXPECT_LE(worst, 24);
        }
    }
}

} // namespace
