#include "engine/io/Files.h"

#include "engine/io/FileOps.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::mutex& PathMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& PathValue() {
    static std::string path;
    return path;
}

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
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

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
    if (folder.empty()) return std::string(name);
    if (name.empty()) return std::string(folder);
    return (fs::path(folder) / fs::path(name)).string();
}

bool Files::Exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool Files::CreateDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    fs::create_directories(path, error);
    return DirectoryExists(path);
}

bool Files::ReadAllText(const std::string& path, std::string& out) {
    out.clear();
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) return false;
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (count == 0) break;
        text.append(buffer, static_cast<size_t>(count));
    }
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(text).starts_with(byteOrderMark)) text.erase(0, byteOrderMark.size());
    out = std::move(text);
    return true;
}

bool Files::WriteFully(int fd, std::string_view text) {
    const char* data = text.data();
    size_t size = text.size();
    while (size > 0) {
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

bool Files::WriteAllText(const std::string& path, std::string_view text, bool sync) {
    FileDescriptor file(CreateFresh(path));
    if (!file.IsOpen()) return false;
    if (!WriteFully(file.Get(), text)) return false;
    if (sync && ::fsync(file.Get()) != 0) return false;
    return file.Close();
}

bool Files::SyncFile(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    return file.IsOpen() && ::fsync(file.Get()) == 0 && file.Close();
}

bool Files::SyncFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.IsOpen() && ::fsync(dir.Get()) == 0;
}

bool Files::Rename(const std::string& source, const std::string& destination) {
    return std::rename(source.c_str(), destination.c_str()) == 0;
}

bool Files::Link(const std::string& existing, const std::string& newName) {
    return ::link(existing.c_str(), newName.c_str()) == 0;
}

std::string Files::FreeAsideName(const std::string& path) {
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(aside, error))) return aside;
    }
    return {};
}

bool Files::Copy(const std::string& source, const std::string& destination, bool overwrite) {
    if (!Exists(source)) return false;
    std::error_code error;
    // A backup kept as a second name of the main file is the same file: copying onto it would copy a file
    // onto itself, which fails. Drop that name first; the source keeps the data.
    if (overwrite && fs::exists(destination, error) && fs::equivalent(source, destination, error)) {
        if (!Delete(destination)) return false;
    }
    const auto options = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    if (!fs::copy_file(source, destination, options, error) || error) return false;
    return Files::SyncFile(destination);
}

bool Files::Move(const std::string& source, const std::string& destination) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(source, error))) return false;
    if (fs::exists(fs::symlink_status(destination, error))) return false;
    if (Rename(source, destination)) {
        SyncFolder(ParentFolder(destination));
        return true;
    }
    if (errno != EXDEV) return false;
    if (!Copy(source, destination, false)) return false;
    Delete(source);
    return true;
}

bool Files::Delete(const std::string& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) return false;
    return fs::remove(path, error) && !error;
}

bool Files::Replace(const std::string& tempPath, const std::string& mainPath, const std::string& backupPath) {
    FileOps ops;
    if (!ops.ReplaceWithBackup(tempPath, mainPath, backupPath)) return false;
    SyncFolder(ParentFolder(mainPath));
    return true;
}

} // namespace engine
