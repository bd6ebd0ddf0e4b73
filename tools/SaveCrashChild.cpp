// Saves distinct records in a loop until it is killed. The crash test kills it at random moments and
// checks that the files always load to one whole record the child asked for.
//
//   save_crash_child FOLDER MARKS_FILE
// MARKS_FILE holds two ints, shared by memory map: the write step under way, and the number of the
// last save that finished.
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const int fd = ::open(argv[2], O_RDWR);
    if (fd < 0) return 2;
    void* map = ::mmap(nullptr, 2 * sizeof(int), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) return 2;
    marks = static_cast<volatile int*>(map);
    SaveSystem::UseFolder(argv[1], std::make_shared<MarkingOps>());
    SaveSystem::ReadRecord();  // a session loads before it saves; the write depends on what it found
    for (int i = marks[1] + 1;; ++i) {
        SaveData record;
        record.Stats.TotalSubs = i;
        record.Stats.TotalViews = i;  // the two must always agree: a torn file would show it
        record.Player.ArrivedFurnitureNames.assign(20, std::string(200, static_cast<char>('a' + i % 26)));
        record.Profile.Name = std::to_string(i);
        SaveSystem::WriteText(SaveDataToText(record));
        marks[0] = 0;
        marks[1] = i;
    }
}
