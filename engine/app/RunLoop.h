#pragma once
// Runs frames until the window closes (or, headless, until the frame or time budget is spent).
#include "engine/app/Options.h"

namespace engine {

class Platform;
class World;

int RunLoop(World& world, Platform& platform, const Options& options);

} // namespace engine
