#pragma once
// The one seam between the engine and the machine it runs on. Everything above engine/ sees only these
// interfaces; which implementation answers is decided in one file of the backend folder.
#include <memory>

namespace engine {

class Browser;
class DeviceInfo;
class FontEngine;
class Platform;
class RenderBackend;

namespace backend {

// Draws into memory: no window, no video driver. Null when it cannot start.
std::unique_ptr<RenderBackend> CreateOffscreenRenderer(int width, int height);
// A window with sound and input: the desktop game.
// A size of 0 fits the window to the display.
std::unique_ptr<Platform> CreateWindowedPlatform(int width, int height, bool fullscreen);
std::unique_ptr<FontEngine> CreateFontEngine();
std::shared_ptr<DeviceInfo> CreateDeviceInfo();
// Opens links in the system browser; only the windowed game installs it.
std::shared_ptr<Browser> CreateBrowser();

} // namespace backend
} // namespace engine
