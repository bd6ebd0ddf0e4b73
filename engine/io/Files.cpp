/*
 * Reads, writes, copies and renames files through POSIX calls and std::filesystem, turning errors
 * into return values. Reads of data files go through ReadRegularFile, which checks the opened
 * descriptor before ReadOpenFile collects the bytes; writes go through CreateFresh and WriteFully,
 * so an existing file is unlinked and not truncated. Copy joins the two paths, and Replace hands
 * its renames to FileOps, whose default steps call back into this class. The only shared state is
 * the persistent data path, guarded by a mutex.
 */
#include "engine/io/Files.h"

#include "engine/io/FileOps.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so the path can be set or read even while other
// globals are still being initialised.
std::mutex& PathMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& PathValue() {
    static std::string path;
    return path;
}

// Owns one descriptor and closes it on every way out of a scope. It can't be copied, since two
// owners would close the same number twice. The destructor drops the result of close(), so writers
// call Close() to learn of a failure.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd_) : fd(fd_) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    bool IsOpen() const { return fd >= 0; }
    int Get() const { return fd; }
    // close() can report a late write error; it must count.
    bool Close() {
        const int result = ::close(fd);
        // Keeps the destructor from closing the number again; by then it could belong to another
        // open file.
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

// A bare name such as "save.dat" has an empty parent, which can't be opened as a folder, so it
// becomes ".".
std::string ParentFolder(const std::string& path) {
    const std::string parent = fs::path(path).parent_path().string();
    return parent.empty() ? "." : parent;
}

} // namespace

std::string Files::PersistentDataPath() {
    std::lock_guard lock(PathMutex());
    return PathValue();
}

void Files::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(PathMutex());
    PathValue() = std::move(path);
}

std::string Files::Combine(std::string_view folder, std::string_view name) {
    // The empty cases are handled apart because joining a path with an empty name would add a
    // trailing separator.
    if (folder.empty()) return std::string(name);
    if (name.empty()) return std::string(folder);
    return (fs::path(folder) / fs::path(name)).string();
}

bool Files::Exists(const std::string& path) {
    std::error_code error;
    // On an error the status is no regular file, so a name that can't be examined counts as
    // absent.
    return fs::is_regular_file(fs::symlink_status(path, error));
}

bool Files::EntryExists(const std::string& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code error;
    // Unlike Exists, this follows links, so a link to a folder counts as a folder.
    return fs::is_directory(path, error);
}

bool Files::CreateDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories reports false for a folder that was already there, so the result comes
    // from looking afterwards.
    return DirectoryExists(path);
}

namespace {

// Reads what is left of an open file, giving up past maxBytes (a file may grow while it is read).
ReadStatus ReadOpenFile(int fd, std::string& out, std::size_t maxBytes) {
    // Bytes gather in a local string and reach out only at end of file, so a failed read never
    // hands over part of a file.
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            return ReadStatus::Failed;
        }
        if (count == 0) break;
        // Checked before appending, so text never grows past the limit; a file of exactly maxBytes
        // still passes.
        if (text.size() + static_cast<size_t>(count) > maxBytes) return ReadStatus::TooLarge;
        text.append(buffer, static_cast<size_t>(count));
    }
    out = std::move(text);
    return ReadStatus::Read;
}

void DropByteOrderMark(std::string& text) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(text).starts_with(byteOrderMark)) text.erase(0, byteOrderMark.size());
}

// The bytes of a regular file of its own, as they are.
ReadStatus ReadRegularFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    out.clear();
    // O_NONBLOCK: opening a pipe for reading must not wait for a writer. A link is refused by O_NOFOLLOW.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen()) {
        if (errno == ENOENT) return ReadStatus::Missing;
        // O_NOFOLLOW gives ELOOP when the last part of the path is a link, and opening a socket
        // gives ENXIO. Links among the parent folders are still followed.
        return errno == ELOOP || errno == ENXIO ? ReadStatus::NotRegularFile : ReadStatus::Failed;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the file read even if the
    // name changes hands meanwhile.
    if (::fstat(file.Get(), &info) != 0) return ReadStatus::Failed;
    if (!S_ISREG(info.st_mode)) return ReadStatus::NotRegularFile;
    // Refuses a large file before reading any of it; ReadOpenFile counts again in case it grows
    // after this.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return ReadStatus::TooLarge;
    // The flag was needed only for opening. It is cleared once the file is known to be regular, so
    // the reads that follow are ordinary blocking ones.
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return ReadStatus::Failed;
    return ReadOpenFile(file.Get(), out, maxBytes);
}

} // namespace

ReadStatus Files::ReadDataFile(const std::string& path, std::string& out, std::size_t maxBytes) {
    const ReadStatus status = ReadRegularFile(path, out, maxBytes);
    // Needs no look at the status: out is empty after a failure, and then nothing is dropped. The
    // mark's three bytes do count towards maxBytes.
    DropByteOrderMark(out);
    return status;
}

bool Files::ReadAllText(const std::string& path, std::string& out) {
    return ReadDataFile(path, out) == ReadStatus::Read;
}

bool Files::ReadNamedFile(const std::string& path, std::string& out) {
    out.clear();
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    // SIZE_MAX leaves the read without a practical size limit, and without O_NONBLOCK it waits for
    // a pipe's writer.
    if (!file.IsOpen() || ReadOpenFile(file.Get(), out, SIZE_MAX) != ReadStatus::Read) return false;
    DropByteOrderMark(out);
    return true;
}

