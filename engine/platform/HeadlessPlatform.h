#pragma once
#include <memory>

#include "engine/platform/Platform.h"

namespace engine {

class RenderBackend;

// No window, no sound device, no input: the same frames, for tests, CI and servers. Frames can be drawn
// off-screen, so a headless run can take screenshots.
class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform(int width = 1280, int height = 720);
    ~HeadlessPlatform() override;
    bool Init() override;
    void PumpEvents(World&) override;
    void Present() override;
    bool SaveScreenshot(const std::string& pngPath) override;
    void Shutdown() override;

    // Null when off-screen drawing could not start (the run goes on without pictures).
    RenderBackend* Backend() const override { return backend_.get(); }

private:
    int width_;
    int height_;
    std::unique_ptr<RenderBackend> backend_;
};

} // namespace engine
