/*
 * Checks how raw system readings become the battery level and the kind of network, and how the
 * shared device object is replaced. The two mappings are static functions fed with made-up input,
 * so their results don't depend on the machine running the test. The live battery reading does,
 * and is therefore checked only for consistency with its mapping.
 */
#include "engine/platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/sdl/SdlDeviceInfo.h"

using engine::NetworkInterfaceState;
using engine::NetworkReachability;
using engine::SdlDeviceInfo;

TEST(SdlDeviceInfo, BatteryLevelIsNegativeWhenUnknown) {
    EXPECT_LT(SdlDeviceInfo::LevelFromPercent(-1, true), 0.0f);
    // A valid percent is not enough: the false flag makes the level unknown. Percents above 100
    // are capped, so 140 gives 1.
    EXPECT_LT(SdlDeviceInfo::LevelFromPercent(80, false), 0.0f);
    EXPECT_FLOAT_EQ(SdlDeviceInfo::LevelFromPercent(0, true), 0.0f);
    EXPECT_FLOAT_EQ(SdlDeviceInfo::LevelFromPercent(37, true), 0.37f);
    EXPECT_FLOAT_EQ(SdlDeviceInfo::LevelFromPercent(100, true), 1.0f);
    EXPECT_FLOAT_EQ(SdlDeviceInfo::LevelFromPercent(140, true), 1.0f);
    // The live reading is the system's whole percent through the same mapping: exactly -1 without a
    // battery, else a hundredth from 0 to 1 (a raw percent or a fraction of its own would fail here).
    const float live = SdlDeviceInfo().BatteryLevel();
    if (live != -1.0f) {
        // Rounding recovers the whole percent despite float error, and mapping it again must give
        // the identical float, so the exact comparison holds.
        const int percent = static_cast<int>(std::lround(live * 100.0f));
        EXPECT_TRUE(percent >= 0 && percent <= 100) << live;
        EXPECT_EQ(live, SdlDeviceInfo::LevelFromPercent(percent, true)) << live;
    }
}

TEST(SdlDeviceInfo, ReachabilityFromTheInterfacesThatAreUp) {
    const NetworkInterfaceState loopback{"lo", true, true, true};
    // This differs from the mobile entry by name alone, so the name must tell the two kinds of
    // network apart.
    const NetworkInterfaceState wifi{"wlan0", true, false, true};
    const NetworkInterfaceState wifiDown{"wlan0", false, false, true};
    const NetworkInterfaceState wifiNoAddress{"wlan0", true, false, false};
    const NetworkInterfaceState mobile{"rmnet_data0", true, false, true};
    struct Case {
        std::vector<NetworkInterfaceState> interfaces;
        NetworkReachability expected;
    };
    const Case cases[] = {
        {{}, NetworkReachability::NotReachable},
        {{loopback}, NetworkReachability::NotReachable},
        {{loopback, wifiDown, wifiNoAddress}, NetworkReachability::NotReachable},
        {{loopback, wifi}, NetworkReachability::ViaLocalAreaNetwork},
        {{mobile}, NetworkReachability::ViaCarrierDataNetwork},
        {{mobile, wifi}, NetworkReachability::ViaLocalAreaNetwork},
    };
    // Loopback, a downed interface and one without an address don't count, even together. With
    // both kinds up, the local network wins although mobile is listed first.
    for (const Case& c : cases)
        EXPECT_EQ(SdlDeviceInfo::ReachabilityOf(c.interfaces), c.expected) << c.interfaces.size();
}

TEST(DeviceInfo, InstalledDoubleAnswersUntilReset) {
    auto fake = std::make_shared<engine::FakeDeviceInfo>();
    fake->batteryLevel = 0.5f;
    fake->reachability = NetworkReachability::ViaCarrierDataNetwork;
    engine::DeviceInfo::Set(fake);
    EXPECT_EQ(engine::DeviceInfo::Get()->BatteryLevel(), 0.5f);
    EXPECT_EQ(engine::DeviceInfo::Get()->Reachability(), NetworkReachability::ViaCarrierDataNetwork);
    EXPECT_EQ(engine::DeviceInfo::Get()->AppVersion(), FLATCAST_VERSION);
    // Resetting keeps the fake out of later tests, and Get must still return a usable object. The
    // local pointer keeps the fake alive, so its address can't be reused and the comparison means
    // something.
    engine::DeviceInfo::Set(nullptr);
    EXPECT_NE(engine::DeviceInfo::Get().get(), fake.get());
    EXPECT_EQ(engine::DeviceInfo::Get()->AppVersion(), FLATCAST_VERSION);
}
