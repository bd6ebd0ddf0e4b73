// A frame that would paint what the window already shows is neither drawn nor shown; anything that
// changes the picture, and anything that spoils what the window shows, has the next frame drawn at once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/support/ScriptedPlayer.h"

using namespace engine;

namespace {

// Behaves like a window: takes the window's size when asked, and once a frame is shown its picture can
// no longer be read.
class WindowLikeBackend : public RenderBackend {
public:
    int windowWidth = 320, windowHeight = 180;
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void UpdateSize() override {
        width_ = windowWidth;
        height_ = windowHeight;
    }
    void BeginFrame(Color) override {
        UpdateSize();
        ++frames;
        shown_ = false;
    }
    void DrawTexture(const Texture&, IntRect, FRect, Color, BlendMode, bool) override { ++draws; }
    void FillRect(FRect, Color, BlendMode) override { ++draws; }
    void DrawTriangles(const Texture*, const std::vector<Vertex>&, BlendMode) override { ++draws; }
    void SetClip(const FRect*) override {}
    bool ReadPixels(Texture&) override { return !shown_; }
    bool SavePng(const std::string&) override { return !shown_; }
    void EndFrame() override { shown_ = true; }
    bool HoldsPicture() const override { return !shown_; }

    int frames = 0;
    int draws = 0;

private:
    int width_ = 320, height_ = 180;
    bool shown_ = false;
};

struct Stage {
    WindowLikeBackend backend;
    World world;
    testsupport::ScriptedPlayer player{world, backend};
    Image* panel = nullptr;
    Label* label = nullptr;

    Stage() {
        SceneObject* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* p = world.CreateObject("Panel", canvas);
        p->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 200});
        panel = p->AddComponent<Image>();
        auto picture = std::make_shared<Texture>(8, 8, Color::White());
        picture->SetPixel(0, 0, {10, 20, 30, 255});
        picture->MarkChanged();
        panel->sprite = Sprite::Create(picture, {}, {0.5f, 0.5f}, 100.0f);
        SceneObject* t = world.CreateObject("Text", canvas);
        t->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 200}, {400, 60});
        label = t->AddComponent<Label>();
        label->text = "Views 10";
        label->fontSize = 30;
    }
    ~Stage() { Screen::SetSize(1280, 720); }
};

TEST(UnchangedFrame, IsNotDrawnUntilSomethingOnScreenChanges) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> change;
        bool drawn;
    };
    for (const Case& c : {
             Case{"nothing", [](Stage&) {}, false},
             Case{"a colour",
                  [](Stage& s) {
                      s.panel->color = {1, 0.5f, 0.5f, 1};
                  },
                  true},
             Case{"a place",
                  [](Stage& s) { s.panel->Owner().GetComponent<RectTransform>()->anchoredPosition.x += 1; },
                  true},
             Case{"a text", [](Stage& s) { s.label->text = "Views 11"; }, true},
             Case{"a picture's pixels under the same id",
                  [](Stage& s) {
                      Texture& t = *s.panel->sprite->texture;
                      t.SetPixel(1, 1, {200, 0, 0, 255});
                      t.MarkChanged();
                  },
                  true},
             Case{"the window exposed", [](Stage& s) { s.backend.LosePicture(); }, true},
             Case{"the window resized",
                  [](Stage& s) {
                      s.backend.windowWidth = 640;
                      s.backend.windowHeight = 360;
                  },
                  true},
         }) {
        SCOPED_TRACE(c.what);
        Stage s;
        s.player.Step(2);
        ASSERT_EQ(s.backend.frames, 1) << "the second frame is the same as the first";
        c.change(s);
        s.player.Step();
        EXPECT_EQ(s.backend.frames, c.drawn ? 2 : 1);
        s.player.Step(3);
        EXPECT_EQ(s.backend.frames, c.drawn ? 2 : 1) << "and then it rests again";
    }
}

TEST(UnchangedFrame, AScreenshotOfAShownFrameDrawsItAgain) {
    Stage s;
    s.player.Step(3);
    ASSERT_EQ(s.backend.frames, 1);
    const int draws = s.backend.draws;
    // The window still shows the frame, but its picture can no longer be read.
    EXPECT_TRUE(s.player.Screenshot("unused.png"));
    EXPECT_EQ(s.backend.frames, 2);
    EXPECT_EQ(s.backend.draws, 2 * draws) << "the whole frame, not a part";
}

TEST(UnchangedFrame, EveryFrameIsDrawnWhenSkippingIsOff) {
    Stage s;
    s.player.Renderer()->skipUnchangedFrames = false;
    s.player.Step(4);
    EXPECT_EQ(s.backend.frames, 4);
}

} // namespace
