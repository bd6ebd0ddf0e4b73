/*
 * Exercises SaveSystem against real files in a temporary folder: which file a load takes, how a
 * save replaces the main file and rotates the old one into the backup, and what remains when a
 * step fails. Saves are queued by SaveGame and finished by Flush, so the files are looked at only
 * after a flush. Records are told apart by TotalSubs alone, which lets one number show which file
 * a record came from. The fault tests slip FaultyOps under the save system to make chosen file
 * steps fail, then check the files left and the record a new session would load.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerPool.h"
#include "engine/core/World.h"
#include "game/Data/SaveSystem.h"
#include "tests/game/Data/SaveTestSupport.h"
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/io/Log.h"

namespace {

SaveData Record(int subs) {
    SaveData s;
    s.Stats.TotalSubs = subs;
    return s;
}

// Gives -1 for a text that is no record, so expecting a count of 0 or more also checks that the
// file parses.
int SubsIn(const std::string& text) {
    auto r = SaveDataFromText(text);
    return r ? r->Stats.TotalSubs : -1;
}

class SaveStore : public ::testing::Test {
protected:
    // Waits for the write, so the files can be examined as soon as this returns. A failed ASSERT
    // leaves only this helper, not the test that called it.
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
        // WaitIdle lets the worker finish reading, and the step then runs what it posted to the
        // main thread. The limit of 2000 frames turns a callback that never comes into a failed
        // expectation instead of a hang.
        for (int i = 0; i < 2000 && calls == 0; ++i) {
            engine::WorkerPool::Shared().WaitIdle();
            world.Step(0.01f);
        }
        EXPECT_EQ(calls, 1);
        return got;
    }
    // Declared before dir, so it is built first and destroyed last; the fault tests create the two
    // in the same order.
    engine::World world;
    TempSaveFolder dir;
};

TEST_F(SaveStore, FirstSaveMakesOnlyTheMainFileAndTheSecondKeepsTheFirstAsBackup) {
    Save(1);
    EXPECT_TRUE(dir.Has("saveData.json"));
    EXPECT_FALSE(dir.Has("saveData.bak.json"));
    EXPECT_FALSE(dir.Has("saveData.tmp"));
    // With a main file in place, the second save moves record 1 to the backup before record 2
    // takes its name.
    Save(2);
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 2);
    EXPECT_EQ(SubsIn(dir.Read("saveData.bak.json")), 1);
    EXPECT_FALSE(dir.Has("saveData.tmp"));
}

TEST_F(SaveStore, ManySavesInARowEachReplaceTheLast) {
    for (int i = 1; i <= 5; ++i)
        Save(i);
    // One older generation is kept: after saves 1 to 5 the main file holds 5 and the backup 4.
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 5);
    EXPECT_EQ(SubsIn(dir.Read("saveData.bak.json")), 4);
}

TEST_F(SaveStore, SavesRequestedTogetherAreWrittenInOrderWithTextFixedAtTheCall) {
    SaveData s = Record(10);
    // The record is turned into text during this call, so the change to 20 below cannot leak into
    // the first save. The backup ending with 10 also proves that two waiting saves are both
    // written, not merged into the newer one.
    SaveSystem::SaveGame(s);
    s.Stats.TotalSubs = 20;
    SaveSystem::SaveGame(s);
    s.Stats.TotalSubs = 30; // after the call: reaches no file
    ASSERT_TRUE(SaveSystem::Flush(std::chrono::seconds(10)));
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 20);
    EXPECT_EQ(SubsIn(dir.Read("saveData.bak.json")), 10);
}

TEST_F(SaveStore, LoadPrefersMainThenBackupThenNone) {
    const std::string good = SaveDataToText(Record(7));
    const std::string backup = SaveDataToText(Record(8));
    struct Case {
        const char* main; // nullptr: no file
        bool hasBackup;
        int expected; // -1: no record
    };
    // The main file's good record is 7 and the backup's is 8, so the expected number names the
    // file that was used. Empty, blank, malformed and wrongly typed main files all fall through to
    // the backup.
    const Case cases[] = {
        {nullptr, false, -1}, {"GOOD", true, 7},      {" \n\t ", true, 8},
        {"{broken", true, 8}, {"", true, 8},          {"[]", true, 8},
        {nullptr, true, 8},   {"{broken", false, -1}, {R"({"Stats":{"TotalSubs":"x"}})", true, 8},
    };
    for (const Case& c : cases) {
        // Removing a file that does not exist is no error, so the first round needs no special
        // case.
        std::filesystem::remove(dir.File("saveData.json"));
        std::filesystem::remove(dir.File("saveData.bak.json"));
        // GOOD is a marker replaced by the text of record 7; any other string is written as it
        // stands.
        if (c.main) dir.Write("saveData.json", std::string(c.main) == "GOOD" ? good : c.main);
        if (c.hasBackup) dir.Write("saveData.bak.json", backup);
        auto r = Load();
        EXPECT_EQ(r ? r->Stats.TotalSubs : -1, c.expected) << (c.main ? c.main : "(none)");
    }
}

TEST_F(SaveStore, BrokenMainIsSetAsideByTheFirstSaveAndTheBackupKept) {
    dir.Write("saveData.json", "{broken");
    dir.Write("saveData.bak.json", SaveDataToText(Record(8)));
    // The load runs before the save, as at a game start, and falls back to the backup's record 8.
    ASSERT_EQ(Load()->Stats.TotalSubs, 8);
    // The normal rotation would put the broken text over record 8, the only good one left. The
    // broken file is moved aside instead and the backup is left alone.
    Save(9);
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 9);
    EXPECT_EQ(SubsIn(dir.Read("saveData.bak.json")), 8)
        << "the good backup is not traded for the broken file";
    EXPECT_EQ(dir.Read("saveData.json.corrupt-1"), "{broken");
    Save(10); // from now on the main file is the session's own and rotates as usual
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 10);
    EXPECT_EQ(SubsIn(dir.Read("saveData.bak.json")), 9);
    EXPECT_FALSE(dir.Has("saveData.json.corrupt-2"));
}

// Nested(2) gives [[]]. The brackets balance, so the text is valid JSON and its depth is the only
// ground for refusing it.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(SaveStore, MainNestedDeeperThanAnyRecordIsRefusedAndTheBackupLoads) {
    // A parser that calls itself once per level could run out of stack on these. Two of them hide
    // the depth under an unknown key, which shows that skipped values are held to the limit too.
    const std::string files[] = {
        R"({"Junk":)" + Nested(40000) + "}",
        R"({"Player":{"Junk":)" + Nested(40000) + "}}",
        Nested(100000),
        std::string(100000, '{'),
    };
    for (const std::string& main : files) {
        dir.Write("saveData.json", main);
        dir.Write("saveData.bak.json", SaveDataToText(Record(8)));
        auto r = Load();
        EXPECT_EQ(r ? r->Stats.TotalSubs : -1, 8) << main.substr(0, 24);
    }
    // Brackets inside texts are not nesting, and a record as deep as any real one reads.
    SaveData named = Record(4);
    // A depth count that did not notice the quotes would take this name for 5000 levels and refuse
    // a good record.
    named.Profile.Name = std::string(5000, '[');
    EXPECT_EQ(SubsIn(SaveDataToText(named)), 4);
}

TEST_F(SaveStore, LeftoverTemporaryFileIsNeverReadAndIsOverwritten) {
    // A complete, readable record, so only its file name keeps it from being loaded; the load must
    // still give nothing.
    dir.Write("saveData.tmp", SaveDataToText(Record(99)));
    EXPECT_FALSE(Load());
    Save(3);
    EXPECT_FALSE(dir.Has("saveData.tmp"));
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 3);
}

TEST_F(SaveStore, LoadWithoutAQueueRunsTheCallbackOnTheWorker) {
    dir.Write("saveData.json", SaveDataToText(Record(5)));
    // Atomic because the callback writes it from a worker thread. The start value -2 separates a
    // callback that never ran from one that got no record, which stores -1.
    std::atomic<int> got{-2};
    std::thread t([&] {
        SaveSystem::LoadGameAsync([&](std::optional<SaveData> r) { got = r ? r->Stats.TotalSubs : -1; });
    });
    // Joining first makes sure the load has been requested before WaitIdle; otherwise the pool
    // might be idle simply because nothing had been queued yet.
    t.join();
    engine::WorkerPool::Shared().WaitIdle();
    EXPECT_EQ(got.load(), 5);
}

// Fault injection ------------------------------------------------------------------------------------

// The failures below are logged on purpose; they need not fill the test output.
struct QuietLog {
    // Only stderr is switched off: added sinks still get every line, which the logging test below
    // depends on. The destructor switches it on again even when an ASSERT leaves the test early.
    QuietLog() { engine::Log::SetStderrEnabled(false); }
    ~QuietLog() { engine::Log::SetStderrEnabled(true); }
};

// Fails the chosen call of a file step (or every call of it), and reads of one file.
class FaultyOps : public SaveFileOps {
public:
    std::map<std::string, int> fail; // step -> the call that fails, counting from 1; 0: every call
    std::map<std::string, int> calls;
    // Compared with the full path, so it is set from dir.File(). The file itself stays whole; only
    // reading it through these operations fails.
    std::string unreadable;
    int error = EIO; // what a failing step leaves in errno

    // Every call is counted, whether it fails or not, so {"rename", 2} lets the first rename
    // through, fails the second and lets the third through again.
    bool Fails(const std::string& step) {
        const int n = ++calls[step];
        const auto found = fail.find(step);
        const bool fails = found != fail.end() && (found->second == 0 || found->second == n);
        // Set just before returning, so the caller finds the reason in errno as it would after a
        // failed system call.
        if (fails) errno = error;
        return fails;
    }
    bool CreateDirectory(const std::string& p) override {
        // An injected failure skips the real operation, so the disk stays as it was. The other
        // overrides that ask Fails work the same way.
        return !Fails("mkdir") && SaveFileOps::CreateDirectory(p);
    }
    bool ReadAllText(const std::string& p, std::string& out) override {
        // Neither counted nor given an errno, unlike the other steps: a read fails by path, as
        // often as it is tried.
        return p != unreadable && SaveFileOps::ReadAllText(p, out);
    }
    bool WriteAllText(const std::string& p, const std::string& t) override {
        return !Fails("write") && SaveFileOps::WriteAllText(p, t);
    }
    bool SyncFile(const std::string& p) override { return !Fails("sync") && SaveFileOps::SyncFile(p); }
    bool Copy(const std::string& a, const std::string& b) override {
        return !Fails("copy") && SaveFileOps::Copy(a, b);
    }
    bool Link(const std::string& a, const std::string& b) override {
        return !Fails("link") && SaveFileOps::Link(a, b);
    }
    bool Rename(const std::string& a, const std::string& b) override {
        return !Fails("rename") && SaveFileOps::Rename(a, b);
    }
    bool Unlink(const std::string& p) override { return !Fails("unlink") && SaveFileOps::Unlink(p); }
    bool SyncFolder(const std::string& p) override { return !Fails("syncdir") && SaveFileOps::SyncFolder(p); }
};

// The records checked through Holds count from 1, which leaves 0 and -1 free for these two
// meanings.
constexpr int Absent = -1, NotARecord = 0;

// What a file holds: Absent, NotARecord, or the record's TotalSubs.
int Holds(const TempSaveFolder& dir, const std::string& name) {
    if (!dir.Has(name)) return Absent;
    // SubsIn answers -1 for a text that is no record, the same number as Absent, so it is changed
    // to NotARecord here.
    const int subs = SubsIn(dir.Read(name));
    return subs < 0 ? NotARecord : subs;
}

// Each case: the files before, the session loads, one save of record 3 with the injected failures, then
// the files left and the record the next start loads.
TEST(SaveStoreFaults, EachInjectedFailureLeavesFilesThatLoadARecordTheGameHad) {
    // The three states a session can find the main file in. Only Ours may be rotated into the
    // backup; the other two are set aside, because the session never read a record from them.
    enum class Main { Ours, Broken, Unreadable };
    struct Case {
        const char* what;
        Main main; // Ours: main 2 loaded by the session; Broken: "{broken"; Unreadable: a record 5 that fails
                   // to read
        std::map<std::string, int> fail;
        // The first four are results of Holds after the save; loads is the TotalSubs that a new
        // session reads.
        int mainAfter, backupAfter, asideAfter, tempAfter, loads;
    };
    // The rename numbers depend on the path taken. With a main of our own, rename 1 puts the
    // staged backup in place and rename 2 the temp file, so a failed second one leaves record 2 in
    // both files. With a broken main, rename 1 sets it aside and rename 2 places the temp file,
    // and the backup stays at 1. Setting aside also syncs the folder: if that fails, the save
    // stops with no main file and the backup is what loads.
    const Case cases[] = {
        {"nothing fails", Main::Ours, {}, 3, 2, Absent, Absent, 3},
        {"temp write", Main::Ours, {{"write", 0}}, 2, 1, Absent, Absent, 2},
        {"temp sync", Main::Ours, {{"sync", 0}}, 2, 1, Absent, Absent, 2},
        {"link: the backup is a synced copy", Main::Ours, {{"link", 0}}, 3, 2, Absent, Absent, 3},
        {"link and copy", Main::Ours, {{"link", 0}, {"copy", 0}}, 2, 1, Absent, Absent, 2},
        {"rename of the staged backup", Main::Ours, {{"rename", 1}}, 2, 1, Absent, Absent, 2},
        {"rename of the temp file", Main::Ours, {{"rename", 2}}, 2, 2, Absent, Absent, 2},
        {"unlink", Main::Ours, {{"unlink", 0}}, 3, 2, Absent, Absent, 3},
        {"rename of the temp file and unlink",
         Main::Ours,
         {{"rename", 2}, {"unlink", 0}},
         2,
         2,
         Absent,
         3,
         2},
        {"broken main, nothing fails", Main::Broken, {}, 3, 1, NotARecord, Absent, 3},
        {"broken main, setting it aside", Main::Broken, {{"rename", 1}}, NotARecord, 1, Absent, Absent, 1},
        {"broken main, folder sync", Main::Broken, {{"syncdir", 0}}, Absent, 1, NotARecord, Absent, 1},
        {"broken main, rename of the temp file",
         Main::Broken,
         {{"rename", 2}},
         Absent,
         1,
         NotARecord,
         Absent,
         1},
        {"broken main, link", Main::Broken, {{"link", 0}}, 3, 1, NotARecord, Absent, 3},
        {"unreadable main, nothing fails", Main::Unreadable, {}, 3, 1, 5, Absent, 3},
        {"unreadable main, temp write", Main::Unreadable, {{"write", 0}}, 5, 1, Absent, Absent, 5},
    };
    const QuietLog quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World world;
        auto ops = std::make_shared<FaultyOps>();
        TempSaveFolder dir(ops);
        // Each file starts with its own number: 1 in the backup, 2 or 5 in the main file, and 3
        // for the save to come. Any number found later therefore tells where it came from.
        dir.Write("saveData.bak.json", SaveDataToText(Record(1)));
        dir.Write("saveData.json", c.main == Main::Ours     ? SaveDataToText(Record(2))
                                   : c.main == Main::Broken ? "{broken"
                                                            : SaveDataToText(Record(5)));
        if (c.main == Main::Unreadable) ops->unreadable = dir.File("saveData.json");
        // Reading first tells the session whether the main file is its own. The failures are armed
        // only afterwards, so they hit the save and not this load.
        auto loaded = SaveSystem::ReadRecord();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->Stats.TotalSubs, c.main == Main::Ours ? 2 : 1);

        ops->unreadable.clear(); // the read error was a passing one
        ops->fail = c.fail;
        // Counting starts over, so {"rename", 1} means the first rename of this save.
        ops->calls.clear();
        SaveSystem::SaveGame(Record(3));
        // Flush reports that the queue was worked off, not that the record landed: it is true even
        // in the cases where the write fails.
        ASSERT_TRUE(SaveSystem::Flush(std::chrono::seconds(10)));

        EXPECT_EQ(Holds(dir, "saveData.json"), c.mainAfter);
        EXPECT_EQ(Holds(dir, "saveData.bak.json"), c.backupAfter);
        EXPECT_EQ(Holds(dir, "saveData.json.corrupt-1"), c.asideAfter);
        EXPECT_EQ(Holds(dir, "saveData.tmp"), c.tempAfter);
        EXPECT_FALSE(dir.Has("saveData.bak.json.tmp")) << "the staged backup never stays behind";
        // Begins a new session on the same files, so the next read depends on what the disk holds
        // and not on what the previous session had learned.
        SaveSystem::UseFolder(dir.path);
        auto next = SaveSystem::ReadRecord();
        EXPECT_EQ(next ? next->Stats.TotalSubs : -1, c.loads) << "the record the next start loads";
    }
}

TEST(SaveStoreFaults, AFolderThatCannotBeMadeWritesNothing) {
    const QuietLog quiet;
    engine::World world;
    auto ops = std::make_shared<FaultyOps>();
    TempSaveFolder dir(ops);
    // Takes the folder away so that the save has to go through its mkdir step, which is set to
    // fail on every call.
    std::filesystem::remove_all(dir.path);
    ops->fail = {{"mkdir", 0}};
    SaveSystem::SaveGame(Record(6));
    ASSERT_TRUE(SaveSystem::Flush(std::chrono::seconds(10)));
    EXPECT_FALSE(std::filesystem::exists(dir.path)) << "no folder, nothing written, nothing thrown";
}

TEST(SaveStoreFaults, AnUnreadableMainIsKeptAndEverySaveOfTheSessionLands) {
    engine::World world;
    auto ops = std::make_shared<FaultyOps>();
    TempSaveFolder dir(ops);
    dir.Write("saveData.json", SaveDataToText(Record(5)));
    // Stays set for the whole test, so the main file's path cannot be read even after a save has
    // replaced it.
    ops->unreadable = dir.File("saveData.json");
    EXPECT_FALSE(SaveSystem::ReadRecord()) << "no backup: a fresh game";
    // The first save sets record 5 aside and writes 1. The later ones rotate without needing to
    // read the main file, so after the third the main file holds 3 and the backup 2.
    for (int subs = 1; subs <= 3; ++subs) {
        SaveSystem::SaveGame(Record(subs));
        ASSERT_TRUE(SaveSystem::Flush(std::chrono::seconds(10)));
        EXPECT_EQ(Holds(dir, "saveData.json"), subs);
    }
    EXPECT_EQ(Holds(dir, "saveData.bak.json"), 2);
    EXPECT_EQ(Holds(dir, "saveData.json.corrupt-1"), 5)
        << "the file the session could not read is kept whole";
}

// A main file that is no regular file of its own, or too large to be a record, is not read (a pipe does
// not stall the load, /dev/zero does not exhaust memory, a huge file ends in no bad_alloc that would skip
// the backup): the backup loads, and the first save sets the entry aside, never writing through it.
TEST_F(SaveStore, AMainThatIsNoFileOfItsOwnOrTooLargeFallsBackToTheBackup) {
    // A perfectly readable record, so following the link would show up as 77 in place of the
    // backup's 8.
    const std::string elsewhere = dir.File("elsewhere.json");
    dir.Write("elsewhere.json", SaveDataToText(Record(77)));
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;
    };
    const Case cases[] = {
        {"pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"link to a record",
         [&](const std::string& p) { ASSERT_EQ(::symlink(elsewhere.c_str(), p.c_str()), 0); }},
        {"link to /dev/zero", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
        {"100 MB",
         [](const std::string& p) {
             // Truncating to a larger size extends the file: 100 << 20 is 104857600 bytes, all
             // zero after the brace, without writing them out.
             engine::Files::WriteAllText(p, "{");
             ASSERT_EQ(::truncate(p.c_str(), 100 << 20), 0);
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The round before left an ordinary record under this name, and mkfifo and symlink both
        // fail if the name is taken.
        std::filesystem::remove(dir.File("saveData.json"));
        c.plant(dir.File("saveData.json"));
        dir.Write("saveData.bak.json", SaveDataToText(Record(8)));
        SaveSystem::UseFolder(dir.path); // a new session
        auto loaded = Load();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->Stats.TotalSubs, 8);
        Save(9);
        EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 9);
        EXPECT_EQ(SubsIn(dir.Read("saveData.bak.json")), 8);
        // Had the save written through the link, the name would still be a link and the new record
        // would sit in its target.
        EXPECT_FALSE(std::filesystem::is_symlink(dir.File("saveData.json")));
        // symlink_status looks at the entry itself and not at what it points to. The number goes
        // up with each case because the copies set aside by earlier rounds are still in the
        // folder.
        EXPECT_TRUE(std::filesystem::exists(
            std::filesystem::symlink_status(dir.File("saveData.json.corrupt-" + std::to_string(++n)))));
    }
    EXPECT_EQ(SubsIn(dir.Read("elsewhere.json")), 77) << "the link's target is untouched";
}

// With 999 set-aside copies beside a broken main the names once ran out and every save was dropped.
TEST_F(SaveStore, SavesLandBesideAThousandSetAsideCopiesAndOnlyTheNewestStay) {
    for (int n = 1; n <= 999; ++n)
        engine::Files::WriteAllText(dir.File("saveData.json.corrupt-" + std::to_string(n)), "{old", false);
    dir.Write("saveData.json", "{broken");
    EXPECT_FALSE(Load());
    Save(4);
    EXPECT_EQ(SubsIn(dir.Read("saveData.json")), 4);
    // The new copy takes the number after the highest one present, 999 + 1, rather than stopping
    // at three digits.
    EXPECT_EQ(dir.Read("saveData.json.corrupt-1000"), "{broken");
    int kept = 0;
    // starts_with gives a bool, so each matching name adds 1. The save has removed older copies
    // down to KeptAsideFiles, and the check above shows that number 1000 is among those kept.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        kept += entry.path().filename().string().starts_with("saveData.json.corrupt-");
    EXPECT_EQ(kept, engine::Files::KeptAsideFiles);
}

// A full disk or a read-only folder is said once, with why, while the session goes on; the first save
// that lands again says so once.
TEST(SaveStoreFaults, SavingThatFailsIsLoggedOnceAndOnceAgainWhenItWorks) {
    engine::World world;
    auto ops = std::make_shared<FaultyOps>();
    TempSaveFolder dir(ops);
    std::vector<std::string> lines;
    const QuietLog quiet;
    // Keeps only the save system's own lines, so messages from other parts cannot upset the exact
    // comparison at the end.
    const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view m) {
        if (m.starts_with("[Save]")) lines.emplace_back(m);
    });
    const auto saves = [&](int count) {
        for (int i = 0; i < count; ++i) {
            SaveSystem::SaveGame(Record(i));
            ASSERT_TRUE(SaveSystem::Flush(std::chrono::seconds(10)));
        }
    };
    // A save that works from the start logs nothing; the message about working again needs a
    // failure before it.
    saves(1);
    ops->error = ENOSPC;
    ops->fail = {{"write", 0}};
    // Three failed saves give one line, and of the two good ones that follow only the first gives
    // another. The second run of failures is reported anew because saving had recovered in
    // between.
    saves(3);
    ops->fail.clear();
    saves(2);
    ops->error = EROFS;
    ops->fail = {{"rename", 0}};
    saves(2);
    // The sink holds a reference to lines, so it is removed before that list goes out of scope.
    engine::Log::RemoveSink(sink);
    // The system's wording for an error differs between platforms, so the expected text is asked
    // for at run time.
    const std::string noSpace = std::error_code(ENOSPC, std::generic_category()).message();
    const std::string readOnly = std::error_code(EROFS, std::generic_category()).message();
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "[Save] Saving fails: could not write " + dir.File("saveData.tmp") + " (" + noSpace + ")",
            "[Save] Saving works again",
            "[Save] Saving fails: could not replace " + dir.File("saveData.json") + " (" + readOnly + ")",
        }));
}

// Only the quit puts the folder on the device; autosaves leave it to the file system.
TEST(SaveStoreFaults, OnlyTheLastSaveOfASessionSyncsTheFolder) {
    engine::World world;
    auto ops = std::make_shared<FaultyOps>();
    TempSaveFolder dir(ops);
    for (int subs = 1; subs <= 3; ++subs)
        SaveSystem::SaveGame(Record(subs));
    ASSERT_TRUE(SaveSystem::Flush(std::chrono::seconds(10)));
    // Indexing the map creates a 0 for a step that was never called, so this reads correctly even
    // when no sync was tried.
    EXPECT_EQ(ops->calls["syncdir"], 0);
    SaveSystem::SaveGame(Record(4));
    ASSERT_TRUE(SaveSystem::FlushAndSyncFolder(std::chrono::seconds(10)));
    // Exactly one sync, made by FlushAndSyncFolder. No broken main file is involved here, so
    // setting aside, which syncs the folder as well, adds none.
    EXPECT_EQ(ops->calls["syncdir"], 1);
    EXPECT_EQ(Holds(dir, "saveData.json"), 4);
}

} // namespace
