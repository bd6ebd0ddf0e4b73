// libFuzzer target: any bytes as the settings file give a store (maybe empty), never a crash. The file
// goes through the real load: read, parse, skip bad entries, move an unparsable file aside.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"

namespace {

std::string Folder() {
    static const std::string folder = [] {
        const std::filesystem::path shm = "/dev/shm";
        const auto base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        const auto dir = base / ("flatcast-settings-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Log::SetStderrEnabled(false); // a file that does not parse is logged on purpose
        return dir.string();
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = Folder();
    const std::string path = folder + "/" + engine::SettingsStore::FileName;
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::SettingsStore::ResetForTests(folder);
    // The first read loads the file; every typed read of a key must then agree with HasKey.
    const bool has = engine::SettingsStore::HasKey("MusicVolume");
    const float volume = engine::SettingsStore::GetFloat("MusicVolume", -1.0f);
    if (!has && volume != -1.0f) std::abort();
    engine::SettingsStore::GetInt("DR_DayIdx");
    engine::SettingsStore::GetString("Profile_JoinedDate");
    std::error_code error;
    std::filesystem::remove(path + ".corrupt-1", error);
    return 0;
}
