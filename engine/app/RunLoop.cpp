#include "engine/app/RunLoop.h"

#include <algorithm>

#include "engine/app/QuitSignals.h"
#include "engine/core/Time.h"
#include "engine/core/WorkerPool.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/time/Clock.h"

namespace engine {

int RunLoop(World& world, Platform& platform, const Options& options, std::function<bool()> stopWhen,
            std::string* budgetSpent) {
    if (options.headless) {
        const float dt = static_cast<float>(options.frameLength);
        const bool bounded = options.frames >= 0 || options.seconds >= 0;
        const double limit =
            options.seconds >= 0 ? options.seconds : (stopWhen ? ScriptTimeLimitSeconds : 5.0);
        auto spent = [&](std::string what) {
            if (budgetSpent) *budgetSpent = std::move(what);
        };
        for (long frame = 0;; ++frame) {
            if (options.frames >= 0 && frame >= options.frames) {
                spent("--frames " + std::to_string(options.frames) + " ran out");
                break;
            }
            if ((!bounded || options.seconds >= 0) && Time::SinceStart() + dt * 0.5 > limit) {
                spent(options.seconds >= 0
                          ? "--seconds ran out"
                          : "a scripted run stops after " +
                                std::to_string(static_cast<int>(ScriptTimeLimitSeconds)) + " s of game time");
                break;
            }
            if (!bounded && stopWhen && stopWhen()) break;
            platform.PumpEvents(world);
            if (world.QuitRequested()) break;
            if (QuitSignals::Received()) {
                spent("a quit signal arrived");
                break;
            }
            // Headless frames run far faster than real time; letting background jobs finish between
            // frames keeps a run repeatable and its game time meaningful.
            WorkerPool::Shared().WaitIdle();
            HttpClient::Get()->WaitIdle();
            world.Step(dt);
            platform.Present();
        }
    } else {
        double last = Clock::SteadySeconds();
        while (!world.QuitRequested() && !QuitSignals::Received()) {
            platform.PumpEvents(world);
            if (world.QuitRequested() || QuitSignals::Received()) break;
            const double now = Clock::SteadySeconds();
            // A long stall (a dragged window, a debugger) must not fast-forward the game in one frame.
            const float dt = static_cast<float>(std::clamp(now - last, 0.0, 0.25));
            last = now;
            world.Step(dt);
            platform.Present();
            platform.AwaitNextFrame(now);
        }
    }
    int code = 0;
    if (!options.screenshot.empty() && !platform.SaveScreenshot(options.screenshot)) {
        // A run asked for a picture it did not get must not look like a success.
        Log::Error("[App] Could not write the screenshot " + options.screenshot);
        code = 1;
    }
    world.SendQuit();
    world.DestroyEverything();
    return code;
}

} // namespace engine
