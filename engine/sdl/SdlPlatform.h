#pragma once
// The desktop backend: an SDL window and renderer, SDL's events.
#include <memory>

#include "engine/platform/Platform.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class RenderBackend;
class SdlRenderBackend;

class SdlPlatform : public Platform {
public:
    // A size of 0 opens the window at the largest 16:9 size that fits the screen
    // (engine/platform/WindowSize.h).
    SdlPlatform(int width = 0, int height = 0, bool fullscreen = false);
    ~SdlPlatform() override;
    bool Init() override;
    void PumpEvents(World& world) override;
    void Present() override;
    void AwaitNextFrame(double frameStart) override;
    bool SaveScreenshot(const std::string& pngPath) override;
    void Shutdown() override;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    RenderBackend* Backend() const override;
    // Between full screen (at the desktop's resolution) and the window.
    void ToggleFullscreen();

private:
    int width_;
    int height_;
    bool fullscreen_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool paused_ = false;
    bool textInputOn_ = true;
    std::unique_ptr<SdlRenderBackend> backend_;
    // Seconds between the display's frames.
    double displayPeriod_ = 1.0 / 60.0;

    void ReadDisplayPeriod();
    void FeedPointer(const SDL_Event& e);
    void ChooseWindowSize();
    void TakeScreenSize();
};

} // namespace engine
