/*
 * Checks that typed settings survive a save and a fresh load, and that a damaged or strange
 * settings file never stops the store from working. The store is static: it reads its file on the
 * first access after a reset, answers from memory after that and writes only on Save.
 * ResetForTests drops that memory and picks the folder, so it stands in for a restart. The fixture
 * also collects warnings from the log, since the store reports a bad file only there.
 */
#include "engine/io/SettingsStore.h"

#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using engine::Files;
using engine::SettingsStore;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::ResetForTests(folder.Path());
        engine::Log::SetStderrEnabled(false);
        sink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
            // Other levels are ignored, so tests can compare the exact number of warnings.
            if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
        });
    }
    void TearDown() override {
        engine::Log::RemoveSink(sink);
        engine::Log::SetStderrEnabled(true);
        SettingsStore::ResetForTests("");
    }

    // Drops the in-memory state so the next call reads the file again, as a new run would.
    void Restart() { SettingsStore::ResetForTests(folder.Path()); }
    std::string SettingsPath() const { return folder.File(SettingsStore::FileName); }

    enginetest::TempFolder folder;
    int sink = 0;
    std::vector<std::string> warnings;
};

TEST_F(SettingsStoreTest, ValuesSurviveSaveAndRestartExactly) {
    // 0.1f has no exact binary form, 1e-45f rounds to the smallest float above zero and
    // 3.4028235e38f is the largest. The text in the file must carry enough digits to give back the
    // same bits, as the checks below allow no tolerance.
    SettingsStore::SetFloat("MusicVolume", 0.1f);
    SettingsStore::SetFloat("SFXVolume", 1e-45f);
    SettingsStore::SetFloat("Big", 3.4028235e38f);
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest int cannot be
    // written as one literal.
    SettingsStore::SetInt("DR_DayIdx", -2147483647 - 1);
    SettingsStore::SetString("DR_LastTicks", "637000000000000000");
    SettingsStore::SetString("Profile_JoinedDate", "Caf\xC3\xA9 \"quoted\"\n");
    ASSERT_TRUE(SettingsStore::Save());

    Restart();
    // The default of 9 differs from each stored number, so a lost key cannot pass as a value read
    // back.
    EXPECT_EQ(SettingsStore::GetFloat("MusicVolume", 9.0f), 0.1f);
    EXPECT_EQ(SettingsStore::GetFloat("SFXVolume", 9.0f), 1e-45f);
    EXPECT_EQ(SettingsStore::GetFloat("Big", 9.0f), 3.4028235e38f);
    EXPECT_EQ(SettingsStore::GetInt("DR_DayIdx", 9), -2147483647 - 1);
    EXPECT_EQ(SettingsStore::GetString("DR_LastTicks"), "637000000000000000");
    EXPECT_EQ(SettingsStore::GetString("Profile_JoinedDate"), "Caf\xC3\xA9 \"quoted\"\n");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, UnsavedChangesAreNotOnDisk) {
    SettingsStore::SetInt("HasUnlockedSponsorships", 1);
    EXPECT_EQ(SettingsStore::GetInt("HasUnlockedSponsorships"), 1);
    Restart();
    EXPECT_FALSE(SettingsStore::HasKey("HasUnlockedSponsorships"));
}

TEST_F(SettingsStoreTest, ReadingAnotherTypeGivesTheDefault) {
    SettingsStore::SetInt("LightBulb_1_IsOn", 1);
    SettingsStore::SetFloat("MusicVolume", 0.5f);
    SettingsStore::SetString("DR_LastTicks", "12");
    ASSERT_TRUE(SettingsStore::Save());
    // Checking after a restart shows that the type is stored in the file along with the value.
    Restart();
    // Nothing is converted: the int 1 is not read as 1.0, nor the string "12" as 12. The caller
    // gets its own default instead.
    EXPECT_EQ(SettingsStore::GetFloat("LightBulb_1_IsOn", 7.5f), 7.5f);
    EXPECT_EQ(SettingsStore::GetString("LightBulb_1_IsOn", "none"), "none");
    EXPECT_EQ(SettingsStore::GetInt("MusicVolume", 3), 3);
    EXPECT_EQ(SettingsStore::GetInt("DR_LastTicks", 4), 4);
    EXPECT_EQ(SettingsStore::GetInt("LightBulb_1_IsOn", 0), 1);
}

