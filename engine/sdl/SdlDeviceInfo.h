#pragma once
// The device's own report: the battery from SDL's power information, reachability from the network
// interfaces that are up (no request is sent), the version from the build.
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/DeviceInfo.h"

namespace engine {

struct NetworkInterfaceState {
    std::string name;
    bool up = false;
    bool loopback = false;
    bool hasAddress = false; // an IPv4 or IPv6 address is assigned
};

class SdlDeviceInfo : public DeviceInfo {
public:
    float BatteryLevel() const override;
    NetworkReachability Reachability() const override;
    std::string AppVersion() const override { return BuildVersion(); }

    // SDL's percentage (-1 when unknown) as a level; negative when there is no battery to report.
    static float LevelFromPercent(int percent, bool hasBattery);
    // A local network when an interface other than the loopback is up with an address, carrier data when
    // only a mobile-data interface is, nothing otherwise.
    static NetworkReachability ReachabilityOf(const std::vector<NetworkInterfaceState>& interfaces);
    static std::vector<NetworkInterfaceState> ListInterfaces();

private:
    mutable std::mutex cacheMutex_;
    mutable bool cached_ = false;
    mutable NetworkReachability cachedReachability_ = NetworkReachability::NotReachable;
    mutable double cachedAt_ = 0.0; // Clock::SteadySeconds
};

} // namespace engine
