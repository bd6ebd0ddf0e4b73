#pragma once
// The single file steps of a careful replace, one virtual each, so tests can make any one of them fail
// and a crash tester can stop between any two. The default steps are the real ones of Files.
#include <string>

namespace engine {

class FileOps {
public:
    virtual ~FileOps() = default;
    virtual bool DirectoryExists(const std::string& path);
    virtual bool CreateDirectory(const std::string& path);
    // A regular file, not through a link.
    virtual bool Exists(const std::string& path);
    // Anything at all under the name, a link or a pipe too.
    virtual bool EntryExists(const std::string& path);
    virtual bool ReadAllText(const std::string& path, std::string& out);
    // Writes without syncing; SyncFile puts the contents on the device.
    virtual bool WriteAllText(const std::string& path, const std::string& text);
    virtual bool SyncFile(const std::string& path);
    // Copies over any file of that name and syncs the copy.
    virtual bool Copy(const std::string& from, const std::string& to);
    // A second name for a file; fails when newName exists or the file system has no links.
    virtual bool Link(const std::string& existing, const std::string& newName);
    // Renames in one step, replacing any file of the new name.
    virtual bool Rename(const std::string& from, const std::string& to);
    virtual bool Unlink(const std::string& path);
    // Puts the folder's names (renames, links) on the device.
    virtual bool SyncFolder(const std::string& folder);

    // tempPath (already synced) becomes mainPath, and the replaced main file becomes backupPath; an empty
    // backupPath keeps none, a missing main file is no error. No moment is without a whole main file or a
    // whole backup: the backup is staged beside itself (a second name of the main file, or a synced copy
    // where there are no links) and renamed over the old backup. On failure the main file is as it was,
    // and so is the backup unless only the last rename failed (then it already holds the main file).
    // Nothing is synced here: renames of synced files leave the old or the new state after a crash.
    bool ReplaceWithBackup(const std::string& tempPath, const std::string& mainPath,
                           const std::string& backupPath);
};

} // namespace engine
