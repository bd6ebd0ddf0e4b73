#pragma once
// Starting the running game on a seeded save: tests that play the room or the computer copy a fixture
// record into their fresh data folder, so they begin where a player who has seen the tutorial would.
#include <filesystem>
#include <string>

namespace e2etest {

// A fresh record (the character in the bed, nothing earned) whose tutorial has been seen.
inline std::string SeenTutorialSave() {
    return std::string(FLATCAST_E2E_SAVES) + "/seen-tutorial.json";
}

// Copies the fixture file `save` into `dataDir` as its save file. Call it before the title scene loads.
inline bool SeedSave(const std::string& dataDir, const std::string& save) {
    std::error_code ec;
    std::filesystem::copy_file(save, std::filesystem::path(dataDir) / "saveData.json",
                               std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
}

inline bool SeedSeenTutorial(const std::string& dataDir) {
    return SeedSave(dataDir, SeenTutorialSave());
}

} // namespace e2etest
