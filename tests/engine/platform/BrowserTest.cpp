/*
 * Checks which links may be opened and how the device id is created and kept. A recording double
 * stands in for the browser, so accepted links are counted and not shown. The id test switches the
 * settings store between temporary folders to imitate new runs and other installations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/platform/Browser.h"
#include "engine/platform/DeviceInfo.h"
#include "tests/engine/io/TempFolder.h"

namespace {

struct LinkCase {
    // A string, not a char pointer, because the over-long link is put together at run time.
    std::string url;
    bool opens;
};

TEST(Browser, OpensOnlyPlainHttpsLinksWithAHost) {
    auto browser = std::make_shared<engine::RecordingBrowser>();
    engine::Browser::Set(browser);
    engine::Log::SetStderrEnabled(false);
    const LinkCase cases[] = {
        {"https://a.example/x", true},
        {"https://a.example", true},
        {"http://a.example/x", false},
        {"file:///etc/passwd", false},
        {"javascript:x", false},
        {"", false},
        {"https://a b", false},
        {"https://a.example/\nx", false},
        {"https:///x", false},
        {"https://user@/x", false},
        {"HTTPS://a.example", false},
        {"https://a.example/" + std::string(engine::Browser::MaxUrlBytes, 'a'), false},
    };
    std::size_t opened = 0;
    for (const LinkCase& c : cases) {
        EXPECT_EQ(engine::Browser::Open(c.url), c.opens) << c.url;
        if (c.opens) ++opened;
        // Compared after each link, so a refused one that still reached the browser is caught at
        // once.
        ASSERT_EQ(browser->opened.size(), opened) << c.url;
    }
    engine::Log::SetStderrEnabled(true);
    engine::Browser::Set(nullptr);
}

TEST(DeviceUniqueId, MadeOnceRandomAndKeptInTheDataFolder) {
    enginetest::TempFolder folder;
    engine::SettingsStore::ResetForTests(folder.Path());
    const std::string id = engine::DeviceInfo::StoredUniqueId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(engine::DeviceInfo::StoredUniqueId(), id);
    // Drops the values held in memory, so the same id can only come back from disk. The test never
    // calls Save, which means StoredUniqueId has to save a new id itself.
    engine::SettingsStore::ResetForTests(folder.Path());
    EXPECT_EQ(engine::DeviceInfo::StoredUniqueId(), id) << "kept across runs";

    enginetest::TempFolder other;
    engine::SettingsStore::ResetForTests(other.Path());
    EXPECT_NE(engine::DeviceInfo::StoredUniqueId(), id) << "another installation gets another id";
    engine::SettingsStore::ResetForTests("");
}

} // namespace