std::string Files::Describe(ReadStatus status) {
    switch (status) {
    case ReadStatus::Read:
        return "was read";
    case ReadStatus::Missing:
        return "does not exist";
    case ReadStatus::NotRegularFile:
        return "is not a regular file";
    case ReadStatus::TooLarge:
        return "is larger than " + std::to_string(MaxDataFileBytes / (1024 * 1024)) + " MB";
    case ReadStatus::Failed:
        // Leaves the switch for the general wording below, which also gives the function a result
        // for a value outside the enum.
        break;
    }
    return "could not be read";
}

bool Files::WriteFully(int fd, std::string_view text) {
    const char* data = text.data();
    size_t size = text.size();
    while (size > 0) {
        // write() may take fewer bytes than asked. If it takes 4 of 10, data moves on by 4 and the
        // loop goes round again for the other 6.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

int Files::CreateFresh(const std::string& path) {
    // unlink never follows a link and never opens a pipe; O_EXCL then refuses anything that took the
    // name in between instead of opening it.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return -1;
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// The old file loses its name before the first byte is written, so a failure midway leaves a
// partial new file. To keep the old contents until the new ones are whole, write to a temporary
// name and call Replace.
bool Files::WriteAllText(const std::string& path, std::string_view text, bool sync) {
    FileDescriptor file(CreateFresh(path));
    if (!file.IsOpen()) return false;
    if (!WriteFully(file.Get(), text)) return false;
    if (sync && ::fsync(file.Get()) != 0) return false;
    return file.Close();
}

bool Files::SyncFile(const std::string& path) {
    // A descriptor open for reading is enough for fsync, and the contents stay untouched.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return file.IsOpen() && ::fsync(file.Get()) == 0 && file.Close();
}

bool Files::SyncFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.IsOpen() && ::fsync(dir.Get()) == 0;
}

bool Files::Rename(const std::string& source, const std::string& destination) {
    // Leaves errno as rename set it; Move reads it to recognise a rename across devices.
    return std::rename(source.c_str(), destination.c_str()) == 0;
}

bool Files::Link(const std::string& existing, const std::string& newName) {
    return ::link(existing.c_str(), newName.c_str()) == 0;
}

std::string Files::MakeAsideName(const std::string& path) {
    const fs::path target(path);
    const std::string prefix = target.filename().string() + ".corrupt-";
    std::vector<std::pair<std::uint64_t, fs::path>> asides;
    std::error_code error;
    for (fs::directory_iterator it(ParentFolder(path), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        std::uint64_t n = 0;
        const char* digits = name.data() + prefix.size();
        const auto [rest, ec] = std::from_chars(digits, name.data() + name.size(), n);
        // The whole rest of the name must be a number that fits 64 bits, so "save.corrupt-12"
        // counts while "save.corrupt-12.txt" is ignored and never deleted.
        if (ec == std::errc() && rest == name.data() + name.size() && digits != rest)
            asides.emplace_back(n, it->path());
    }
    // Sorts by number and not by text, so 10 comes after 9.
    std::sort(asides.begin(), asides.end());
    // Only this game's own copies go: a folder of that name is left alone.
    const std::size_t keep = KeptAsideFiles - 1;
    // With copies 3 to 7 present and keep at 4, only 3 is deleted and the next name ends in 8,
    // leaving five once it is made. Adding keep to i, instead of subtracting it from the size,
    // avoids unsigned wrap-around when there are fewer than four.
    for (std::size_t i = 0; i + keep < asides.size(); ++i)
        Delete(asides[i].second.string());
    const std::uint64_t next = asides.empty() ? 1 : asides.back().first + 1;
    return path + ".corrupt-" + std::to_string(next);
}

bool Files::Copy(const std::string& source, const std::string& destination, bool overwrite) {
    // Read whole first: a destination that is a second name of the source (a backup kept as a link of
    // the main file) then loses only that name when the copy is written fresh.
    std::string text;
    // Uses the raw read, so a byte-order mark is copied too. A source above MaxDataFileBytes isn't
    // copied.
    if (ReadRegularFile(source, text, MaxDataFileBytes) != ReadStatus::Read) return false;
    if (!overwrite && EntryExists(destination)) return false;
    return WriteAllText(destination, text, true);
}

bool Files::Move(const std::string& source, const std::string& destination) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(source, error))) return false;
    // rename() would silently replace the destination, so it is ruled out first. symlink_status
    // makes a link to nothing count as existing.
    if (fs::exists(fs::symlink_status(destination, error))) return false;
    if (Rename(source, destination)) {
        SyncFolder(ParentFolder(destination));
        return true;
    }
    // Only a move between file systems falls back to copying; any other failure leaves the source
    // where it was.
    if (errno != EXDEV) return false;
    if (!Copy(source, destination, false)) return false;
    // Copy has flushed the new file by now, so the source goes only once its contents are on the
    // device.
    Delete(source);
    return true;
}

bool Files::Delete(const std::string& path) {
    std::error_code error;
    // fs::remove would also remove an empty folder, so folders are turned away first. The test
    // follows links, so a link to a folder stays as well; a link to a file is removed without
    // touching its target.
    if (fs::is_directory(path, error)) return false;
    return fs::remove(path, error) && !error;
}

// The caller must have synced tempPath already, as WriteAllText does by default, because only the
// folder is synced here. The result tells whether the renames worked, not whether that sync did.
bool Files::Replace(const std::string& tempPath, const std::string& mainPath, const std::string& backupPath) {
    FileOps ops;
    if (!ops.ReplaceWithBackup(tempPath, mainPath, backupPath)) return false;
    SyncFolder(ParentFolder(mainPath));
    return true;
}

} // namespace engine
