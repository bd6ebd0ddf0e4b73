// flatcast: picks a backend from the options and runs the title scene.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Options.h"
#include "engine/app/RunLoop.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/io/Log.h"
#include "engine/platform/Backend.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/render/Renderer.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const engine::OptionsResult parsed = engine::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "flatcast: %s\n", parsed.error.c_str());
        return 2;
    }
    const engine::Options& options = parsed.options;
    if (options.help) {
        std::fputs(engine::OptionsHelp().c_str(), stdout);
        return 0;
    }

    std::unique_ptr<engine::Platform> platform;
    if (options.headless)
        platform = std::make_unique<engine::HeadlessPlatform>();
    else
        platform = engine::backend::CreateWindowedPlatform(1280, 720);
    if (!platform->Init()) {
        std::fprintf(stderr, "flatcast: could not start the display (try --headless)\n");
        return 1;
    }

    // The data folder: the option, else the environment, else the platform's per-user folder.
    std::string dataDir = options.dataDir;
    if (dataDir.empty()) {
        const char* env = std::getenv("FLATCAST_DATA_DIR");
        if (env && *env) dataDir = env;
    }
    if (dataDir.empty()) dataDir = platform->UserDataFolder();
    engine::Files::CreateDirectory(dataDir);
    engine::Files::SetPersistentDataPath(dataDir);
    engine::Log::SetFile(engine::Files::Combine(dataDir, "flatcast.log"));
    engine::CoreLog::SetSink([](std::string_view message) { engine::Log::Error(message); });

    engine::World world;
    engine::RenderBackend* backend = platform->Backend();
    std::unique_ptr<engine::Renderer> renderer;
    if (backend) {
        renderer = std::make_unique<engine::Renderer>(*backend, world);
        // Nobody looks at a headless frame: it is drawn only when a screenshot asks for it.
        renderer->drawEveryFrame = !options.headless;
        platform->preparePicture = [r = renderer.get()] { r->EnsurePicture(); };
    }
    engine::Input::SetMouseActsAsTouch(options.mouseAsTouch);
    engine::Input::Install(world);
    scenes::RegisterScenes(world);

    std::unique_ptr<engine::ScriptRunner> script;
    if (!options.script.empty()) {
        std::string text;
        if (!engine::Files::ReadAllText(options.script, text)) {
            std::fprintf(stderr, "flatcast: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
        engine::ScriptParseResult parsed = engine::ParseScript(text);
        if (!parsed.error.empty()) {
            std::fprintf(stderr, "flatcast: %s: %s\n", options.script.c_str(), parsed.error.c_str());
            return 2;
        }
        engine::Platform* shots = platform.get();
        script = std::make_unique<engine::ScriptRunner>(
            world, std::move(parsed.commands), [shots](const std::string& path) { return shots->SaveScreenshot(path); });
    }

    world.LoadScene(options.demo ? scenes::DemoSceneName : scenes::TitleSceneName);
    int code = engine::RunLoop(world, *platform, options,
                               script ? std::function<bool()>([&] { return script->Finished(); }) : nullptr);
    if (script && script->Failed()) {
        std::fprintf(stderr, "flatcast: %s\n", script->Failure().c_str());
        code = 1;
    }
    script.reset();
    platform->Shutdown();
    return code;
}
