#include "game/Data/SaveSystem.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <system_error>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/WorkerPool.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/text/Unicode.h"

using engine::Files;

// -- the one background writer ----------------------------------------------------------------------

namespace {

// One thread with a queue: tasks on a pool that contend for a lock would not keep the request order.
class SaveWriter {
public:
    static SaveWriter& Get() {
        static SaveWriter writer;
        return writer;
    }

    void Queue(std::string text) {
        {
            std::lock_guard lock(mutex_);
            texts_.push_back({++requested_, std::move(text)});
            if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
        }
        wake_.notify_one();
    }

    bool WaitIdle(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, timeout, [this] { return texts_.empty() && !busy_; });
    }

    ~SaveWriter() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

private:
    void Loop() {
        for (;;) {
            std::pair<std::uint64_t, std::string> text;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !texts_.empty(); });
                if (texts_.empty()) return;
                text = std::move(texts_.front());
                texts_.pop_front();
                busy_ = true;
            }
            const bool written = SaveSystem::WriteText(text.second);
            {
                std::lock_guard lock(mutex_);
                busy_ = false;
                if (written) written_ = text.first;
            }
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::pair<std::uint64_t, std::string>> texts_;
    std::thread thread_;
    bool busy_ = false;
    bool stopping_ = false;
    std::uint64_t requested_ = 0;
    std::uint64_t written_ = 0;

public:
    std::uint64_t Requested() {
        std::lock_guard lock(mutex_);
        return requested_;
    }
    std::uint64_t Written() {
        std::lock_guard lock(mutex_);
        return written_;
    }
};

std::shared_ptr<SaveFileOps>& Ops() {
    static std::shared_ptr<SaveFileOps> ops = std::make_shared<SaveFileOps>();
    return ops;
}

bool pathsSet = false;

// Whether the main file on disk is one this session loaded or wrote. Set by the load and by each write;
// the two never overlap, but they run on different threads.
std::atomic<bool> mainIsOurs{false};

// Whether the last write failed; under ioLock.
bool failing = false;

// A session on a full disk or in a read-only folder would otherwise lose every save in silence; once is
// enough to tell, and the next landing save says it is over. failure: empty when the write landed.
void NoteOutcome(const std::string& failure) {
    if (failure.empty()) {
        if (failing) engine::Log::Info("[Save] Saving works again");
        failing = false;
    } else if (!failing) {
        failing = true;
        engine::Log::Warning("[Save] Saving fails: " + failure);
    }
}

} // namespace

std::string SaveSystem::folder;
std::string SaveSystem::savePath;
std::string SaveSystem::backupPath;
std::string SaveSystem::tempPath;
std::mutex SaveSystem::ioLock;

void SaveSystem::EnsurePaths() {
    if (pathsSet) return;
    pathsSet = true;
    folder = Files::PersistentDataPath();
    savePath = Files::Combine(folder, "saveData.json");
    backupPath = Files::Combine(folder, "saveData.bak.json");
    tempPath = Files::Combine(folder, "saveData.tmp");
}

void SaveSystem::UseFolder(const std::string& folderPath, std::shared_ptr<SaveFileOps> ops) {
    SaveWriter::Get().WaitIdle(std::chrono::seconds(10));
    std::lock_guard lock(ioLock);
    pathsSet = true;
    folder = folderPath;
    savePath = Files::Combine(folder, "saveData.json");
    backupPath = Files::Combine(folder, "saveData.bak.json");
    tempPath = Files::Combine(folder, "saveData.tmp");
    Ops() = ops ? std::move(ops) : std::make_shared<SaveFileOps>();
    mainIsOurs = false;
    failing = false;
}

void SaveSystem::SaveGame(const SaveData& record) {
    EnsurePaths();
    SaveWriter::Get().Queue(SaveDataToText(record));
}

bool SaveSystem::Flush(std::chrono::milliseconds timeout) {
    return SaveWriter::Get().WaitIdle(timeout);
}

bool SaveSystem::FlushAndSyncFolder(std::chrono::milliseconds timeout) {
    if (!Flush(timeout)) return false;
    EnsurePaths();
    std::lock_guard lock(ioLock);
    return Ops()->SyncFolder(folder);
}

std::uint64_t SaveSystem::LastRequested() {
    return SaveWriter::Get().Requested();
}
std::uint64_t SaveSystem::LastWritten() {
    return SaveWriter::Get().Written();
}

bool SaveSystem::WriteText(const std::string& text) {
    EnsurePaths();
    std::lock_guard lock(ioLock);
    SaveFileOps& ops = *Ops();
    const auto fail = [&](const std::string& what) {
        // errno first: the clean-up below may change it.
        const std::string why = std::error_code(errno, std::generic_category()).message();
        ops.Unlink(tempPath);
        NoteOutcome(what + " (" + why + ")");
        return false;
    };
    if (!ops.DirectoryExists(folder) && !ops.CreateDirectory(folder))
        return fail("could not make the folder " + folder);

    ops.OnStep(2);
    if (!ops.WriteAllText(tempPath, text) || !ops.SyncFile(tempPath))
        return fail("could not write " + tempPath);
    if (!mainIsOurs && ops.EntryExists(savePath)) {
        ops.OnStep(3);
        // The main file is kept under a name of its own; that rename must be on the device before the new
        // main file takes the name, or a power cut could leave the new file over the old one.
        const std::string aside = engine::Files::MakeAsideName(savePath);
        if (!ops.Rename(savePath, aside) || !ops.SyncFolder(folder))
            return fail("could not set " + savePath + " aside as " + aside);
    }
    ops.OnStep(4);
    // No folder sync after the renames: the files they name are synced already, so a power cut before the
    // file system writes the folder out (within seconds) leaves the previous save and its backup, whole.
    if (!ops.ReplaceWithBackup(tempPath, savePath, backupPath)) return fail("could not replace " + savePath);
    mainIsOurs = true;
    NoteOutcome("");
    return true;
}

std::optional<SaveData> SaveSystem::ReadRecord() {
    EnsurePaths();
    SaveFileOps& ops = *Ops();
    mainIsOurs = false;
    bool fromMain = true;
    for (const std::string* path : {&savePath, &backupPath}) {
        std::string text;
        const bool read = ops.Exists(*path) && ops.ReadAllText(*path, text);
        if (read && !engine::IsNullOrWhiteSpace(text)) {
            if (auto record = SaveDataFromText(text)) {
                mainIsOurs = fromMain;
                return record;
            }
        }
        fromMain = false;
    }
    return std::nullopt;
}

void SaveSystem::LoadGameAsync(LoadCallback callback) {
    EnsurePaths();
    engine::MainThreadQueue* queue = engine::MainThreadQueue::ForThisThread();
    auto shared = std::make_shared<LoadCallback>(std::move(callback));
    engine::WorkerPool::Shared().Run([queue, shared] {
        std::optional<SaveData> record = ReadRecord();
        if (queue) {
            queue->Post([shared, record = std::move(record)]() mutable { (*shared)(std::move(record)); });
        } else {
            (*shared)(std::move(record));
        }
    });
}
