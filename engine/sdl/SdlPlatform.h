#pragma once
// The desktop backend: an SDL window and renderer, SDL's events.
#include <memory>

#include "engine/platform/Platform.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class RenderBackend;

class SdlPlatform : public Platform {
public:
    SdlPlatform(int width = 1280, int height = 720);
    ~SdlPlatform() override;
    bool Init() override;
    void PumpEvents(World& world) override;
    void Present() override;
    bool SaveScreenshot(const std::string& pngPath) override;
    double NowSeconds() override;
    void Shutdown() override;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    RenderBackend* Backend() const override { return backend_.get(); }

private:
    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool paused_ = false;
    bool textInputOn_ = true;
    std::unique_ptr<RenderBackend> backend_;

    void FeedPointer(const SDL_Event& e);
};

} // namespace engine
