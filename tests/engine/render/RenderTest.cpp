#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/ScriptedPlayer.h"

using namespace engine;

namespace {

// The size is in pixels and `ppu` turns it into world units: 200 x 100 at 100 a unit is 2 x 1
// units around a centred pivot.
SpritePtr Solid(int w, int h, Color c, float ppu = 100.0f) {
    return Sprite::Create(std::make_shared<Texture>(w, h, c), {}, {0.5f, 0.5f}, ppu);
}

TEST(Cameras, ScreenAndWorldPointsRoundTrip) {
    World world;
    // There is no renderer here to set the screen size, so it is set by hand before the camera
    // computes with it.
    Screen::SetSize(1280, 720);
    SceneObject* o = world.CreateObject("Cam");
    o->SetTag(Camera::MainTag);
    o->SetPosition({3, -1, -10});
    auto* cam = o->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), cam);
    EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 72.0f); // 720 pixels over 10 units
    const Vec3 centre = cam->ScreenToWorld({640, 360, 0});
    EXPECT_FLOAT_EQ(centre.x, 3);
    EXPECT_FLOAT_EQ(centre.y, -1);
    // The aspect is 1280 / 720 = 1.778, so the right edge lies 5 x 1.778 = 8.89 units from the
    // camera.
    const Vec3 corner = cam->ScreenToWorld({1280, 720, 0});
    EXPECT_NEAR(corner.x - 3, 5.0f * cam->Aspect(), 1e-4f) << "half width = size x aspect";
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{17.5f, 411, 0}, Vec3{1280, 3, 0}}) {
        const Vec3 back = cam->WorldToScreen(cam->ScreenToWorld(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

TEST(SpriteRenderers, WorldBoundsFollowPivotScaleAndMirroring) {
    World world;
    SceneObject* o = world.CreateObject("Bg");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = Solid(200, 100, Color::White());
    // With the pivot in the lower left corner, the 2 x 1 unit sprite grows right and up from x =
    // 1, y = 2. The scale of -2 turns that into four units to the left, so x runs from 1 down to
    // -3 and the two ends must be swapped to keep min below max. In y it runs from 2 to 3.
    r->sprite->pivot = {0.0f, 0.0f};
    o->SetPosition({1, 2, 0});
    o->SetLocalScale({-2, 1, 1});
    const Bounds b = r->WorldBounds();
    EXPECT_FLOAT_EQ(b.min.x, -3);
    EXPECT_FLOAT_EQ(b.max.x, 1);
    EXPECT_FLOAT_EQ(b.min.y, 2);
    EXPECT_FLOAT_EQ(b.max.y, 3);
    EXPECT_TRUE(r->Mirrored());
    EXPECT_TRUE(b.Contains({1, 3})) << "edges count as inside";
}

struct Scene {
    World world;
    testsupport::ScriptedPlayer player{world, 320, 180};
    Camera* camera = nullptr;
    Scene() {
        SceneObject* c = world.CreateObject("Cam");
        c->SetTag(Camera::MainTag);
        camera = c->AddComponent<Camera>();
        camera->backgroundColor = Color::Black();
    }
    Rgba8 At(int x, int y) { return player.PixelAt(x, y); }
};

TEST(Drawing, SpritesSortAndInterfaceDrawsOverTheWorld) {
    Scene s;
    ASSERT_TRUE(s.player.CanDraw());
    auto* red = s.world.CreateObject("Red")->AddComponent<SpriteRenderer>();
    red->sprite = Solid(200, 200, {1, 0, 0, 1});
    // Red is created first, so without its order the larger blue sprite could end up over it.
    red->sortingOrder = 1;
    auto* blue = s.world.CreateObject("Blue")->AddComponent<SpriteRenderer>();
    blue->sprite = Solid(400, 400, {0, 0, 1, 1});
    // In pixels red spans 142 to 178, blue 124 to 196 and green 205 to 223. The samples at 160,
    // 190 and 214 therefore each lie well inside the sprite they expect.
    s.world.CreateObject("Right")->SetPosition({3, 0, 0});
    auto* green = s.world.FindByName("Right")->AddComponent<SpriteRenderer>();
    green->sprite = Solid(100, 100, {0, 1, 0, 1});

    SceneObject* canvas = s.world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* strip = s.world.CreateObject("Strip", canvas);
    // Hung from the top left corner, 1920 x 120 units are 320 x 20 pixels, rows 160 to 179 counted
    // from the bottom. Row 175 is inside it.
    strip->AddComponent<RectTransform>()->Place({0, 1}, {0, 0}, {1920, 120}); // top 20 screen pixels
    strip->AddComponent<Image>()->color = {1, 1, 1, 1};
    s.player.Step();

    EXPECT_EQ(s.At(160, 90), (Rgba8{255, 0, 0, 255})) << "higher sorting order on top";
    EXPECT_EQ(s.At(160 + 30, 90), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(s.At(160 + 54, 90), (Rgba8{0, 255, 0, 255})) << "3 units right at 18 px a unit";
    EXPECT_EQ(s.At(5, 5), (Rgba8{0, 0, 0, 255})) << "the camera's background";
    EXPECT_EQ(s.At(5, 175), (Rgba8{255, 255, 255, 255})) << "the interface over everything";
}

TEST(Drawing, LightsDarkenTheRoomAndLightItUp) {
    Scene s;
    ASSERT_TRUE(s.player.CanDraw());
    auto* wall = s.world.CreateObject("Wall")->AddComponent<SpriteRenderer>();
    wall->sprite = Solid(2000, 1000, Color::White());
    // A world without a single light is drawn at full brightness and not black; darkness begins
    // with the first light added.
    s.player.Step();
    EXPECT_EQ(s.At(160, 90).r, 255) << "no lights: unlit";

    auto* ambient = s.world.CreateObject("Ambient")->AddComponent<Light2D>();
    ambient->kind = LightKind::Global;
    // The wall is white, so ambient light of 0.2 gives 0.2 x 255 = 51 wherever no bulb reaches.
    ambient->intensity = 0.2f;
    SceneObject* bulbObj = s.world.CreateObject("Bulb");
    bulbObj->SetPosition({-4, 0, 0});
    auto* bulb = bulbObj->AddComponent<Light2D>();
    bulb->radius = 2;
    s.player.Step();
    // Pixel 300 is about 7.8 units right of the centre and so nearly 12 units from the bulb, whose
    // radius is 2. Pixel 88 is the bulb's own centre, where its light and the ambient light
    // together end at full white.
    const int dark = s.At(300, 90).r;
    const int lit = s.At(160 - 72, 90).r;
    EXPECT_NEAR(dark, 51, 3);
    EXPECT_EQ(lit, 255);

    bulb->SetEnabled(false);
    s.player.Step();
    EXPECT_NEAR(s.At(160 - 72, 90).r, 51, 3) << "a switched-off bulb leaves only the ambient light";
}

TEST(Drawing, FillAmountCoversItsShare) {
    Scene s;
    ASSERT_TRUE(s.player.CanDraw());
    SceneObject* canvas = s.world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* barObj = s.world.CreateObject("Bar", canvas);
    barObj->AddComponent<RectTransform>()->Stretch();
    auto* bar = barObj->AddComponent<Image>();
    bar->fillMethod = FillMethod::Horizontal;
    // A quarter of 320 pixels is 80, so pixel 70 is filled and pixel 90 is not.
    bar->fillAmount = 0.25f;
    s.player.Step();
    EXPECT_EQ(s.At(70, 90).r, 255);
    EXPECT_EQ(s.At(90, 90).r, 0);

    bar->fillMethod = FillMethod::Radial;
    bar->fillAmount = 0.25f; // clockwise from the top: the top-right quarter
    // The turn starts at the top of the circle around (160, 90). The samples lie in the top right,
    // top left and bottom right quarters, so a wrong start or a wrong direction fails one of them.
    s.player.Step();
    EXPECT_EQ(s.At(200, 150).r, 255);
    EXPECT_EQ(s.At(120, 150).r, 0);
    EXPECT_EQ(s.At(200, 30).r, 0);
}

// A rounded bar's fill stays a rounded bar of its own length, however little of it is filled.
TEST(Drawing, ASlicedFillKeepsItsRoundedEndsAtAnyAmount) {
    Scene s;
    ASSERT_TRUE(s.player.CanDraw());
    // A 48 x 26 pill; its ends stay 12 pixels wide when it stretches.
    auto pill = std::make_shared<Texture>(48, 26);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 48; ++x) {
            // A pixel belongs to the pill when its centre is within 13 of the line from x = 13 to
            // x = 35 at y = 13; 169 is 13 squared. Pixel (0, 0) is 12.5 away both ways, 312.5 in
            // all, and stays clear. Pixel (0, 12) gives 156.5 and is filled.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float dx = px - std::clamp(px, 13.0f, 35.0f), dy = py - 13.0f;
            if (dx * dx + dy * dy <= 169.0f) pill->SetPixel(x, y, Rgba8::From(Color::White()));
        }
    SpritePtr sprite = Sprite::Create(pill);
    sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = 12;
    SceneObject* canvasObj = s.world.CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>()->referenceResolution = {320, 180}; // one unit a pixel
    SceneObject* barObj = s.world.CreateObject("Bar", canvasObj);
    barObj->AddComponent<RectTransform>()->Stretch(0, 0, 0, 140); // 320 x 40 at the bottom
    auto* bar = barObj->AddComponent<Image>();
    bar->sprite = sprite;
    bar->sliced = true;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.1f; // 32 pixels
    // The fill is 32 pixels long and 40 high. Near its upper right corner pixel (31, 35) is 12.5
    // and 8.5 from the centre of the rounding at (19, 27), so the squares sum to 228.5, more than
    // 169, and it stays dark. A fill cut off square would light it.
    s.player.Step();
    const int mid = 20; // pixels count from the bottom
    EXPECT_EQ(s.At(16, mid).r, 255) << "the middle of the filled part";
    EXPECT_EQ(s.At(31, mid).r, 255) << "its far end reaches the filled length";
    EXPECT_EQ(s.At(31, 35).r, 0) << "and is rounded, not cut square";
    EXPECT_EQ(s.At(40, mid).r, 0) << "nothing past the filled part";
    // 0.02 x 320 is 6.4 pixels, while the two ends want 12 each. Pixel 3 is near the middle of
    // what is left and pixel 12 is past it.
    bar->fillAmount = 0.02f; // thinner than its two ends: they shrink to fit
    s.player.Step();
    EXPECT_GT(s.At(3, mid).r, 0);
    EXPECT_EQ(s.At(12, mid).r, 0);
}

// A covering picture keeps its shape on a rectangle of another shape: it fills it and crops the
// overflow evenly, where a plain one is squeezed to fit.
TEST(Drawing, ACoveringPictureCropsInsteadOfStretching) {
    struct Case {
        const char* what;
        int texW, texH;                 // stripes across the longer side: red, green, green, blue
        float left, bottom, right, top; // the element's offsets on a 320 x 180 canvas
        bool acrossX;
    };
    const Case cases[] = {
        {"a wide picture on a square", 8, 2, 70, 0, 70, 0, true},
        {"a tall picture on a wide strip", 2, 8, 0, 45, 0, 45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene s;
        ASSERT_TRUE(s.player.CanDraw());
        auto tex = std::make_shared<Texture>(c.texW, c.texH);
        const int n = c.acrossX ? c.texW : c.texH;
        for (int y = 0; y < c.texH; ++y)
            for (int x = 0; x < c.texW; ++x) {
                const int i = c.acrossX ? x : y;
                const Color col =
                    i < n / 4 ? Color{1, 0, 0, 1} : (i >= n - n / 4 ? Color{0, 0, 1, 1} : Color{0, 1, 0, 1});
                tex->SetPixel(x, y, Rgba8::From(col));
            }
        SceneObject* canvasObj = s.world.CreateObject("Canvas");
        canvasObj->AddComponent<Canvas>()->referenceResolution = {320, 180};
        SceneObject* picObj = s.world.CreateObject("Picture", canvasObj);
        picObj->AddComponent<RectTransform>()->Stretch(c.left, c.bottom, c.right, c.top);
        auto* pic = picObj->AddComponent<Image>();
        pic->sprite = Sprite::Create(tex);
        // Just inside both ends of the element along the picture's long side.
        const int x0 = c.acrossX ? static_cast<int>(c.left) + 2 : 160;
        const int x1 = c.acrossX ? 320 - static_cast<int>(c.right) - 3 : 160;
        const int y0 = c.acrossX ? 90 : static_cast<int>(c.bottom) + 2;
        const int y1 = c.acrossX ? 90 : 180 - static_cast<int>(c.top) - 3;
        s.player.Step();
        EXPECT_EQ(s.At(x0, y0).g + s.At(x1, y1).g, 0) << "stretched, the outer stripes reach the ends";
        pic->cover = true;
        s.player.Step();
        EXPECT_EQ(s.At(x0, y0).g, 255) << "covering, the outer stripes are cropped away";
        EXPECT_EQ(s.At(x1, y1).g, 255);
        const int outX = c.acrossX ? static_cast<int>(c.left) - 3 : 160;
        const int outY = c.acrossX ? 90 : static_cast<int>(c.bottom) - 3;
        EXPECT_EQ(s.At(outX, outY).g, 0) << "and nothing is drawn outside the element";
    }
}

} // namespace
