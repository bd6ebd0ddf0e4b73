#include "engine/platform/DeviceInfo.h"

#include <mutex>
#include <random>

#include "engine/io/SettingsStore.h"

#include "engine/sdl/SdlDeviceInfo.h"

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
    if (!Installed()) Installed() = std::make_shared<SdlDeviceInfo>();
    return Installed();
}

void DeviceInfo::Set(std::shared_ptr<DeviceInfo> info) {
    std::lock_guard lock(Guard());
    Installed() = std::move(info);
}

std::string DeviceInfo::StoredUniqueId() {
    std::string id = SettingsStore::GetString(UniqueIdKey);
    if (!id.empty()) return id;
    // 128 random bits in hex: unique enough per installation, and it says nothing about the machine.
    std::random_device rd;
    static const char* Hex = "0123456789abcdef";
    for (int i = 0; i < 8; ++i) {
        const unsigned v = rd();
        for (int shift = 12; shift >= 0; shift -= 4)
            id += Hex[(v >> shift) & 0xF];
    }
    SettingsStore::SetString(UniqueIdKey, id);
    SettingsStore::Save();
    return id;
}

std::string DeviceInfo::BuildVersion() {
    return FLATCAST_VERSION;
}

} // namespace engine
