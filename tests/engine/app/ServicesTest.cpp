// The services a run installs from its options, and that they all go out again with it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Services.h"
#include "engine/core/World.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/services/LocalAdService.h"
#include "engine/services/LocalStore.h"
#include "tests/engine/io/TempFolder.h"

using namespace engine;

TEST(Services, TheOptionsChooseTheServicesAndNoneOutlivesTheRun) {
    enginetest::TempFolder folder;
    World world;
    Options options;
    options.headless = true;
    options.reachability = "lan";
    options.adsMode = "skip";
    options.storeMode = "late";
    options.storeArgument = "3";
    // Taken before the services exist, so the same browser can be recognised during the run and
    // after it.
    const std::shared_ptr<Browser> recorder = Browser::Get();
    // Weak pointers watch the services without owning them. A shared pointer kept here would hold
    // its service alive and make the checks after the scope fail.
    std::weak_ptr<DeviceInfo> device;
    std::weak_ptr<HttpClient> http;
    std::weak_ptr<AdService> ads;
    std::weak_ptr<StoreService> store;
    {
        // Installs the services for as long as this object lives; the closing brace takes them out
        // again.
        Services services(world, options, folder.Path());
        EXPECT_EQ(Browser::Get(), recorder) << "a headless run only records its links";
        device = DeviceInfo::Get();
        EXPECT_EQ(DeviceInfo::Get()->Reachability(), NetworkReachability::ViaLocalAreaNetwork);
        http = HttpClient::Get();
        EXPECT_NE(dynamic_cast<CurlHttpClient*>(HttpClient::Get().get()), nullptr);
        ads = AdService::Get();
        // The plain pointer outlives the temporary shared pointer from Get() only because the
        // service stays installed until the scope ends.
        const auto* localAds = dynamic_cast<LocalAdService*>(AdService::Get().get());
        ASSERT_NE(localAds, nullptr);
        EXPECT_EQ(localAds->GetMode(), LocalAdService::Mode::Skip);
        store = StoreService::Get();
        const auto* localStore = dynamic_cast<LocalStore*>(StoreService::Get().get());
        ASSERT_NE(localStore, nullptr);
        EXPECT_EQ(localStore->GetMode(), LocalStore::Mode::Late);
    }
    // Expired means that no owner is left anywhere, which is stricter than the service merely
    // being replaced.
    EXPECT_TRUE(device.expired());
    EXPECT_TRUE(http.expired());
    EXPECT_TRUE(ads.expired());
    EXPECT_TRUE(store.expired());
    EXPECT_EQ(Browser::Get(), recorder);
}
