#include "engine/platform/DeviceInfo.h"

#include <mutex>

#include "engine/platform/Backend.h"

#ifndef FLATCAST_VERSION
#define FLATCAST_VERSION "0.0.0"
#endif

namespace engine {
namespace {

std::mutex& Guard() {
    static std::mutex m;
    return m;
}

std::shared_ptr<DeviceInfo>& Installed() {
    static std::shared_ptr<DeviceInfo> info;
    return info;
}

} // namespace

std::shared_ptr<DeviceInfo> DeviceInfo::Get() {
    std::lock_guard lock(Guard());
    if (!Installed()) Installed() = backend::CreateDeviceInfo();
    return Installed();
}

void DeviceInfo::Set(std::shared_ptr<DeviceInfo> info) {
    std::lock_guard lock(Guard());
    Installed() = std::move(info);
}

std::string DeviceInfo::BuildVersion() {
    return FLATCAST_VERSION;
}

} // namespace engine
