#pragma once
// File and folder work in the persistent data folder. Every function reports failure by its result
// (false or empty) and never throws.
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    // The per-user folder for saves, settings and the log. The app sets it once at start-up (from the
    // platform's per-user folder or an override); empty until then.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // folder joined with name by one separator; an absolute name is returned as it is.
    static std::string Combine(std::string_view folder, std::string_view name);

    // True for a regular file (or a link to one).
    static bool Exists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // Creates the folder and any missing parents; true when the folder exists afterwards.
    static bool CreateDirectory(const std::string& path);

    // The whole file as bytes; a leading UTF-8 byte-order mark is dropped.
    static bool ReadAllText(const std::string& path, std::string& out);
    // Replaces the file with text exactly as given (no byte-order mark); with sync it is also flushed to
    // the device.
    static bool WriteAllText(const std::string& path, std::string_view text, bool sync = true);
    // A new empty regular file under path, open for writing; -1 on failure. Whatever had the name before
    // (a file, a link, a pipe) loses it first and is never opened, so a planted link cannot make us
    // truncate or write the file it points to.
    static int CreateFresh(const std::string& path);
    // Writes all of text to an open file, going on after interruptions.
    static bool WriteFully(int fd, std::string_view text);
    // Flushes a file's contents, or a folder's names (after a rename or a link), to the device.
    static bool SyncFile(const std::string& path);
    static bool SyncFolder(const std::string& folder);

    // Without overwrite an existing destination makes the copy fail. The copy is flushed to the device.
    static bool Copy(const std::string& source, const std::string& destination, bool overwrite);
    // Renames (or copies and deletes across devices); fails when destination already exists.
    static bool Move(const std::string& source, const std::string& destination);
    // Renames in one step, replacing any file already called destination. Not synced.
    static bool Rename(const std::string& source, const std::string& destination);
    // Gives a file a second name; fails when newName exists or the file system has no links. Not synced.
    static bool Link(const std::string& existing, const std::string& newName);
    // The first free name path + ".corrupt-" + n (n from 1), for keeping a file we could not use; empty
    // when all 999 are taken.
    static std::string FreeAsideName(const std::string& path);
    // Removes a file; a missing file or a failure is not an error. True when the file was removed.
    static bool Delete(const std::string& path);

    // mainPath takes tempPath's content and tempPath is gone. The replaced main file is kept under
    // backupPath (an older backup is overwritten); an empty backupPath keeps none. With no main file the
    // temp file is simply renamed. Neither the main file nor the backup is ever missing or partial at any
    // moment (see FileOps::ReplaceWithBackup); the folder is synced once at the end.
    static bool Replace(const std::string& tempPath, const std::string& mainPath,
                        const std::string& backupPath);
};

} // namespace engine
