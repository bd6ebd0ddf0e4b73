#include "engine/platform/HeadlessPlatform.h"

#include "engine/platform/Backend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiInput.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(int width, int height) : width_(width), height_(height) {}

HeadlessPlatform::~HeadlessPlatform() = default;

bool HeadlessPlatform::Init() {
    backend_ = backend::CreateOffscreenRenderer(width_, height_);
    // The first frame's layout already sees the picture's size, not the default one.
    Screen::SetSize(width_, height_);
    return true;
}

void HeadlessPlatform::PumpEvents(World&) {
    // No events arrive, but this frame's presses and releases must still be forgotten as in a window.
    UiInput::Main().BeginFrame();
}

void HeadlessPlatform::Present() {
    if (backend_) backend_->EndFrame();
}

bool HeadlessPlatform::SaveScreenshot(const std::string& pngPath) {
    if (!backend_) return false;
    if (preparePicture) preparePicture();
    return backend_->SavePng(pngPath);
}

void HeadlessPlatform::Shutdown() {
    backend_.reset();
}

} // namespace engine
