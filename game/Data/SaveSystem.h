#pragma once
// Keeps the save record on the device: writes go through a temporary file to the main file, keeping the
// previous main file as the backup; loads read the main file, else the backup, off the main thread.
// Nothing is logged and no failure reaches the caller: a lost save is lost, a failed load gives none.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "game/Data/SaveData.h"

// The file work the store does, behind one seam so tests can make any step fail.
class SaveFileOps {
public:
    virtual ~SaveFileOps() = default;
    virtual bool DirectoryExists(const std::string& path);
    virtual bool CreateDirectory(const std::string& path);
    virtual bool Exists(const std::string& path);
    virtual bool ReadAllText(const std::string& path, std::string& out);
    virtual bool WriteAllText(const std::string& path, const std::string& text);
    virtual bool Copy(const std::string& from, const std::string& to);
    virtual bool Replace(const std::string& temp, const std::string& main, const std::string& backup);
    virtual bool Move(const std::string& from, const std::string& to);
    virtual bool Delete(const std::string& path);
    virtual void SyncFolder(const std::string& folder);
    // Called before each write step with its number (2 to 5); the crash tester records it.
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
    // The write of one text, steps 1 to 6, under ioLock. Public for the crash tester.
    // False when the text did not reach the disk.
    static bool WriteText(const std::string& text);
    static std::optional<SaveData> ReadRecord();

private:
    static void EnsurePaths();
};
