#pragma once
// SIGTERM (a desktop logging out, a service manager stopping us) and SIGINT (Ctrl+C) end the game as a
// quit does, in every mode, so the quit save is written instead of the process dying mid-session. The
// handler only sets a flag; the run loop reads it between frames and leaves the loop, and the quit runs
// as for a closed window.
namespace engine {

class QuitSignals {
public:
    // Installed before the platform starts, so a platform that would map the signals itself (SDL maps
    // them only while they still have the default action) leaves ours in place.
    static void Install();
    static bool Received();
    // For tests: forgets a signal that arrived.
    static void Clear();
};

} // namespace engine
