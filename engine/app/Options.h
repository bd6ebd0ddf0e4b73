#pragma once
// Command-line options of the flatcast executable.
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// The shortest headless frame: far below it a frame no longer moves the game clock.
constexpr double MinFrameLength = 0.0001;

// The picture the tests and headless runs draw when no --size is given.
constexpr int DefaultHeadlessWidth = 1280;
constexpr int DefaultHeadlessHeight = 720;
// What --size accepts: from a small phone held sideways to an 8K screen.
constexpr int MinSizeWidth = 320, MaxSizeWidth = 7680;
constexpr int MinSizeHeight = 180, MaxSizeHeight = 4320;

struct Options {
    bool headless = false;
    bool help = false;
    int frames = -1;       // headless: stop after this many frames (-1: not set)
    double seconds = -1.0; // headless: stop after this much game time (-1: not set)
    double frameLength = 1.0 / 60.0;
    std::string dataDir;    // empty: the per-user folder (or FLATCAST_DATA_DIR)
    std::string screenshot; // write the last frame to this PNG
    bool mouseAsTouch = true;
    std::string script;       // play this script (see ScriptRunner.h)
    bool demo = false;        // start in the demonstration scene of every interface control
    std::string reachability; // "none", "carrier" or "lan": the network the device reports; empty: its own
    // How the stand-ins of the ad service and the store behave (LocalAdService, LocalStore); empty: as
    // a player would meet them.
    std::string adsMode;
    std::string storeMode;
    std::string storeArgument;
    int width = 0; // --size: the picture (headless) or the window; 0: the default for the backend
    int height = 0;
    bool fullscreen = false; // open the window full screen
};

// The options, or one line saying what is wrong with the command line.
Result<Options> ParseOptions(const std::vector<std::string>& args);
std::string OptionsHelp();

} // namespace engine
