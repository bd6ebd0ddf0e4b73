#pragma once
// Keeps the save record on the device: writes go through a temporary file to the main file, keeping the
// previous main file as the backup; loads read the main file, else the backup, off the main thread.
// No failure reaches the caller: a lost save is lost, a failed load gives none. The log says once that
// saving fails, and why, and once again when a save lands again.
//
// A good backup is never traded for a main file the session did not load (it did not parse, could not be
// read, was blank, too large, or no regular file at all): the first save moves that entry aside to
// "saveData.json.corrupt-N" (the newest few are kept) and leaves the backup as it is. A main file that failed
// to read only once may well be newer than the backup the session started from; this way it is kept, not
// overwritten.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/io/FileOps.h"
#include "game/Data/SaveData.h"

// The file work the store does, behind one seam so tests can make any step fail.
class SaveFileOps : public engine::FileOps {
public:
    // Called before each write step with its number (2: the temporary file, 3: a main file this session
    // did not load is set aside, 4: the backup and the main file take their new contents); the crash
    // tester records it.
    virtual void OnStep(int /*step*/) {}
};

class SaveSystem {
public:
    using LoadCallback = std::function<void(std::optional<SaveData>)>;

    static void SaveGame(const SaveData& record);
    static void LoadGameAsync(LoadCallback callback);

    // Waits until every queued write is on the disk, or the time runs out; true when the queue is empty.
    // The quit save uses it so the last save is not lost when the process ends.
    static bool Flush(std::chrono::milliseconds timeout);
    // Flush, then the folder's names put on the device once, so the session's last save survives a power
    // cut right after the game ends. For the quit only: autosaves go without it.
    static bool FlushAndSyncFolder(std::chrono::milliseconds timeout);

    // Save requests are numbered from 1 in the order made. LastWritten is the newest whose text reached
    // the disk, so a caller can wait until a change of its own is safe (a store purchase is confirmed
    // only then).
    static std::uint64_t LastRequested();
    static std::uint64_t LastWritten();

    static std::string folder;
    static std::string savePath;
    static std::string backupPath;
    static std::string tempPath;
    static std::mutex ioLock;

    // Points the store at another folder and file seam (tests, the crash tester); waits for pending writes.
    static void UseFolder(const std::string& folderPath, std::shared_ptr<SaveFileOps> ops = nullptr);
    // The write of one text, under ioLock. Public for the crash tester.
    // False when the text did not reach the disk.
    static bool WriteText(const std::string& text);
    // The load's read; it also notes whether the main file gave the record, which the next write needs.
    static std::optional<SaveData> ReadRecord();

private:
    static void EnsurePaths();
};
