#include "engine/platform/DeviceInfo.h"

#include <random>

#include "engine/core/ServiceSlot.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Backend.h"

#ifndef FLATCAST_VERSION
#define FLATCAST_VERSION "0.0.0"
#endif

namespace engine {
namespace {

// The backend's own report of the device, made on first use.
struct BackendDeviceInfo {
    std::shared_ptr<DeviceInfo> operator()() const { return backend::CreateDeviceInfo(); }
};

ServiceSlot<DeviceInfo, BackendDeviceInfo>& Installed() {
    static ServiceSlot<DeviceInfo, BackendDeviceInfo> slot;
    return slot;
}

} // namespace

std::shared_ptr<DeviceInfo> DeviceInfo::Get() {
    return Installed().Get();
}

void DeviceInfo::Set(std::shared_ptr<DeviceInfo> info) {
    Installed().Set(std::move(info));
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
