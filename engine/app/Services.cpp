/*
 * Builds the services a run needs from its options, then puts them in the global slots that the
 * rest of the engine reads. Each object is held by a member as well as by its slot, and the
 * destructor empties the slots before the members let go. A null browser or device leaves its slot
 * untouched both on the way in and on the way out.
 */
#include "engine/app/Services.h"

#include "engine/net/CurlHttpClient.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalStore.h"

namespace engine {

namespace {

// Null means no override. Any word other than lan or carrier, a misspelt one included, reads as
// not reachable.
std::shared_ptr<DeviceInfo> ReportedDevice(const std::string& reachability) {
    if (reachability.empty()) return nullptr;
    auto device = std::make_shared<FakeDeviceInfo>();
    device->reachability = reachability == "lan"       ? NetworkReachability::ViaLocalAreaNetwork
                           : reachability == "carrier" ? NetworkReachability::ViaCarrierDataNetwork
                                                       : NetworkReachability::NotReachable;
    return device;
}

} // namespace

Services::Services(World& world, const Options& options, const std::string& dataFolder) {
    if (!options.headless) browser_ = backend::CreateBrowser();
    device_ = ReportedDevice(options.reachability);
    http_ = std::make_shared<CurlHttpClient>();
    // The phone's ad service and app store, stood in for on the desktop.
    ads_ = std::make_shared<LocalAdService>(
        world, LocalAdService::ParseMode(options.adsMode).ValueOr(LocalAdService::Mode::Interactive));
    auto store = std::make_shared<LocalStore>(world, dataFolder);
    // Text that does not parse changes nothing: the store keeps its starting mode, much as the ads
    // above fall back to Interactive.
    if (!options.storeMode.empty()) {
        if (const auto storeMode = LocalStore::ParseMode(options.storeMode, options.storeArgument))
            store->SetMode(*storeMode, options.storeArgument);
    }
    store_ = store;

    // Installed only after the modes are set, so the first caller to fetch a service finds it
    // configured.
    if (browser_) Browser::Set(browser_);
    if (device_) DeviceInfo::Set(device_);
    HttpClient::Set(http_);
    AdService::Set(ads_);
    StoreService::Set(store_);
}

// The members go after this, the HTTP client last of the three: transfers still running are dropped with it.
Services::~Services() {
    StoreService::Set(nullptr);
    AdService::Set(nullptr);
    HttpClient::Set(nullptr);
    if (device_) DeviceInfo::Set(nullptr);
    if (browser_) Browser::Set(nullptr);
}

} // namespace engine
