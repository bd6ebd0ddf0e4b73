// The frame's short cuts must never change the picture: covered things are skipped only when really
// covered, kept copies follow their pictures, plain pictures fill like the colour they are, and a run
// that draws only on request still gives the right picture when asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "tests/support/ScriptedPlayer.h"

using namespace engine;

namespace {

// At 320 x 180 a canvas laid out in 1920 x 1080 units has six units to a pixel, so a panel of 300
// x 200 units covers about 50 x 33 pixels.
constexpr int W = 320;
constexpr int H = 180;

// Passes every call on and notes the names of what was drawn (by the picture's size, which the tests
// choose to tell them apart) and how many frames began.
class CountingBackend : public RenderBackend {
public:
    explicit CountingBackend(RenderBackend& inner) : inner_(inner) {}
    int Width() const override { return inner_.Width(); }
    int Height() const override { return inner_.Height(); }
    void UpdateSize() override { inner_.UpdateSize(); }
    void BeginFrame(Color clear) override {
        ++frames;
        pictures.clear();
        fills = 0;
        inner_.BeginFrame(clear);
    }
    void DrawTexture(const Texture& t, IntRect src, FRect dest, Color tint, BlendMode blend,
                     bool flip) override {
        pictures.push_back(t.Width());
        inner_.DrawTexture(t, src, dest, tint, blend, flip);
    }
    void FillRect(FRect dest, Color color, BlendMode blend) override {
        ++fills;
        inner_.FillRect(dest, color, blend);
    }
    void DrawTriangles(const Texture* t, const std::vector<Vertex>& v, BlendMode blend) override {
        inner_.DrawTriangles(t, v, blend);
    }
    void SetClip(const FRect* clip) override { inner_.SetClip(clip); }
    bool ReadPixels(Texture& out) override { return inner_.ReadPixels(out); }
    bool SavePng(const std::string& path) override { return inner_.SavePng(path); }
    void EndFrame() override { inner_.EndFrame(); }
    bool Drew(int width) const {
        return std::find(pictures.begin(), pictures.end(), width) != pictures.end();
    }

    int frames = 0;
    int fills = 0;
    std::vector<int> pictures;

private:
    // Held by reference and not owned: the inner backend must outlive this one.
    RenderBackend& inner_;
};

// A picture that is neither plain nor opaque: a left-to-right ramp with a see-through column.
std::shared_ptr<Texture> Ramp(int w, int h) {
    auto t = std::make_shared<Texture>(w, h);
    // With w = 8 the red steps are 0, 36, 72 and so on up to 255 in the last column. The max()
    // keeps a picture one pixel wide from dividing by zero.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel(x, y,
                        {static_cast<std::uint8_t>(x * 255 / std::max(w - 1, 1)), 40, 200,
                         static_cast<std::uint8_t>(x == 0 ? 0 : 255)});
    t->MarkChanged();
    return t;
}

struct Stage {
    std::unique_ptr<SdlRenderBackend> real = SdlRenderBackend::CreateOffscreen(W, H);
    CountingBackend backend{*real};
    World world;
    testsupport::ScriptedPlayer player{world, backend};
    SceneObject* canvas = nullptr;

    Stage() {
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // An image whose picture is `width` pixels wide, so the counting backend can name it.
    Image* Panel(const std::string& name, SceneObject* parent, Vec2 at, Vec2 size, int width, Color c,
                 bool opaquePicture = true) {
        // A null parent means the stage's own canvas. Siblings draw in the order they are created,
        // so a panel made later lies over an earlier one.
        SceneObject* o = world.CreateObject(name, parent ? parent : canvas);
        // The anchor is the middle of the parent, so `at` is an offset from the centre in canvas
        // units, with y going up.
        o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, at, size);
        auto* img = o->AddComponent<Image>();
        auto tex = opaquePicture ? std::make_shared<Texture>(width, 4, Color::White()) : Ramp(width, 4);
        // Without this one off-white pixel the picture would be plain and go out as a fill, and
        // Drew(width) would say false even when the panel was drawn.
        if (opaquePicture) tex->SetPixel(0, 0, {250, 250, 250, 255}); // opaque, not plain: drawn as a picture
        tex->MarkChanged();
        img->sprite = Sprite::Create(tex, {}, {0.5f, 0.5f}, 100.0f);
        img->color = c;
        return img;
    }
    // Reads the whole frame back for each pixel asked for, so it shows the last finished frame.
    // Rows are flipped: y = 0 reads row 179 of the frame and y = 179 reads row 0.
    Rgba8 At(int x, int y) {
        Texture frame(W, H);
        real->ReadPixels(frame);
        return frame.Pixel(x, H - 1 - y);
    }
};

