#pragma once
#include "engine/platform/Platform.h"

namespace engine {

// No window, no sound device, no input: the same frames, for tests, CI and servers.
class HeadlessPlatform : public Platform {
public:
    bool Init() override { return true; }
    void PumpEvents(World&) override {}
    void Present() override {}
    std::string UserDataFolder() override;
    double NowSeconds() override;
    void Shutdown() override {}
};

} // namespace engine
