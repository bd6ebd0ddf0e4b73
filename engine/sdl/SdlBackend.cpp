// The engine's backend is SDL: this file is the only place that says so.
#include "engine/platform/Backend.h"

#include "engine/sdl/SdlBrowser.h"
#include "engine/sdl/SdlDeviceInfo.h"
#include "engine/sdl/SdlFontEngine.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/sdl/SdlRenderBackend.h"

namespace engine::backend {

// Returns whatever the renderer's own factory gives, unchanged, so callers must handle its failure
// result.
std::unique_ptr<RenderBackend> CreateOffscreenRenderer(int width, int height) {
    return SdlRenderBackend::CreateOffscreen(width, height);
}

// The result is never null: make_unique either builds the platform or throws.
std::unique_ptr<Platform> CreateWindowedPlatform(int width, int height, bool fullscreen) {
    return std::make_unique<SdlPlatform>(width, height, fullscreen);
}

std::unique_ptr<FontEngine> CreateFontEngine() {
    return CreateSdlFontEngine();
}

// Shared ownership lets several holders keep one object alive, unlike the unique pointers above.
std::shared_ptr<DeviceInfo> CreateDeviceInfo() {
    return std::make_shared<SdlDeviceInfo>();
}

std::shared_ptr<Browser> CreateBrowser() {
    return std::make_shared<SdlBrowser>();
}

} // namespace engine::backend