// The first row is a cover that hides; each later row changes one thing about it, the colour's
// alpha, the picture or the size, so a failing row names the property that was misjudged.
TEST(DrawOnlyWhatIsSeen, WhatAnOpaquePanelHidesIsSkippedAndNothingElse) {
    struct Case {
        const char* what;
        Color coverColour;
        bool coverOpaquePicture;
        Vec2 coverSize;
        bool underDrawn;
    };
    for (const Case& c :
         {Case{"an opaque cover hides it", {1, 1, 1, 1}, true, {2000, 2000}, false},
          Case{"a see-through colour does not", {1, 1, 1, 0.5f}, true, {2000, 2000}, true},
          Case{"a see-through picture does not", {1, 1, 1, 1}, false, {2000, 2000}, true},
          Case{"a cover that misses a corner does not", {1, 1, 1, 1}, true, {1000, 200}, true}}) {
        SCOPED_TRACE(c.what);
        // A fresh stage for each row, so no panel or kept picture from the row before takes part.
        Stage s;
        s.Panel("Under", nullptr, {0, 0}, {300, 200}, 7, {0, 0, 1, 1});
        s.Panel("Cover", nullptr, {0, 0}, c.coverSize, 9, c.coverColour, c.coverOpaquePicture);
        s.player.Step();
        EXPECT_EQ(s.backend.Drew(7), c.underDrawn);
        // The cover must be drawn in every row; otherwise a frame that drew nothing at all would
        // look like a correct skip.
        EXPECT_TRUE(s.backend.Drew(9));
    }
}

// A panel with see-through rounded corners, sliced: only its middle hides what lies under it.
TEST(DrawOnlyWhatIsSeen, ASlicedPanelHidesWhatLiesUnderItsMiddleOnly) {
    // The panel spans -500 to 500 units each way. With borders of 40 its middle runs from -460 to
    // 460, which holds all of "Middle" (-150 to 150). "Corner" spans -490 to -470 across and 470
    // to 490 up, which lies wholly in a corner piece.
    Stage s;
    s.Panel("Middle", nullptr, {0, 0}, {300, 300}, 7, {0, 0, 1, 1});
    // Inside the panel's rectangle, but under its corner piece.
    s.Panel("Corner", nullptr, {-480, 480}, {20, 20}, 9, {0, 0, 1, 1});
    Image* rounded = s.Panel("Rounded", nullptr, {0, 0}, {1000, 1000}, 120, {1, 1, 1, 1});
    // The texture is replaced in place through the reference, so the sprite keeps pointing at the
    // same object while its size goes from 120 x 4 to 120 x 120.
    Texture& t = *rounded->sprite->texture;
    t = Texture(120, 120, Color::White());
    // Clears just the four outermost pixels. That is enough to make the picture as a whole
    // see-through, while the middle piece, pixels 40 to 79 each way, stays opaque and may still
    // hide things.
    for (int c : {0, 119})
        for (int d : {0, 119})
            t.SetPixel(c, d, {});
    t.MarkChanged();
    // The sprite was created when the picture was 4 pixels high, so its region is set again to
    // match the new size before the borders are cut from it.
    rounded->sprite->region = {0, 0, 120, 120};
    rounded->sprite->borderLeft = rounded->sprite->borderRight = 40;
    rounded->sprite->borderTop = rounded->sprite->borderBottom = 40;
    rounded->sliced = true;
    s.player.Step();
    EXPECT_FALSE(s.backend.Drew(7)) << "under the opaque middle";
    EXPECT_TRUE(s.backend.Drew(9)) << "under a see-through corner";
}

