#pragma once
// The replaceable engine services one run of the game installs, chosen from its options: built and
// installed together at start-up, and taken out again in the reverse order when this goes, so that no
// transfer, ad or purchase outlives the world or the platform it talks to.
#include <memory>
#include <string>

#include "engine/app/Options.h"

namespace engine {

class AdService;
class Browser;
class DeviceInfo;
class HttpClient;
class StoreService;
class World;

class Services {
public:
    // The world drives the ad and store stand-ins; dataFolder keeps the store's records.
    Services(World& world, const Options& options, const std::string& dataFolder);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

private:
    // Empty: the slot keeps its own default (headless runs only record the links they would open; without
    // --reachability the device reports its own network).
    std::shared_ptr<Browser> browser_;
    std::shared_ptr<DeviceInfo> device_;
    std::shared_ptr<HttpClient> http_;
    std::shared_ptr<AdService> ads_;
    std::shared_ptr<StoreService> store_;
};

} // namespace engine
