#pragma once
// A fresh empty folder for one test, removed with everything in it when the test ends.
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace enginetest {

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        const auto name = "flatcast-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return path.string(); }
    std::string File(const std::string& name) const { return (path / name).string(); }

private:
    std::filesystem::path path;
};

} // namespace enginetest
