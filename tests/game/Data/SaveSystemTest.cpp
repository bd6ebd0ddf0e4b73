#include <gtest/gtest.h>

#include <optional>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerPool.h"
#include <atomic>
#include <thread>
#include "engine/core/World.h"
#include "game/Data/SaveSystem.h"
#include "tests/game/Data/SaveTestSupport.h"

namespace {

SaveData Record(int subs) {
    SaveData s;
    s.Stats.TotalSubs = subs;
    return s;
}

int SubsIn(const std::string& text) {
    auto r = SaveDataFromText(text);
    return r ? r->Stats.TotalSubs : -1;
}

class SaveStore : public ::testing::Test {
protected:
    void Save(int subs) {
        SaveSystem::SaveGame(Record(subs));
        ASSERT_TRUE(SaveSystem::Flush(std::chrono::seconds(10)));
    }
    // Loads through the main-thread queue as the game does, pumping frames by hand.
    std::optional<SaveData> Load() {
        int calls = 0;
        std::optional<SaveData> got;
        SaveSystem::LoadGameAsync([&](std::optional<SaveData> r) {
            ++calls;
            got = std::move(r);
        });
        EXPECT_EQ(calls, 0) << "never inside the call";
        for (int i = 0; i < 2000 && calls == 0; ++i) {
            engine::WorkerPool::Shared().WaitIdle();
            world.Step(0.01f);
        }
        EXPECT_EQ(calls, 1);
        return got;
    }
    engine::World world;
    TempSaveFolder dir;
};

TEST_F(SaveStore, FirstSaveMakesOnlyTheMainFileAndTheSecondKeepsTheFirstAsBackup) {
    Save(1);
    EXPECT_TRUE(dir.Has("saveData.json"));
    EXPECT_FALSE(dir.Has("saveData.bak.json"));
    EXPECT_FALSE(dir.Has("saveData.tmp"));
    Save(2);
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 2);
    EXPECT_EQ(SubsIn(dir.Read("saveData.bak.json")), 1);
    EXPECT_FALSE(dir.Has("saveData.tmp"));
}

TEST_F(SaveStore, ManySavesInARowEachReplaceTheLast) {
    for (int i = 1; i <= 5; ++i) Save(i);
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 5);
    EXPECT_EQ(SubsIn(dir.Read("saveData.bak.json")), 4);
}

TEST_F(SaveStore, SavesRequestedTogetherAreWrittenInOrderWithTextFixedAtTheCall) {
    SaveData s = Record(10);
    SaveSystem::SaveGame(s);
    s.Stats.TotalSubs = 20;
    SaveSystem::SaveGame(s);
    s.Stats.TotalSubs = 30;  // after the call: reaches no file
    ASSERT_TRUE(SaveSystem::Flush(std::chrono::seconds(10)));
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 20);
    EXPECT_EQ(SubsIn(dir.Read("saveData.bak.json")), 10);
}

TEST_F(SaveStore, LoadPrefersMainThenBackupThenNone) {
    const std::string good = SaveDataToText(Record(7));
    const std::string backup = SaveDataToText(Record(8));
    struct Case {
        const char* main;  // nullptr: no file
        bool hasBackup;
        int expected;      // -1: no record
    };
    const Case cases[] = {
        {nullptr, false, -1},        {"GOOD", true, 7},      {" \n\t ", true, 8}, {"{broken", true, 8},
        {"", true, 8},               {"[]", true, 8},        {nullptr, true, 8},  {"{broken", false, -1},
        {R"({"Stats":{"TotalSubs":"x"}})", true, 8},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir.File("saveData.json"));
        std::filesystem::remove(dir.File("saveData.bak.json"));
        if (c.main) dir.Write("saveData.json", std::string(c.main) == "GOOD" ? good : c.main);
        if (c.hasBackup) dir.Write("saveData.bak.json", backup);
        auto r = Load();
        EXPECT_EQ(r ? r->Stats.TotalSubs : -1, c.expected) << (c.main ? c.main : "(none)");
    }
}

TEST_F(SaveStore, BrokenMainIsReplacedByTheNextSaveAndCopiedToTheBackup) {
    dir.Write("saveData.json", "{broken");
    dir.Write("saveData.bak.json", SaveDataToText(Record(8)));
    ASSERT_EQ(Load()->Stats.TotalSubs, 8);
    Save(9);
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 9);
    EXPECT_EQ(dir.Read("saveData.bak.json"), "{broken");
}

TEST_F(SaveStore, LeftoverTemporaryFileIsNeverReadAndIsOverwritten) {
    dir.Write("saveData.tmp", SaveDataToText(Record(99)));
    EXPECT_FALSE(Load());
    Save(3);
    EXPECT_FALSE(dir.Has("saveData.tmp"));
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 3);
}

TEST_F(SaveStore, LoadWithoutAQueueRunsTheCallbackOnTheWorker) {
    dir.Write("saveData.json", SaveDataToText(Record(5)));
    std::atomic<int> got{-2};
    std::thread t([&] {
        SaveSystem::LoadGameAsync([&](std::optional<SaveData> r) { got = r ? r->Stats.TotalSubs : -1; });
    });
    t.join();
    engine::WorkerPool::Shared().WaitIdle();
    EXPECT_EQ(got.load(), 5);
}

// Fault injection ------------------------------------------------------------------------------------

class FailingOps : public SaveFileOps {
public:
    bool failWrite = false, failCopy = false, failReplace = false, failMkdir = false;
    bool WriteAllText(const std::string& p, const std::string& t) override {
        return !failWrite && SaveFileOps::WriteAllText(p, t);
    }
    bool Copy(const std::string& a, const std::string& b) override { return !failCopy && SaveFileOps::Copy(a, b); }
    bool Replace(const std::string& t, const std::string& m, const std::string& b) override {
        return !failReplace && SaveFileOps::Replace(t, m, b);
    }
    bool CreateDirectory(const std::string& p) override { return !failMkdir && SaveFileOps::CreateDirectory(p); }
};

TEST(SaveStoreFaults, EachFailingStepKeepsWhatItMust) {
    engine::World world;
    auto ops = std::make_shared<FailingOps>();
    TempSaveFolder dir(ops);
    const auto save = [](int subs) {
        SaveSystem::SaveGame(Record(subs));
        ASSERT_TRUE(SaveSystem::Flush(std::chrono::seconds(10)));
    };
    save(1);
    save(2);

    ops->failWrite = true;
    save(3);
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 2) << "a failed temp write leaves the main file";
    EXPECT_FALSE(dir.Has("saveData.tmp"));
    ops->failWrite = false;

    ops->failCopy = true;
    save(4);
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 2);
    EXPECT_EQ(SubsIn(dir.Read("saveData.bak.json")), 1);
    EXPECT_FALSE(dir.Has("saveData.tmp"));
    ops->failCopy = false;

    ops->failReplace = true;
    save(5);
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 5) << "a failed replace falls back to delete and move";
    EXPECT_EQ(SubsIn(dir.Read("saveData.bak.json")), 2);
    ops->failReplace = false;

    std::filesystem::remove_all(dir.path);
    ops->failMkdir = true;
    save(6);
    EXPECT_FALSE(std::filesystem::exists(dir.path)) << "no folder, nothing written, nothing thrown";
}

} // namespace
