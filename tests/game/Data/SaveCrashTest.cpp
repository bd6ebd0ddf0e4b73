// Kills a saving child process at random moments; after every kill the files must load to a record the
// child asked to save: the last finished one or the one under way, never a mix, never none.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <map>
#include <random>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "game/Data/SaveSystem.h"
#include "tests/game/Data/SaveTestSupport.h"

extern char** environ;

TEST(SaveCrash, KilledAtRandomMomentsTheFilesAlwaysHoldOneWholeRecord) {
    TempSaveFolder dir;
    const std::string marksPath = dir.File("marks");
    {
        const int fd = ::open(marksPath.c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 2 * sizeof(int)), 0);
        ::close(fd);
    }
    const int fd = ::open(marksPath.c_str(), O_RDWR);
    auto* marks = static_cast<volatile int*>(
        ::mmap(nullptr, 2 * sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    ASSERT_NE(marks, MAP_FAILED);

    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayMicros(200, 6000);
    std::map<int, int> killsByStep;
    const int kills = 300;
    for (int k = 0; k < kills; ++k) {
        std::string child = SAVE_CRASH_CHILD;
        char* argv[] = {child.data(), dir.path.data(), const_cast<char*>(marksPath.c_str()), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(::posix_spawn(&pid, child.c_str(), nullptr, nullptr, argv, environ), 0);
        // Real time, on purpose: the point is to stop a real process somewhere inside its file work.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);

        const int step = marks[0];
        const int finished = marks[1];
        ++killsByStep[step];
        SaveSystem::UseFolder(dir.path);
        std::optional<SaveData> loaded = SaveSystem::ReadRecord();
        if (finished == 0) continue; // killed before its first save finished: none is allowed
        ASSERT_TRUE(loaded) << "kill " << k << " at step " << step << " left no record";
        const int subs = loaded->Stats.TotalSubs;
        EXPECT_EQ(loaded->Stats.TotalViews, subs) << "a mix of two records";
        EXPECT_EQ(loaded->Profile.Name, std::to_string(subs));
        EXPECT_TRUE(subs == finished || subs == finished + 1)
            << "kill " << k << " at step " << step << ": loaded " << subs << ", last finished " << finished;
        marks[0] = 0;
    }
    std::string report = "kills by write step:";
    for (const auto& [step, n] : killsByStep)
        report += " step" + std::to_string(step) + "=" + std::to_string(n);
    std::cout << report << "\n";
    RecordProperty("KillsByStep", report);
    ::munmap(const_cast<int*>(marks), 2 * sizeof(int));
    ::close(fd);
}

namespace {

// Runs the child's first save, ended just before its stopAt-th file step; true when it was ended there.
bool FirstSaveKilledAt(const std::string& folder, int stopAt, bool unreadableMain) {
    std::string child = SAVE_CRASH_CHILD;
    std::string n = std::to_string(stopAt);
    std::string flag = "--first-save", unreadable = "--unreadable-main";
    std::vector<char*> argv = {child.data(), const_cast<char*>(folder.c_str()), flag.data(), n.data()};
    if (unreadableMain) argv.push_back(unreadable.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, child.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    return WIFSIGNALED(status);
}

int SubsOf(const TempSaveFolder& dir, const std::string& name) {
    auto record = SaveDataFromText(dir.Read(name));
    return record ? record->Stats.TotalSubs : -1;
}

} // namespace

// A main file the game cannot use beside a good backup: whichever file step of the first save the kill
// comes before, the next start loads a record the game had, the backup stays whole, and a main file that
// held a record is never lost.
TEST(SaveCrash, KilledAtEachStepOfTheFirstSaveBesideABrokenOrUnreadableMain) {
    struct Case {
        const char* what;
        std::string main;
        bool unreadable;
    };
    SaveData newer;
    newer.Stats.TotalSubs = 200;
    const Case cases[] = {
        {"broken main", "{\"Player\":{\"Position\":{\"x\":1", false},
        {"deeply nested main", "{\"Junk\":" + std::string(40000, '[') + std::string(40000, ']') + "}", false},
        {"unreadable main holding a newer record", SaveDataToText(newer), true},
    };
    SaveData backup;
    backup.Stats.TotalSubs = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int stopAt = 1;
        for (;; ++stopAt) {
            ASSERT_LT(stopAt, 100) << "the first save never ended";
            TempSaveFolder dir;
            dir.Write("saveData.json", c.main);
            dir.Write("saveData.bak.json", SaveDataToText(backup));
            const bool killed = FirstSaveKilledAt(dir.path, stopAt, c.unreadable);

            SaveSystem::UseFolder(dir.path);
            const std::optional<SaveData> loaded = SaveSystem::ReadRecord();
            ASSERT_TRUE(loaded) << "killed before step " << stopAt << ": no record";
            const int subs = loaded->Stats.TotalSubs;
            EXPECT_TRUE(subs == 100 || subs == 101 || (c.unreadable && subs == 200))
                << "killed before step " << stopAt << ": loaded " << subs;
            EXPECT_EQ(SubsOf(dir, "saveData.bak.json"), 100) << "killed before step " << stopAt;
            const bool mainKept =
                dir.Read("saveData.json") == c.main || dir.Read("saveData.json.corrupt-1") == c.main;
            EXPECT_TRUE(mainKept) << "killed before step " << stopAt
                                  << ": the main file it could not use is gone";
            if (!killed) {
                EXPECT_EQ(subs, 101) << "a save that ends is the one loaded next";
                break;
            }
        }
        EXPECT_GT(stopAt, 5) << "the first save has its steps";
    }
}
