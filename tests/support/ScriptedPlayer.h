#pragma once
// Plays a world the way a person would, for end-to-end tests: steps frames, taps and drags at screen
// points (origin bottom left), types text and takes screenshots of frames drawn off-screen. A press,
// move or release reaches both the interface and the device input (the mouse, which also acts as the
// touch), so one scripted tap serves the interface and the room alike.
// Header-only so tests link it without a build change.
#include "engine/core/WorkerPool.h"
#include "engine/net/HttpClient.h"
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace testsupport {

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(engine::World& world, int width = 1280, int height = 720,
                            float frameLength = 1.0f / 60.0f)
        : world_(world), frameLength_(frameLength) {
        engine::UiInput::Main().Reset();
        engine::Input::Reset();
        engine::Input::SetMousePresent(true);
        engine::Screen::SetSize(width, height);
        owned_ = engine::backend::CreateOffscreenRenderer(width, height);
        backend_ = owned_.get();
        if (backend_) renderer_ = std::make_unique<engine::Renderer>(*backend_, world_);
        // Frames are drawn only when a picture is read, as in a headless run.
        if (renderer_) renderer_->drawEveryFrame = false;
    }
    // Draws through a backend the caller keeps (a window's, or one that records what is drawn).
    ScriptedPlayer(engine::World& world, engine::RenderBackend& backend, float frameLength = 1.0f / 60.0f)
        : world_(world), frameLength_(frameLength), backend_(&backend) {
        engine::UiInput::Main().Reset();
        engine::Input::Reset();
        engine::Input::SetMousePresent(true);
        engine::Screen::SetSize(backend.Width(), backend.Height());
        renderer_ = std::make_unique<engine::Renderer>(*backend_, world_);
    }
    ~ScriptedPlayer() {
        engine::UiInput::Main().Reset();
        engine::Input::Reset();
    }

    bool CanDraw() const { return backend_ != nullptr; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::UiInput& in = engine::UiInput::Main();
            in.BeginFrame();
            for (const Op& op : pending_)
                Apply(in, op);
            pending_.clear();
            // Background jobs (the save's load) finish between frames, as in a headless run.
            engine::WorkerPool::Shared().WaitIdle();
            engine::HttpClient::Get()->WaitIdle();
            world_.Step(frameLength_);
            if (backend_) backend_->EndFrame();
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds / frameLength_ + 0.5)); }

    void Press(engine::Vec2 p) {
        Queue(OpKind::Press, p);
        Step();
    }
    void Release(engine::Vec2 p) {
        Queue(OpKind::Release, p);
        Step();
    }
    void MoveTo(engine::Vec2 p) {
        Queue(OpKind::Move, p);
        Step();
    }
    void Tap(engine::Vec2 p) {
        Press(p);
        Release(p);
    }
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release(to);
    }
    void Scroll(engine::Vec2 at, float notches) {
        Queue(OpKind::Move, at);
        pending_.push_back({OpKind::Wheel, at, notches, {}});
        Step();
    }
    // The centre of the named interface element, or false when there is none.
    bool ScreenPointOf(const std::string& name, engine::Vec2& out) const {
        engine::SceneObject* o = world_.FindByName(name);
        const engine::RectTransform* t = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (!t) return false;
        const engine::FRect r = t->ScreenRect();
        out = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        return true;
    }
    // A tap on a point of the room, through the main camera; false without one.
    bool TapWorld(engine::Vec3 worldPoint) {
        const engine::Camera* cam = engine::Camera::Main();
        if (!cam) return false;
        const engine::Vec3 s = cam->WorldToScreen(worldPoint);
        Tap({s.x, s.y});
        return true;
    }
    bool TapObject(const std::string& name) {
        engine::Vec2 p;
        if (!ScreenPointOf(name, p)) return false;
        Tap(p);
        return true;
    }
    void Type(const std::string& utf8) {
        pending_.push_back({OpKind::Text, {}, 0.0f, utf8});
        Step();
    }
    void Key(engine::UiKey key) {
        pending_.push_back({OpKind::Key, {}, static_cast<float>(static_cast<int>(key)), {}});
        Step();
    }

    // The last frame (drawn now if it was not). Pixel (x, y) counts from the bottom left, like screen points.
    engine::Rgba8 PixelAt(int x, int y) {
        if (!backend_) return {};
        if (!frame_ || frame_->Width() != backend_->Width() || frame_->Height() != backend_->Height())
            frame_ = std::make_unique<engine::Texture>(backend_->Width(), backend_->Height());
        renderer_->EnsurePicture();
        if (!backend_->ReadPixels(*frame_)) return {};
        return frame_->Pixel(x, backend_->Height() - 1 - y);
    }
    bool Screenshot(const std::string& pngPath) {
        if (!backend_) return false;
        renderer_->EnsurePicture();
        return backend_->SavePng(pngPath);
    }
    engine::RenderBackend* Backend() const { return backend_; }
    engine::Renderer* Renderer() const { return renderer_.get(); }

private:
    enum class OpKind { Move, Press, Release, Wheel, Text, Key };
    struct Op {
        OpKind kind;
        engine::Vec2 at;
        float value;
        std::string text;
    };
    void Queue(OpKind kind, engine::Vec2 p) {
        pending_.push_back({kind, p, 0.0f, {}});
        switch (kind) {
        case OpKind::Press:
            engine::Input::InjectMouseDown(p);
            break;
        case OpKind::Release:
            engine::Input::InjectMouseUp(p);
            break;
        case OpKind::Move:
            engine::Input::InjectMouseMove(p);
            break;
        default:
            break;
        }
    }
    static void Apply(engine::UiInput& in, const Op& op) {
        switch (op.kind) {
        case OpKind::Move:
            in.MovePointer(op.at);
            break;
        case OpKind::Press:
            in.PressPointer(op.at);
            break;
        case OpKind::Release:
            in.ReleasePointer(op.at);
            break;
        case OpKind::Wheel:
            in.Scroll(op.value);
            break;
        case OpKind::Text:
            in.TypeText(op.text);
            break;
        case OpKind::Key:
            in.PressKey(static_cast<engine::UiKey>(static_cast<int>(op.value)));
            break;
        }
    }

    engine::World& world_;
    float frameLength_;
    std::unique_ptr<engine::RenderBackend> owned_;
    engine::RenderBackend* backend_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::Texture> frame_;
    std::vector<Op> pending_;
};

} // namespace testsupport
