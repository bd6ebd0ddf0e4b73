#include "engine/io/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/io/Files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The log does not count as a game, so a per-user folder holding just a log can still take over
// the earlier files.
constexpr const char* LogName = "flatcast.log";

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string();
}

// The base of per-user data folders by the desktop's usual rule.
std::string DataHome() {
    // A relative XDG_DATA_HOME is ignored, as the XDG rule demands; it would otherwise depend on
    // the working directory.
    const std::string xdg = Environment("XDG_DATA_HOME");
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return xdg;
    const std::string home = Environment("HOME");
    return Files::Combine(home.empty() ? "." : home, ".local/share");
}

// The game's own files of a folder: every regular file but the log and unfinished temporary files.
std::vector<fs::path> GameFiles(const std::string& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        std::error_code typeError;
        // A link or a pipe is no file of the game's: it is neither followed nor copied.
        if (!it->is_regular_file(typeError) || typeError || it->is_symlink(typeError)) continue;
        if (p.filename() == LogName || p.extension() == ".tmp") continue;
        out.push_back(p);
    }
    return out;
}

} // namespace

std::string DataFolder::PerUser() {
    return Files::Combine(DataHome(), "flatcast");
}

std::string DataFolder::EarlierWindowed() {
    return Files::Combine(DataHome(), "Flatcast/flatcast");
}

DataFolderChoice DataFolder::Choose(const std::string& option) {
    if (!option.empty()) return {option, {}};
    const std::string env = Environment("FLATCAST_DATA_DIR");
    if (!env.empty()) return {env, {}};
    return TakeOverEarlier(PerUser(), EarlierWindowed());
}

DataFolderChoice DataFolder::TakeOverEarlier(const std::string& perUser, const std::string& earlier) {
    const std::vector<fs::path> earlierFiles = GameFiles(earlier);
    if (earlierFiles.empty()) return {perUser, {}};
    if (!GameFiles(perUser).empty()) {
        return {perUser, "The files of an earlier windowed version stay untouched in " + earlier +
                             "; the game in " + perUser + " is used"};
    }
    // The result needs no check: without the folder the first copy fails and the earlier folder is
    // used.
    Files::CreateDirectory(perUser);
    std::vector<std::string> copied;
    for (const fs::path& file : earlierFiles) {
        const std::string target = Files::Combine(perUser, file.filename().string());
        if (!Files::Copy(file.string(), target, false)) {
            // Half a game is worse than the old folder: undo and keep playing there.
            for (const std::string& c : copied)
                Files::Delete(c);
            return {earlier, "Could not copy the game of an earlier windowed version from " + earlier +
                                 " to " + perUser + "; it is used where it is"};
        }
        copied.push_back(target);
    }
    return {perUser, "The game of an earlier windowed version was copied from " + earlier + " to " + perUser +
                         " (the originals stay there)"};
}

} // namespace engine