TEST_F(SettingsStoreTest, SetReplacesTheTypeAndDeleteRemovesTheKey) {
    SettingsStore::SetInt("k", 1);
    // A key holds one value of one type, so the string pushes the int out rather than sitting
    // beside it.
    SettingsStore::SetString("k", "text");
    EXPECT_EQ(SettingsStore::GetInt("k", -1), -1);
    EXPECT_EQ(SettingsStore::GetString("k"), "text");
    SettingsStore::DeleteKey("k");
    EXPECT_FALSE(SettingsStore::HasKey("k"));
    // Deleting an unknown key is allowed and does not spoil the save that follows.
    SettingsStore::DeleteKey("never there");
    ASSERT_TRUE(SettingsStore::Save());
    Restart();
    EXPECT_FALSE(SettingsStore::HasKey("k"));
}

TEST_F(SettingsStoreTest, MissingOrBlankFileIsAnEmptyStore) {
    EXPECT_FALSE(SettingsStore::HasKey("MusicVolume"));
    EXPECT_EQ(SettingsStore::GetFloat("MusicVolume", 0.75f), 0.75f);
    ASSERT_TRUE(Files::WriteAllText(SettingsPath(), "  \n"));
    // The store has already loaded as empty above, so it needs a restart to notice the new file.
    Restart();
    EXPECT_EQ(SettingsStore::GetInt("InboxMessage_Claimed"), 0);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsStoreTest, UnparsableFileIsKeptAsideAndStoreStartsEmpty) {
    // Three ways to fail: JSON cut off in the middle, valid JSON that is an array and not an
    // object, and bytes that are no JSON at all.
    for (const std::string broken : {"{\"MusicVolume\":{\"float\":0.5", "[1,2]", "\xFF\xFE garbage"}) {
        ASSERT_TRUE(Files::WriteAllText(SettingsPath(), broken));
        Restart();
        // This call does the loading and so sets the file aside. Each pass takes the next number,
        // so the three files end up as .corrupt-1 to .corrupt-3.
        EXPECT_FALSE(SettingsStore::HasKey("MusicVolume")) << broken;
    }
    std::string kept;
    ASSERT_TRUE(Files::ReadAllText(SettingsPath() + ".corrupt-1", kept));
    EXPECT_EQ(kept, "{\"MusicVolume\":{\"float\":0.5");
    ASSERT_TRUE(Files::ReadAllText(SettingsPath() + ".corrupt-3", kept));
    EXPECT_EQ(kept, "\xFF\xFE garbage");
    // The bad file is moved away and not copied, so the next start does not trip over it again.
    EXPECT_FALSE(Files::Exists(SettingsPath()));
    EXPECT_EQ(warnings.size(), 3u);

    SettingsStore::SetFloat("MusicVolume", 0.25f);
    ASSERT_TRUE(SettingsStore::Save());
    Restart();
    EXPECT_EQ(SettingsStore::GetFloat("MusicVolume"), 0.25f);
}

