#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/audio/AudioMixer.h"
#include "engine/sdl/SdlAudioMixer.h"
#include "engine/sdl/SdlInput.h"

namespace engine {

SdlPlatform::SdlPlatform(int width, int height) : width_(width), height_(height) {}

SdlPlatform::~SdlPlatform() { Shutdown(); }

bool SdlPlatform::Init() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        CoreLog::Error(std::string("Could not start SDL: ") + SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow("Flatcast", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        CoreLog::Error(std::string("Could not open the window: ") + SDL_GetError());
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        CoreLog::Error(std::string("Could not create a renderer: ") + SDL_GetError());
        return false;
    }
    SdlInput::Start(window_);
    AudioMixer::Install(SdlAudioMixer::Open());
    return true;
}

void SdlPlatform::PumpEvents(World& world) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        SdlInput::Forward(e, window_);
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
        case SDL_WINDOWEVENT:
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
    if (!renderer_) return;
    SDL_RenderPresent(renderer_);
    SDL_SetRenderDrawColor(renderer_, 24, 22, 30, 255);
    SDL_RenderClear(renderer_);
}

std::string SdlPlatform::UserDataFolder() {
    char* path = SDL_GetPrefPath("Flatcast", "flatcast");
    if (!path) return ".";
    std::string out(path);
    SDL_free(path);
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

double SdlPlatform::NowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::Shutdown() {
    if (window_) AudioMixer::Install(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    if (window_) SDL_Quit();
    window_ = nullptr;
}

} // namespace engine
