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
    auto* marks = static_cast<volatile int*>(::mmap(nullptr, 2 * sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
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
        if (finished == 0) continue;  // killed before its first save finished: none is allowed
        ASSERT_TRUE(loaded) << "kill " << k << " at step " << step << " left no record";
        const int subs = loaded->Stats.TotalSubs;
        EXPECT_EQ(loaded->Stats.TotalViews, subs) << "a mix of two records";
        EXPECT_EQ(loaded->Profile.Name, std::to_string(subs));
        EXPECT_TRUE(subs == finished || subs == finished + 1)
            << "kill " << k << " at step " << step << ": loaded " << subs << ", last finished " << finished;
        marks[0] = 0;
    }
    std::string report = "kills by write step:";
    for (const auto& [step, n] : killsByStep) report += " step" + std::to_string(step) + "=" + std::to_string(n);
    std::cout << report << "\n";
    RecordProperty("KillsByStep", report);
    ::munmap(const_cast<int*>(marks), 2 * sizeof(int));
    ::close(fd);
}
