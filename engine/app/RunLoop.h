#pragma once
// Runs frames until the window closes (or, headless, until the frame or time budget is spent).
#include <functional>

#include "engine/app/Options.h"

namespace engine {

class Platform;
class World;

// A headless run without --frames or --seconds stops when stopWhen holds (a script that ended), or after
// five seconds of game time when there is none; ten minutes is the most a scripted run may take.
int RunLoop(World& world, Platform& platform, const Options& options, std::function<bool()> stopWhen = nullptr);

} // namespace engine
