// One data folder for every backend, and a game kept by an earlier windowed version taken over.
#include "engine/io/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/io/Files.h"
#include "tests/engine/io/TempFolder.h"

using engine::DataFolder;
using engine::Files;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvScope {
public:
    // A null value removes the variable for the scope. The old value is copied, because the text
    // getenv points to may change with the next setenv.
    EnvScope(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // The optional keeps "was not set" apart from "was set to an empty text". Scopes for the same
    // name may be nested, since they end in reverse order and each puts back what it found.
    ~EnvScope() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name has to outlive the scope; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// A file that cannot be read gives an empty text. The tests compare with texts that are not empty,
// so a missing file still fails them.
std::string Read(const std::string& path) {
    std::string text;
    Files::ReadAllText(path, text);
    return text;
}

class DataFolders : public ::testing::Test {
protected:
    // Creates the earlier folder but not the per-user one, so a test can start without the target
    // being there.
    void SetUp() override {
        perUser = Files::Combine(home.Path(), "flatcast");
        earlier = Files::Combine(home.Path(), "Flatcast/flatcast");
        Files::CreateDirectory(earlier);
    }
    // Overwrites a file of the same name. The ASSERT leaves only this helper, but the failure
    // still counts against the test.
    void Put(const std::string& folder, const std::string& name, const std::string& text) {
        Files::CreateDirectory(folder);
        ASSERT_TRUE(Files::WriteAllText(Files::Combine(folder, name), text));
    }

    enginetest::TempFolder home;
    std::string perUser;
    std::string earlier;
};

TEST_F(DataFolders, OneRuleForEveryBackendWithTheOptionAndTheEnvironmentFirst) {
    // The three variables are pinned first, so the result does not depend on the machine the test
    // runs on.
    EnvScope xdg("XDG_DATA_HOME", nullptr);
    EnvScope homeVar("HOME", home.Path().c_str());
    EnvScope env("FLATCAST_DATA_DIR", nullptr);
    EXPECT_EQ(DataFolder::Choose("").path, home.Path() + "/.local/share/flatcast");
    EXPECT_EQ(DataFolder::EarlierWindowed(), home.Path() + "/.local/share/Flatcast/flatcast");
    {
        // Ends with its block, so the next check starts again from an unset variable.
        EnvScope set("XDG_DATA_HOME", "/data/me");
        EXPECT_EQ(DataFolder::PerUser(), "/data/me/flatcast");
    }
    {
        EnvScope relative("XDG_DATA_HOME", "not/absolute");
        EXPECT_EQ(DataFolder::PerUser(), home.Path() + "/.local/share/flatcast")
            << "a relative one is ignored";
    }
    // The environment variable wins over the per-user folder, and the option in the last check
    // wins over both.
    EnvScope set("FLATCAST_DATA_DIR", "/from/env");
    EXPECT_EQ(DataFolder::Choose("").path, "/from/env");
    EXPECT_EQ(DataFolder::Choose("/from/option").path, "/from/option");
}

TEST_F(DataFolders, TheEarlierWindowedGameIsCopiedIntoAFolderWithoutOne) {
    Put(earlier, "saveData.json", "{\"save\":1}");
    Put(earlier, "settings.json", "{\"MusicVolume\":0.5}");
    // The log and the .tmp file stand for what must stay behind: neither belongs to the game. The
    // per-user folder has its own log, which does not count as a game and must not be overwritten.
    Put(earlier, "flatcast.log", "old log");
    Put(earlier, "saveData.tmp", "half written");
    Put(perUser, "flatcast.log", "a log alone is no game");

    const engine::DataFolderChoice choice = DataFolder::TakeOverEarlier(perUser, earlier);
    EXPECT_EQ(choice.path, perUser);
    EXPECT_NE(choice.note.find("copied from " + earlier), std::string::npos) << choice.note;
    EXPECT_EQ(Read(Files::Combine(perUser, "saveData.json")), "{\"save\":1}");
    EXPECT_EQ(Read(Files::Combine(perUser, "settings.json")), "{\"MusicVolume\":0.5}");
    EXPECT_EQ(Read(Files::Combine(perUser, "flatcast.log")), "a log alone is no game");
    EXPECT_FALSE(Files::Exists(Files::Combine(perUser, "saveData.tmp")));
    EXPECT_TRUE(Files::Exists(Files::Combine(earlier, "saveData.json"))) << "the originals stay";

    // The next run finds its game in place and copies nothing again.
    Put(perUser, "saveData.json", "{\"save\":2}");
    // The save was changed to 2, so a second copy would show by bringing back the 1.
    const engine::DataFolderChoice next = DataFolder::TakeOverEarlier(perUser, earlier);
    EXPECT_EQ(next.path, perUser);
    EXPECT_EQ(Read(Files::Combine(perUser, "saveData.json")), "{\"save\":2}");
    EXPECT_NE(next.note.find("stay untouched"), std::string::npos) << next.note;
}

TEST_F(DataFolders, NothingEarlierLeavesThePerUserFolderAsItIs) {
    // The earlier folder exists but holds nothing; the last check takes one that does not exist.
    // Both end the same way, with the per-user folder chosen.
    const engine::DataFolderChoice choice = DataFolder::TakeOverEarlier(perUser, earlier);
    EXPECT_EQ(choice.path, perUser);
    EXPECT_TRUE(choice.note.empty());
    EXPECT_EQ(DataFolder::TakeOverEarlier(perUser, Files::Combine(home.Path(), "missing")).path, perUser);
}

TEST_F(DataFolders, ACopyThatFailsIsUndoneAndTheEarlierFolderIsUsedWhereItIs) {
    // Its name sorts before the save's, so a copy made in name order has already placed it when
    // the save fails, and it has to be taken away again.
    Put(earlier, "a-settings.json", "{}");
    Put(earlier, "saveData.json", "{\"save\":1}");
    // A folder in the way of the save's name: the copy of the save fails.
    std::filesystem::create_directories(Files::Combine(perUser, "saveData.json"));

    const engine::DataFolderChoice choice = DataFolder::TakeOverEarlier(perUser, earlier);
    // The choice falls back to the folder that still holds the whole game, so the player goes on
    // with the save and not with an empty start.
    EXPECT_EQ(choice.path, earlier);
    EXPECT_NE(choice.note.find("used where it is"), std::string::npos) << choice.note;
    EXPECT_FALSE(Files::Exists(Files::Combine(perUser, "a-settings.json"))) << "no half game is left behind";
    EXPECT_EQ(Read(Files::Combine(earlier, "saveData.json")), "{\"save\":1}");
}

} // namespace
