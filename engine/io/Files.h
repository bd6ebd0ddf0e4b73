#pragma once
// File and folder work in the persistent data folder. Every function reports failure by its result
// (false or empty) and never throws.
//
// Anyone may have put anything under a data-folder name: a link to a file elsewhere, a pipe that never
// answers, a link to an endless device, a file far too large. So files are read and written here only as
// regular files of their own: a link is never followed, a pipe never waited on, and a read stops at
// MaxDataFileBytes.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// What a read of a data-folder file found.
enum class ReadStatus { Read, Missing, NotRegularFile, TooLarge, Failed };

class Files {
public:
    // The per-user folder for saves, settings and the log. The app sets it once at start-up (from the
    // platform's per-user folder or an override); empty until then.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // folder joined with name by one separator; an absolute name is returned as it is.
    static std::string Combine(std::string_view folder, std::string_view name);

    // True for a regular file; a link is not followed, so a link to a file is not one.
    static bool Exists(const std::string& path);
    // True when anything at all has the name: a file, a folder, a link (even one to nothing), a pipe.
    static bool EntryExists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    // Creates the folder and any missing parents; true when the folder exists afterwards.
    static bool CreateDirectory(const std::string& path);

    // A save record or the settings are a few KB; 4 MB is a thousand times that and still cheap to hold,
    // so no real file comes near it, while a read of anything larger is refused before it costs memory.
    static constexpr std::size_t MaxDataFileBytes = 4 * 1024 * 1024;

    // The whole file as bytes; a leading UTF-8 byte-order mark is dropped. Only a regular file reached
    // without a link and no larger than maxBytes is read; out is empty unless the result is Read.
    static ReadStatus ReadDataFile(const std::string& path, std::string& out,
                                   std::size_t maxBytes = MaxDataFileBytes);
    // ReadDataFile, true when it read.
    static bool ReadAllText(const std::string& path, std::string& out);
    // For a file the player names on the command line: links and pipes are followed, as the shell meant.
    static bool ReadNamedFile(const std::string& path, std::string& out);
    // Words for the log: "is not a regular file", "is larger than 4 MB", ...
    static std::string Describe(ReadStatus status);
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
    // How many set-aside copies of one file are kept: enough to look into a few bad starts, never so many
    // that the folder fills up or the names run out.
    static constexpr int KeptAsideFiles = 5;
    // The name for keeping a file we could not use: path + ".corrupt-" + n, n one above the highest in
    // use (from 1), so the highest is the newest. Removes the oldest set-aside copies so that, with the
    // one about to be made, KeptAsideFiles remain. Never runs out.
    static std::string MakeAsideName(const std::string& path);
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
