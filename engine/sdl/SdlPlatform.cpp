#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/platform/WindowSize.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlAudioMixer.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiInput.h"

namespace engine {

SdlPlatform::SdlPlatform(int width, int height, bool fullscreen)
    : width_(width), height_(height), fullscreen_(fullscreen) {}

void SdlPlatform::ChooseWindowSize() {
    if (width_ > 0 && height_ > 0) return;
    SDL_Rect usable{0, 0, 1280, 720};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        Log::Error(std::string("[Display] Could not read the screen's size: ") + SDL_GetError());
    const WindowSize fit = FitWindowSize(usable.w, usable.h);
    width_ = fit.width;
    height_ = fit.height;
}

void SdlPlatform::TakeScreenSize() {
    // The canvases and the camera read the size before this frame is drawn, so they follow the new
    // window at once rather than a frame late.
    int w = 0, h = 0;
    // The renderer's output is measured, not the window: on a high-density screen the window's
    // size is in points, fewer than the picture's pixels. A failed query leaves the last size in
    // place.
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) Screen::SetSize(w, h);
}

void SdlPlatform::ToggleFullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Error(std::string("[Display] Could not switch full screen: ") + SDL_GetError());
    TakeScreenSize();
}

SdlPlatform::~SdlPlatform() {
    Shutdown();
}

bool SdlPlatform::Init() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("[Display] Could not start SDL: ") + SDL_GetError());
        return false;
    }
    // With no X11 or Wayland server SDL falls back to an off-screen driver on its own: the window would
    // show to nobody and the game would never end. One asked for by name is the caller's choice.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && !(asked && *asked) &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        Log::Error("[Display] No display was found (no X11 or Wayland server); --headless runs the game "
                   "without one");
        SDL_Quit();
        return false;
    }
    ChooseWindowSize();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ =
        SDL_CreateWindow("Flatcast", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_, flags);
    if (!window_) {
        Log::Error(std::string("[Display] Could not open the window: ") + SDL_GetError());
        SDL_Quit();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("[Display] Could not create a renderer: ") + SDL_GetError());
        return false;
    }
    SdlInput::Start(window_);
    AudioMixer::Set(SdlAudioMixer::Open());
    backend_ = SdlRenderBackend::CreateForWindow(window_, renderer_);
    ReadDisplayPeriod();
    TakeScreenSize();
    return backend_ != nullptr;
}

RenderBackend* SdlPlatform::Backend() const {
    return backend_.get();
}

void SdlPlatform::ReadDisplayPeriod() {
    SDL_DisplayMode mode{};
    // A display that does not say its rate is taken to run at 60 frames a second.
    const bool known = window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0;
    displayPeriod_ = 1.0 / (known ? mode.refresh_rate : 60);
}

void SdlPlatform::FeedPointer(const SDL_Event& e) {
    UiInput& in = UiInput::Main();
    // Window points to picture pixels (they differ on high-density screens), origin moved to the bottom.
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    auto toScreen = [&](int x, int y) {
        const float sx = static_cast<float>(ow) / static_cast<float>(ww > 0 ? ww : 1);
        const float sy = static_cast<float>(oh) / static_cast<float>(wh > 0 ? wh : 1);
        // With a 1280 by 720 window and a 2560 by 1440 picture both scales are 2, so the point
        // (100, 50) becomes x = 200 and y = 1440 - 100 = 1340.
        return Vec2{x * sx, oh - y * sy};
    };
    switch (e.type) {
    case SDL_MOUSEMOTION:
        in.MovePointer(toScreen(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) in.PressPointer(toScreen(e.button.x, e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) in.ReleasePointer(toScreen(e.button.x, e.button.y));
        break;
    case SDL_MOUSEWHEEL:
        in.Scroll(e.wheel.preciseY);
        break;
    case SDL_TEXTINPUT:
        in.TypeText(e.text.text);
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_BACKSPACE) in.PressKey(UiKey::Backspace);
        // Alt+Enter switches full screen; it submits nothing.
        if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
            !(e.key.keysym.mod & KMOD_ALT))
            in.PressKey(UiKey::Submit);
        if (e.key.keysym.sym == SDLK_ESCAPE) in.PressKey(UiKey::Cancel);
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) in.LosePointer();
        break;
    default:
        break;
    }
}

void SdlPlatform::PumpEvents(World& world) {
    UiInput& in = UiInput::Main();
    in.BeginFrame();
    // Text entry (the phone's keyboard) is open only while a text field has the focus.
    if (in.WantsTextInput() != textInputOn_) {
        textInputOn_ = in.WantsTextInput();
        if (textInputOn_)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        SdlInput::Forward(e, window_);
        FeedPointer(e);
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            world.RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (!paused_) world.SendPause(paused_ = true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (paused_) world.SendPause(paused_ = false);
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            const bool altEnter =
                (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
            if (!e.key.repeat && (key == SDLK_F11 || altEnter)) ToggleFullscreen();
            break;
        }
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            if (backend_) backend_->LosePicture();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) TakeScreenSize();
            // What the window shows is spoiled or gone: the next frame is drawn even if nothing changed.
            if (backend_ &&
                (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                 e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED))
                backend_->LosePicture();
            if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) ReadDisplayPeriod();
            // On the desktop a minimised window is the nearest thing to a phone app going to the background.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !paused_) world.SendPause(paused_ = true);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED && paused_) world.SendPause(paused_ = false);
            break;
        default:
            break;
        }
    }
}

void SdlPlatform::Present() {
    if (backend_) backend_->EndFrame();
}

void SdlPlatform::AwaitNextFrame(double frameStart) {
    const double left = frameStart + displayPeriod_ - Clock::SteadySeconds();
    const auto ms = static_cast<Uint32>(left * 1000.0);
    if (ms == 0 || left <= 0.0) return;
    // A frame shown with vsync has waited for the display already; one shown without it waits here. A
    // frame that showed nothing waits for the next event instead, leaving it in the queue for the frame.
    if (backend_ && backend_->PresentedLastFrame())
        SDL_Delay(ms);
    else
        SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

bool SdlPlatform::SaveScreenshot(const std::string& pngPath) {
    if (!backend_) return false;
    // The hook is optional and runs before the pixels are read, so it can still change what is
    // saved.
    if (preparePicture) preparePicture();
    return backend_->SavePng(pngPath);
}

void SdlPlatform::Shutdown() {
    if (window_) AudioMixer::Set(nullptr);
    backend_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    if (window_) SDL_Quit();
    window_ = nullptr;
}

} // namespace engine