TEST(DrawOnlyWhatIsSeen, AScreenWideLayerHidesTheWorldAndTheLayersUnderIt) {
    Stage s;
    SceneObject* cam = s.world.CreateObject("Cam");
    cam->SetTag(Camera::MainTag);
    cam->AddComponent<Camera>();
    auto* room = s.world.CreateObject("Room")->AddComponent<SpriteRenderer>();
    room->sprite = Sprite::Create(Ramp(5, 5), {}, {0.5f, 0.5f}, 1.0f);
    // Drawn on its own each frame, not through the lit layer, so the backend sees it by its size.
    room->moves = true;
    s.world.CreateObject("Ambient")->AddComponent<Light2D>()->kind = LightKind::Global;
    s.Panel("Hud", nullptr, {0, 0}, {100, 100}, 7, {1, 0, 0, 1});
    SceneObject* top = s.world.CreateObject("Computer");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    Image* screen = s.Panel("Screen", top, {0, 0}, {4000, 4000}, 9, {0, 1, 0, 1});

    s.player.Step();
    EXPECT_FALSE(s.backend.Drew(5)) << "the room under the full-screen computer";
    EXPECT_FALSE(s.backend.Drew(7)) << "a lower canvas under it";
    EXPECT_EQ(s.At(10, 10), (Rgba8{0, 255, 0, 255}));

    screen->color = {0, 1, 0, 0.5f};
    s.player.Step();
    EXPECT_TRUE(s.backend.Drew(5)) << "seen through a half-clear screen";
    EXPECT_TRUE(s.backend.Drew(7));
}

TEST(DrawOnlyWhatIsSeen, ChildrenOutsideTheirMaskAreSkippedButOverflowingTextIsNot) {
    Stage s;
    // The window itself is half clear and has a see-through column, so it hides nothing. Whatever
    // is skipped here is skipped because of the mask.
    Image* window = s.Panel("Window", nullptr, {0, 0}, {400, 400}, 3, {1, 1, 1, 0.5f}, false);
    window->Owner().AddComponent<RectMask>();
    s.Panel("Inside", &window->Owner(), {0, 0}, {50, 50}, 7, {1, 0, 0, 1});
    // Spans 575 to 625 units above the centre, while the mask ends at 200, so no part of it can
    // show. "Inside" spans -25 to 25 and is wholly within.
    s.Panel("Outside", &window->Owner(), {0, 600}, {50, 50}, 9, {1, 0, 0, 1});
    s.player.Step();
    EXPECT_TRUE(s.backend.Drew(7));
    EXPECT_FALSE(s.backend.Drew(9));

    // A label whose box is covered but whose text reaches past the cover is still drawn.
    Stage t;
    // The box spans -10 to 10 and the cover -30 to 30, so judging by the box alone would drop the
    // label. Thirty letters at size 30 on one unwrapped line run well past the cover on both
    // sides.
    SceneObject* text = t.world.CreateObject("Text", t.canvas);
    text->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {20, 20});
    auto* label = text->AddComponent<Label>();
    label->text = "A line much wider than its box";
    label->wrap = false;
    label->fontSize = 30;
    t.Panel("Cover", nullptr, {0, 0}, {60, 60}, 9, {0, 0, 0, 1});
    t.player.Step();
    // The text's picture has a width the test does not choose, so pictures are counted here
    // instead of being looked up by name.
    const std::size_t pictures = t.backend.pictures.size();
    EXPECT_EQ(pictures, 2u) << "the cover and the text";
}

