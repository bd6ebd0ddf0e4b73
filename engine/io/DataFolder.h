#pragma once
// Where the save file, the settings and the log live: one rule for every backend, windowed or headless.
//
//   --data-dir DIR, else $FLATCAST_DATA_DIR, else the per-user folder $XDG_DATA_HOME/flatcast
//   ($HOME/.local/share/flatcast when XDG_DATA_HOME is not set).
//
// Windowed runs of earlier versions kept their files in $XDG_DATA_HOME/Flatcast/flatcast. When the
// per-user folder holds no game yet and that folder does, its files are copied over before anything
// reads them, so the player goes on with the same save; should the copy fail, the earlier folder is
// used as it is. Nothing is ever deleted there.
#include <string>

namespace engine {

struct DataFolderChoice {
    std::string path;
    // One line for the log when the earlier folder was taken over or left alone; empty otherwise.
    std::string note;
};

class DataFolder {
public:
    // option: the --data-dir value (empty when not given).
    static DataFolderChoice Choose(const std::string& option);

    static std::string PerUser();
    static std::string EarlierWindowed();
    // Takes the earlier folder's files into perUser when perUser holds no game and earlier does.
    static DataFolderChoice TakeOverEarlier(const std::string& perUser, const std::string& earlier);
};

} // namespace engine
