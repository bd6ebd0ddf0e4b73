#pragma once
// What the device reports about itself: its battery, whether it could reach the internet and the game's
// own version. Nothing here sends a request; the answers are the device's own. Tests install a
// FakeDeviceInfo; otherwise the SDL report answers.
#include <memory>
#include <optional>
#include <string>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;
    // 0 (empty) to 1 (full); negative when the device reports no battery level.
    virtual float BatteryLevel() const = 0;
    virtual NetworkReachability Reachability() const = 0;
    virtual std::string AppVersion() const = 0;
    // This installation's identifier: a random id made on first use and kept in the settings store
    // (under UniqueIdKey, in the data folder), never an id of the machine itself.
    virtual std::string DeviceUniqueId() const { return StoredUniqueId(); }

    static constexpr const char* UniqueIdKey = "Device.UniqueId";
    static std::string StoredUniqueId();
    // Whether the game runs as the iPhone build; the desktop never does.
    virtual bool IsIPhonePlayer() const { return false; }

    // Never empty. Callers may keep the pointer; a later Set does not invalidate it.
    static std::shared_ptr<DeviceInfo> Get();
    // nullptr puts the device's own report back.
    static void Set(std::shared_ptr<DeviceInfo> info);
    // The version the build was made with.
    static std::string BuildVersion();
};

// A device whose answers a test sets.
class FakeDeviceInfo : public DeviceInfo {
public:
    float batteryLevel = -1.0f;
    NetworkReachability reachability = NetworkReachability::NotReachable;
    std::string appVersion = DeviceInfo::BuildVersion();
    std::optional<std::string> uniqueId; // unset: the stored one
    bool iPhonePlayer = false;

    float BatteryLevel() const override { return batteryLevel; }
    NetworkReachability Reachability() const override { return reachability; }
    std::string AppVersion() const override { return appVersion; }
    std::string DeviceUniqueId() const override { return uniqueId ? *uniqueId : StoredUniqueId(); }
    bool IsIPhonePlayer() const override { return iPhonePlayer; }
};

} // namespace engine