TEST(DrawOnlyWhatIsSeen, PlainPicturesFillAndKeptCopiesFollowTheirPicture) {
    Stage s;
    // A plain picture, tinted, is the fill of the product of the two colours.
    Image* plain = s.Panel("Plain", nullptr, {0, 0}, {4000, 4000}, 4, {0.5f, 1, 1, 1});
    // Filling replaces the off-white pixel as well, so the picture is plain now. Tint times fill
    // gives red 0.5 x 0.8 x 255 = 102, green 0.4 x 255 = 102 and blue 0.2 x 255 = 51.
    plain->sprite->texture->Fill({0.8f, 0.4f, 0.2f, 1});
    s.player.Step();
    EXPECT_NEAR(s.At(100, 100).r, 102, 1);
    EXPECT_NEAR(s.At(100, 100).g, 102, 1);
    EXPECT_NEAR(s.At(100, 100).b, 51, 1);
    // Switched off so that the half-clear picture further down is blended over the clear colour
    // and not over this panel.
    plain->SetEnabled(false);

    // A picture drawn larger than it is, then repainted: the next frame shows the new pixels.
    Image* big = s.Panel("Big", nullptr, {0, 0}, {1920, 1080}, 8, {1, 1, 1, 1}, false);
    // The panel fills the 320 pixels of the screen with 8 columns, 40 pixels each. Pixel 318 falls
    // in the last one, where the ramp's red is 255.
    s.player.Step();
    EXPECT_GT(s.At(W - 2, 90).r, 180) << "the ramp's bright end";
    EXPECT_EQ(s.real->ScaledCopyCount(), 1u);
    std::shared_ptr<Texture> tex = big->sprite->texture;
    // Column 1 gets blue 250 and the others 255, so the new picture is not plain and is still
    // drawn through a scaled copy. All its pixels are opaque now, unlike the ramp's, which the
    // half-clear tint below depends on.
    for (int x = 0; x < tex->Width(); ++x)
        for (int y = 0; y < tex->Height(); ++y)
            tex->SetPixel(x, y, {0, 0, static_cast<std::uint8_t>(x == 1 ? 250 : 255), 255});
    tex->MarkChanged();
    s.player.Step();
    EXPECT_EQ(s.At(W - 2, 90).r, 0) << "not the kept copy of the old picture";
    EXPECT_EQ(s.At(W - 2, 90).b, 255);

    // An opaque picture under a see-through tint is still blended over what is under it.
    big->color = {1, 1, 1, 0.5f};
    s.player.Step();
    // Half of 255 over half the clear colour's blue (31).
    EXPECT_NEAR(s.At(W - 2, 90).b, 143, 3) << "blended over what is under it";

    // A released picture frees its upload and its kept copy at the next frame.
    big->sprite = nullptr;
    // The sprite let go of its share on the line before; this pointer is the last one. While it
    // lives the picture is still in use and its copy would be kept.
    tex.reset();
    s.player.Step();
    s.player.Step();
    EXPECT_EQ(s.real->ScaledCopyCount(), 0u);
}

TEST(DrawOnlyWhatIsSeen, WithoutEveryFrameOnlyAskedForPicturesAreDrawn) {
    World world;
    auto real = SdlRenderBackend::CreateOffscreen(W, H);
    CountingBackend backend(*real);
    // Built directly on the world, without the scripted player, so that drawEveryFrame can be
    // switched off before the first step.
    Renderer renderer(backend, world);
    renderer.drawEveryFrame = false;
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* o = world.CreateObject("Box", canvas);
    o->AddComponent<RectTransform>()->Stretch();
    Image* img = o->AddComponent<Image>();
    img->color = {1, 0, 0, 1};
    // Five steps go by without a BeginFrame, yet the renderer still hears each of them, as the
    // screen width below shows.
    for (int i = 0; i < 5; ++i)
        world.Step(1.0f / 60);
    EXPECT_EQ(backend.frames, 0);
    EXPECT_EQ(Screen::Width(), W) << "the screen size is still kept current";

    // The first call draws the pending frame; the second finds a picture of that same frame and
    // does nothing.
    renderer.EnsurePicture();
    renderer.EnsurePicture();
    EXPECT_EQ(backend.frames, 1) << "one picture of one frame";
    img->color = {0, 0, 1, 1};
    // The step starts a new frame, which makes the picture drawn earlier out of date. The next
    // request therefore draws a second one, with the blue colour.
    world.Step(1.0f / 60);
    renderer.EnsurePicture();
    EXPECT_EQ(backend.frames, 2);
    Texture frame(W, H);
    ASSERT_TRUE(real->ReadPixels(frame));
    EXPECT_EQ(frame.Pixel(5, 5), (Rgba8{0, 0, 255, 255})) << "the frame as it is now";
}