TEST_F(SettingsStoreTest, MalformedEntriesAreSkippedAndTheRestKept) {
    ASSERT_TRUE(Files::WriteAllText(SettingsPath(),
                                    R"({"a":{"int":1},"b":5,"c":{"int":9999999999},"d":{"float":"x"},)"
                                    R"("e":{"float":1e300},"f":{"string":"ok"}})"));
    // No restart is needed: nothing has touched the store since SetUp, so this first access reads
    // the file. Of the bad entries, b is no object, c is above the int limit of 2147483647, d
    // holds text for a float and e is beyond the float range.
    EXPECT_EQ(SettingsStore::GetInt("a"), 1);
    EXPECT_EQ(SettingsStore::GetString("f"), "ok");
    for (const char* key : {"b", "c", "d", "e"})
        EXPECT_FALSE(SettingsStore::HasKey(key)) << key;
    // Four bad entries share one warning, so a badly damaged file cannot flood the log.
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SettingsStoreTest, SaveCreatesTheFolderAndLeavesNoTempFile) {
    const std::string nested = Files::Combine(folder.Path(), "deep/er");
    // The folder does not exist yet, and two levels of it are missing; Save has to make both.
    SettingsStore::ResetForTests(nested);
    SettingsStore::SetInt("x", 2);
    ASSERT_TRUE(SettingsStore::Save());
    EXPECT_TRUE(Files::Exists(Files::Combine(nested, SettingsStore::FileName)));
    EXPECT_FALSE(Files::Exists(Files::Combine(nested, std::string(SettingsStore::FileName) + ".tmp")));
}

TEST_F(SettingsStoreTest, SaveFailsWhenTheFolderCannotBeMade) {
    // A regular file takes the place of the parent folder, so the folder below it cannot be
    // created.
    ASSERT_TRUE(Files::WriteAllText(folder.File("blocker"), "a file, not a folder"));
    SettingsStore::ResetForTests(Files::Combine(folder.File("blocker"), "sub"));
    SettingsStore::SetInt("x", 2);
    EXPECT_FALSE(SettingsStore::Save());
    EXPECT_EQ(SettingsStore::GetInt("x"), 2); // still held in memory
}

// Entries the game never writes as its settings: a pipe would stall the start, a link be followed and a
// huge file (100 MB took the start 49 s) be read and written whole at every save. Each is set aside at
// once with a log line; the settings start empty and the next save lands in a file of its own.
TEST_F(SettingsStoreTest, APipeLinkOrHugeFileIsSetAsideAndTheStoreStartsEmpty) {
    const std::string other = folder.File("other.json");
    ASSERT_TRUE(Files::WriteAllText(other, R"({"MusicVolume":{"float":0.5}})"));
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;
        const char* why;
    };
    const Case cases[] = {
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "is not a regular file"},
        {"link", [&](const std::string& p) { ASSERT_EQ(::symlink(other.c_str(), p.c_str()), 0); },
         "is not a regular file"},
        {"100 MB",
         [](const std::string& p) {
             ASSERT_TRUE(Files::WriteAllText(p, "{}"));
             // Stretches the valid "{}" to 104,857,600 bytes without writing data, so size alone
             // must get it refused.
             ASSERT_EQ(::truncate(p.c_str(), 100 << 20), 0);
         },
         "is larger than 4 MB"},
    };
    // Counts the cases and serves twice: as the number of the set-aside file and as the value
    // saved. It runs on from case to case because the earlier set-aside files stay in the folder.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        warnings.clear();
        c.plant(SettingsPath());
        Restart();
        // For the link this also shows that it was not followed, since its target does hold
        // MusicVolume.
        EXPECT_FALSE(SettingsStore::HasKey("MusicVolume"));
        const std::string aside = SettingsPath() + ".corrupt-" + std::to_string(++n);
        // Comparing the whole list checks the wording and also that the load gave exactly one
        // warning.
        EXPECT_EQ(warnings, std::vector<std::string>{"[Settings] " + SettingsPath() + " " + c.why +
                                                     "; kept it as " + aside + " and started empty"});
        EXPECT_TRUE(Files::EntryExists(aside));
        SettingsStore::SetInt("x", n);
        ASSERT_TRUE(SettingsStore::Save());
        Restart();
        EXPECT_EQ(SettingsStore::GetInt("x"), n);
        // The name must be free again, because mkfifo and symlink fail on one that exists.
        Files::Delete(SettingsPath());
    }
    std::string text;
    ASSERT_TRUE(Files::ReadAllText(other, text));
    EXPECT_EQ(text, R"({"MusicVolume":{"float":0.5}})") << "the link's target is untouched";
}

} // namespace
