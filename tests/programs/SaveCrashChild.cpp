// Saves until it is killed; the crash test checks after every kill that the files load to a record the
// game had. Two ways to run:
//
//   save_crash_child FOLDER MARKS_FILE
//     saves distinct records in a loop; the test kills it at random moments. MARKS_FILE holds two ints,
//     shared by memory map: the write step under way, and the number of the last save that finished.
//   save_crash_child FOLDER --first-save N [--unreadable-main]
//     loads as the game does (optionally failing every read of the main file), then makes one save and
//     kills itself just before its N-th file step; exit code 0 when the save had fewer steps than N.
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "game/Data/SaveSystem.h"

namespace {

volatile int* marks = nullptr;

class MarkingOps : public SaveFileOps {
public:
    void OnStep(int step) override { marks[0] = step; }
};

// Counts the file steps of the save and ends the process, as a kill would, before the chosen one.
class StoppingOps : public SaveFileOps {
public:
    int stopAt = 0;
    std::string unreadable;
    bool counting = false;

    bool DirectoryExists(const std::string& p) override { return Step() && SaveFileOps::DirectoryExists(p); }
    bool CreateDirectory(const std::string& p) override { return Step() && SaveFileOps::CreateDirectory(p); }
    bool Exists(const std::string& p) override { return Step() && SaveFileOps::Exists(p); }
    bool ReadAllText(const std::string& p, std::string& out) override {
        return p != unreadable && SaveFileOps::ReadAllText(p, out);
    }
    bool WriteAllText(const std::string& p, const std::string& t) override {
        return Step() && SaveFileOps::WriteAllText(p, t);
    }
    bool SyncFile(const std::string& p) override { return Step() && SaveFileOps::SyncFile(p); }
    bool Copy(const std::string& a, const std::string& b) override {
        return Step() && SaveFileOps::Copy(a, b);
    }
    bool Link(const std::string& a, const std::string& b) override {
        return Step() && SaveFileOps::Link(a, b);
    }
    bool Rename(const std::string& a, const std::string& b) override {
        return Step() && SaveFileOps::Rename(a, b);
    }
    bool Unlink(const std::string& p) override { return Step() && SaveFileOps::Unlink(p); }
    bool SyncFolder(const std::string& p) override { return Step() && SaveFileOps::SyncFolder(p); }

private:
    int steps = 0;
    bool Step() {
        if (counting && ++steps == stopAt) ::kill(::getpid(), SIGKILL);
        return true;
    }
};

SaveData Numbered(int i) {
    SaveData record;
    record.Stats.TotalSubs = i;
    record.Stats.TotalViews = i; // the two must always agree: a torn file would show it
    record.Player.ArrivedFurnitureNames.assign(20, std::string(200, static_cast<char>('a' + i % 26)));
    record.Profile.Name = std::to_string(i);
    return record;
}

int FirstSave(const std::string& folder, int stopAt, bool unreadableMain) {
    auto ops = std::make_shared<StoppingOps>();
    ops->stopAt = stopAt;
    SaveSystem::UseFolder(folder, ops);
    if (unreadableMain) ops->unreadable = SaveSystem::savePath;
    const std::optional<SaveData> loaded = SaveSystem::ReadRecord();
    ops->counting = true;
    SaveSystem::WriteText(SaveDataToText(Numbered(loaded ? loaded->Stats.TotalSubs + 1 : 1)));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[2]) == "--first-save")
        return FirstSave(argv[1], std::stoi(argv[3]),
                         argc >= 5 && std::string(argv[4]) == "--unreadable-main");
    if (argc != 3) return 2;
    const int fd = ::open(argv[2], O_RDWR);
    if (fd < 0) return 2;
    void* map = ::mmap(nullptr, 2 * sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) return 2;
    marks = static_cast<volatile int*>(map);
    SaveSystem::UseFolder(argv[1], std::make_shared<MarkingOps>());
    SaveSystem::ReadRecord(); // a session loads before it saves; the write depends on what it found
    for (int i = marks[1] + 1;; ++i) {
        SaveSystem::WriteText(SaveDataToText(Numbered(i)));
        marks[0] = 0;
        marks[1] = i;
    }
}