TEST(DrawOnlyWhatIsSeen, TheKeptLightMapFollowsAMovingLight) {
    Stage s;
    SceneObject* cam = s.world.CreateObject("Cam");
    cam->SetTag(Camera::MainTag);
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    auto* wall = s.world.CreateObject("Wall")->AddComponent<SpriteRenderer>();
    // 2000 x 1000 pixels at 100 a unit make a wall of 20 x 10 units. The view is about 17.8 x 10,
    // so every pixel read below lies on the white wall and its value is the light alone.
    wall->sprite =
        Sprite::Create(std::make_shared<Texture>(2000, 1000, Color::White()), {}, {0.5f, 0.5f}, 100);
    SceneObject* bulb = s.world.CreateObject("Bulb");
    bulb->SetPosition({-2, 0, 0});
    // A radius of 1 reaches 18 pixels. The bulb at -2 sits at pixel 124 and the other spot at
    // pixel 196, 72 pixels away and far outside it. There is no global light, so that spot is
    // nearly black.
    bulb->AddComponent<Light2D>()->radius = 1;
    s.player.Step();
    const int left = W / 2 - 36, right = W / 2 + 36; // a world unit is 18 pixels at 180 high
    EXPECT_GT(s.At(left, 90).r, 200);
    EXPECT_LT(s.At(right, 90).r, 10);
    // Nothing changed since the last frame, so this one may reuse the map; the move after it must
    // make a new one.
    s.player.Step();
    EXPECT_GT(s.At(left, 90).r, 200) << "the same map, kept";
    bulb->SetPosition({2, 0, 0});
    s.player.Step();
    EXPECT_LT(s.At(left, 90).r, 10);
    EXPECT_GT(s.At(right, 90).r, 200);
}

TEST(WorldLookups, FollowComponentsAddedAndRemovedBetweenLookups) {
    // Each lookup is repeated after a change, so an answer remembered for a type has to be dropped
    // when components come, go or are switched off.
    World world;
    world.CreateObject("A")->AddComponent<Light2D>();
    EXPECT_EQ(world.FindAll<Light2D>().size(), 1u);
    SceneObject* b = world.CreateObject("B");
    b->AddComponent<Light2D>();
    EXPECT_EQ(world.FindAll<Light2D>().size(), 2u);
    // Asked once while there is none, so that an empty answer is also one that must not outlive
    // the next added component.
    EXPECT_EQ(world.FindAll<ScreenLayer>().size(), 0u);
    b->AddComponent<Canvas>();
    EXPECT_EQ(world.FindAll<ScreenLayer>().size(), 1u) << "found through an interface it implements";
    b->SetActive(false);
    // Inactive objects are left out by default; passing true brings them back, so the same world
    // gives 1 and 2.
    EXPECT_EQ(world.FindAll<Light2D>().size(), 1u);
    EXPECT_EQ(world.FindAll<Light2D>(true).size(), 2u);
    world.Destroy(b);
    // The destroyed object is looked for after a step, when its removal has been carried out. It
    // held both a light and the canvas, so both lookups below must lose it, even with inactive
    // objects included.
    world.Step(0.01f);
    EXPECT_EQ(world.FindAll<Light2D>(true).size(), 1u);
    EXPECT_EQ(world.FindFirst<ScreenLayer>(true), nullptr);
}

} // namespace
