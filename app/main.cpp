// flatcast: picks a backend from the options and runs the title scene.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Options.h"
#include "engine/app/QuitSignals.h"
#include "engine/app/RunLoop.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/Services.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/platform/Backend.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "scenes/Scenes.h"

// Turns the command line into one run of the game and an exit code. Options and script are checked
// first, then the data folder and log are set up, and only then are the platform, world, renderer,
// services and script runner built, each on top of the earlier ones. The run loop drives them
// until it returns, and teardown starts with the script runner and ends with the platform. Bad
// options or an unusable script give 2, a display that will not start or a script that fails or is
// cut short gives 1, and otherwise the loop's own code is returned.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const engine::Result<engine::Options> parsed = engine::ParseOptions(args);
    if (!parsed) {
        std::fprintf(stderr, "flatcast: %s\n", parsed.Error().c_str());
        return 2;
    }
    // Refers into parsed, which lives until main returns, so later objects may be handed this
    // reference.
    const engine::Options& options = *parsed;
    if (options.help) {
        std::fputs(engine::OptionsHelp().c_str(), stdout);
        return 0;
    }

    // The script is read first: a script that cannot run ends the run before any window opens.
    std::vector<engine::ScriptCommand> commands;
    if (!options.script.empty()) {
        std::string text;
        if (!engine::Files::ReadNamedFile(options.script, text)) {
            std::fprintf(stderr, "flatcast: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
        engine::Result<std::vector<engine::ScriptCommand>> script = engine::ParseScript(text);
        if (!script) {
            std::fprintf(stderr, "flatcast: %s: %s\n", options.script.c_str(), script.Error().c_str());
            return 2;
        }
        commands = std::move(script).Value();
    }

    // One data folder whichever backend runs (engine/io/DataFolder.h).
    const engine::DataFolderChoice folder = engine::DataFolder::Choose(options.dataDir);
    engine::Files::CreateDirectory(folder.path);
    engine::Files::SetPersistentDataPath(folder.path);
    // The folder is created before the log is pointed into it, and the note about the choice is
    // logged only afterwards.
    engine::Log::SetFile(engine::Files::Combine(folder.path, "flatcast.log"));
    if (!folder.note.empty()) engine::Log::Info("[App] " + folder.note);

    engine::QuitSignals::Install();
    std::unique_ptr<engine::Platform> platform;
    // Headless replaces each size on its own: width 0 with height 600 gives the default width by
    // 600. The windowed platform gets the values unchanged.
    if (options.headless)
        platform = std::make_unique<engine::HeadlessPlatform>(
            options.width > 0 ? options.width : engine::DefaultHeadlessWidth,
            options.height > 0 ? options.height : engine::DefaultHeadlessHeight);
    else
        platform = engine::backend::CreateWindowedPlatform(options.width, options.height, options.fullscreen);
    if (!platform->Init()) {
        platform->Shutdown();
        std::fprintf(stderr, "flatcast: could not start the display (try --headless)\n");
        return 1;
    }

    engine::World world;
    engine::RenderBackend* backend = platform->Backend();
    std::unique_ptr<engine::Renderer> renderer;
    // A platform may have no backend; the game then runs without a renderer.
    if (backend) {
        renderer = std::make_unique<engine::Renderer>(*backend, world);
        // Nobody looks at a headless frame: it is drawn only when a screenshot asks for it.
        renderer->drawEveryFrame = !options.headless;
        // The callback holds a bare pointer, so the platform must not call it once the renderer is
        // destroyed.
        platform->preparePicture = [r = renderer.get()] { r->EnsurePicture(); };
    }
    engine::Input::SetMouseActsAsTouch(options.mouseAsTouch);
    engine::Input::Install(world);
    auto services = std::make_unique<engine::Services>(world, options, folder.path);
    scenes::RegisterScenes(world);

    std::unique_ptr<engine::ScriptRunner> script;
    if (!options.script.empty()) {
        engine::Platform* shots = platform.get();
        script = std::make_unique<engine::ScriptRunner>(
            world, std::move(commands),
            [shots](const std::string& path) { return shots->SaveScreenshot(path); });
    }

    world.LoadScene(options.demo ? scenes::DemoSceneName : scenes::TitleSceneName);
    std::string budgetSpent;
    // Without a script the loop gets an empty function, so callers must test it before calling.
    // budgetSpent stays empty unless the loop fills it in, and the message below relies on that.
    int code = engine::RunLoop(world, *platform, options,
                               script ? std::function<bool()>([&] { return script->Finished(); }) : nullptr,
                               &budgetSpent);
    // Either script outcome overrides the loop's code, so a loop that returned 0 still ends in 1.
    if (script && script->Failed()) {
        std::fprintf(stderr, "flatcast: %s\n", script->Failure().c_str());
        code = 1;
    } else if (script && !script->Finished()) {
        // A script that did not reach its end checked less than it says: that is no success.
        const std::string why = budgetSpent.empty() ? "the game was closed" : budgetSpent;
        const std::string message = "the script " + options.script + " was cut short at line " +
                                    std::to_string(script->CurrentLine()) + ": " + why;
        engine::Log::Error("[App] " + message);
        std::fprintf(stderr, "flatcast: %s\n", message.c_str());
        code = 1;
    }
    // The runner goes first because its screenshot callback points at the platform and it works on
    // the world.
    script.reset();
    // Transfers, ads and purchases still under way end before the platform goes.
    services.reset();
    platform->Shutdown();
    return code;
}
