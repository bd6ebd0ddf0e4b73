#pragma once
// Runs frames until the window closes (or, headless, until the frame or time budget is spent), or until
// a quit signal arrives (engine/app/QuitSignals.h).
#include <functional>
#include <string>

#include "engine/app/Options.h"

namespace engine {

class Platform;
class World;

// A headless run without --frames or --seconds stops when stopWhen holds (a script that ended), or after
// five seconds of game time when there is none; ScriptTimeLimitSeconds of game time is the most a
// scripted run may take. When a headless run stops on its time or frame budget, budgetSpent (if given)
// says which one, so a script that had not ended can be reported as cut short.
constexpr double ScriptTimeLimitSeconds = 600.0;
int RunLoop(World& world, Platform& platform, const Options& options,
            std::function<bool()> stopWhen = nullptr, std::string* budgetSpent = nullptr);

} // namespace engine
