#pragma once
// A world with one canvas at the reference size (one layout unit per pixel) and an event system.
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace uitest {

struct UiWorld {
    engine::World world;
    engine::SceneObject* canvas = nullptr;

    UiWorld() {
        engine::Screen::SetSize(1920, 1080);
        engine::UiInput::Main().Reset();
        world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    ~UiWorld() { engine::UiInput::Main().Reset(); }

    // A fixed-size element centred at (x, y) from the canvas's bottom-left corner.
    engine::SceneObject* Box(const char* name, float x, float y, float w, float h,
                             engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world.CreateObject(name, parent ? parent : canvas);
        auto* t = o->AddComponent<engine::RectTransform>();
        const bool top = !parent;
        t->Place(top ? engine::Vec2{0, 0} : engine::Vec2{0.5f, 0.5f}, {x, y}, {w, h});
        t->pivot = {0.5f, 0.5f};
        return o;
    }
    engine::Image* ImageBox(const char* name, float x, float y, float w, float h,
                            engine::SceneObject* parent = nullptr) {
        return Box(name, x, y, w, h, parent)->AddComponent<engine::Image>();
    }

    // One frame with the pointer pressed or released at a point.
    void Press(engine::Vec2 p) {
        Frame([&](engine::UiInput& in) { in.PressPointer(p); });
    }
    void Release(engine::Vec2 p) {
        Frame([&](engine::UiInput& in) { in.ReleasePointer(p); });
    }
    void Tap(engine::Vec2 p) {
        Press(p);
        Release(p);
    }
    template <class F> void Frame(F&& feed) {
        engine::UiInput& in = engine::UiInput::Main();
        in.BeginFrame();
        feed(in);
        world.Step(1.0f / 60.0f);
    }
};

} // namespace uitest
