/*
 * Reports battery charge and network reachability from what the system already knows. Each report
 * has a static part that turns plain values into the answer (LevelFromPercent, ReachabilityOf) and
 * a const method that feeds it live readings. Reachability also keeps its last answer for a second
 * behind a mutex.
 */
#include "engine/sdl/SdlDeviceInfo.h"

#include <SDL.h>

#if defined(__unix__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#define FLATCAST_HAS_IFADDRS 1
#endif

#include "engine/time/Clock.h"

namespace engine {
namespace {

// Interface names phones give their mobile-data links.
bool IsCarrierInterface(const std::string& name) {
    for (const char* prefix : {"rmnet", "ccmni", "pdp_ip", "wwan", "usb_rmnet"}) {
        // Searching backwards from position 0 can match only at the start, so "rmnet0" counts and
        // "xrmnet0" does not.
        if (name.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

} // namespace

float SdlDeviceInfo::LevelFromPercent(int percent, bool hasBattery) {
    // 57 gives 0.57 and 104 is held to 1.0; the negative answer is kept apart from 0, an empty
    // battery.
    if (!hasBattery || percent < 0) return -1.0f;
    if (percent > 100) percent = 100;
    return static_cast<float>(percent) / 100.0f;
}

float SdlDeviceInfo::BatteryLevel() const {
    int percent = -1;
    const SDL_PowerState state = SDL_GetPowerInfo(nullptr, &percent);
    const bool hasBattery = state == SDL_POWERSTATE_ON_BATTERY || state == SDL_POWERSTATE_CHARGING ||
                            state == SDL_POWERSTATE_CHARGED;
    return LevelFromPercent(percent, hasBattery);
}

NetworkReachability SdlDeviceInfo::ReachabilityOf(const std::vector<NetworkInterfaceState>& interfaces) {
    bool carrier = false;
    for (const NetworkInterfaceState& i : interfaces) {
        if (!i.up || i.loopback || !i.hasAddress) continue;
        // One usable interface of another kind settles the answer. A carrier one does not, since a
        // later entry may still be a local network.
        if (!IsCarrierInterface(i.name)) return NetworkReachability::ViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

std::vector<NetworkInterfaceState> SdlDeviceInfo::ListInterfaces() {
    // The list stays empty without getifaddrs or when it fails, and ReachabilityOf reads that as
    // NotReachable.
    std::vector<NetworkInterfaceState> out;
#ifdef FLATCAST_HAS_IFADDRS
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // The system gives one entry per address, so a name can appear several times, also with an
        // address family that does not count here.
        if (!a->ifa_name) continue;
        NetworkInterfaceState state;
        state.name = a->ifa_name;
        state.up = (a->ifa_flags & IFF_UP) != 0 && (a->ifa_flags & IFF_RUNNING) != 0;
        state.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        state.hasAddress =
            a->ifa_addr && (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
        out.push_back(std::move(state));
    }
    freeifaddrs(list);
#endif
    return out;
}

NetworkReachability SdlDeviceInfo::Reachability() const {
    // Callers poll this every frame; listing the interfaces once a second is plenty.
    const double now = Clock::SteadySeconds();
    // Held through the listing, so threads that arrive together wait for one refresh.
    std::lock_guard lock(cacheMutex_);
    // cached_ forces the first listing even when the clock itself is still under one second.
    if (!cached_ || now - cachedAt_ >= 1.0) {
        cachedReachability_ = ReachabilityOf(ListInterfaces());
        cachedAt_ = now;
        cached_ = true;
    }
    return cachedReachability_;
}

} // namespace engine
