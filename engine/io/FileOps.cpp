/*
 * Passes the single file steps on to Files and builds the replace with backup from them.
 * ReplaceWithBackup calls the steps as virtual methods, so a subclass that overrides one changes
 * what happens at that point. The backup is finished before the new file takes the main name.
 */
#include "engine/io/FileOps.h"

#include "engine/io/Files.h"

namespace engine {

bool FileOps::DirectoryExists(const std::string& path) {
    return Files::DirectoryExists(path);
}
bool FileOps::CreateDirectory(const std::string& path) {
    return Files::CreateDirectory(path);
}
bool FileOps::Exists(const std::string& path) {
    return Files::Exists(path);
}
bool FileOps::EntryExists(const std::string& path) {
    return Files::EntryExists(path);
}
bool FileOps::ReadAllText(const std::string& path, std::string& out) {
    return Files::ReadAllText(path, out);
}
bool FileOps::WriteAllText(const std::string& path, const std::string& text) {
    return Files::WriteAllText(path, text, false);
}
bool FileOps::SyncFile(const std::string& path) {
    return Files::SyncFile(path);
}
bool FileOps::Copy(const std::string& from, const std::string& to) {
    return Files::Copy(from, to, true);
}
bool FileOps::Link(const std::string& existing, const std::string& newName) {
    return Files::Link(existing, newName);
}
bool FileOps::Rename(const std::string& from, const std::string& to) {
    return Files::Rename(from, to);
}
bool FileOps::Unlink(const std::string& path) {
    return Files::Delete(path);
}
bool FileOps::SyncFolder(const std::string& folder) {
    return Files::SyncFolder(folder);
}

bool FileOps::ReplaceWithBackup(const std::string& tempPath, const std::string& mainPath,
                                const std::string& backupPath) {
    if (!Exists(tempPath)) return false;
    if (!backupPath.empty() && Exists(mainPath)) {
        const std::string staged = backupPath + ".tmp";
        Unlink(staged); // a leftover of an interrupted replace
        // Link fails while the staged name is taken, hence the unlink before it. Copy runs only
        // when Link has failed.
        if ((!Link(mainPath, staged) && !Copy(mainPath, staged)) || !Rename(staged, backupPath)) {
            Unlink(staged);
            return false;
        }
    }
    // Where the backup is a second name of the old main file, this moves only the main name to the
    // new contents; the old contents live on under backupPath.
    return Rename(tempPath, mainPath);
}

} // namespace engine
