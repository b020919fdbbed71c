/*
 * Turns the parsed command line into one run of the program and its exit code. Run seeds the
 * random numbers, finds the asset folder, sets the global asset root and data folder, and then
 * reads the project settings, which are loaded through that root. After that it checks the assets,
 * plays a headless session or hands over to the window runner. Setup failures found in this code
 * give 2, while the other results come from the check or the runner.
 */
#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/AssetCheck.h"
#include "app/ExplodeCommand.h"
#include "app/GameSession.h"
#include "app/InterfaceCommands.h"
#include "app/MapCommands.h"
#include "app/PointerCommands.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/SceneCommand.h"
#include "app/ScreenshotCommand.h"
#include "app/SettingCommand.h"
#include "app/SkillCommand.h"
#include "game/frame/StateDump.h"
#include "app/WindowRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/platform/AdMediation.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/AssetRoot.h"
#include "engine/resources/Resources.h"
#include "engine/store/DataFolder.h"
#include "engine/store/TextFile.h"

#ifndef BORVALE_BUILD_ASSET_DIR
#define BORVALE_BUILD_ASSET_DIR "assets"
#endif

namespace {

constexpr long kDemoFrames = 600;

}  // namespace

App::App(Options options) : options_(std::move(options)) {}

// The first match wins: the folder given as an option, then "assets" beside the program, then the
// folder fixed at build time. Only the middle one is tested here, so Run checks the result.
std::string App::ResolveAssetDir() const {
    if (!options_.assetsDir.empty()) return options_.assetsDir;
    if (char* base = SDL_GetBasePath()) {
        // The path copies the string, so SDL's buffer can be freed before the folder is tested.
        std::filesystem::path nextToExe = std::filesystem::path(base) / "assets";
        SDL_free(base);
        if (std::filesystem::is_directory(nextToExe)) return nextToExe.string();
    }
    return BORVALE_BUILD_ASSET_DIR;
}

void App::LoadProjectSettings() {
    auto text = engine::Resources::Text("ProjectSettings");
    if (!text) return;
    // With exceptions switched off a syntax error gives a discarded value, so a bad file is
    // reported and startup goes on without it.
    auto settings = nlohmann::json::parse(*text, nullptr, false);
    if (settings.is_discarded()) {
        std::fprintf(stderr, "borvale: ProjectSettings.json does not parse\n");
        return;
    }
    engine::LoadProjectSettings(settings);
    if (settings.contains("sortingLayers")) engine::SortingLayers::Read(settings["sortingLayers"]);
}

// A script or a frame count forces a headless run even when a display exists. An unset variable
// and an empty one both count as no display.
bool App::WantsHeadless() const {
    if (options_.headless || !options_.script.empty() || options_.frames) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return !(x11 && *x11) && !(wayland && *wayland);
}

int App::Run() {
    uint32_t seed =
        options_.seed
            ? *options_.seed
            : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine::Random::Seed(seed);

    std::string assets = ResolveAssetDir();
    if (!std::filesystem::is_directory(assets)) {
        std::fprintf(stderr, "borvale: asset folder '%s' not found\n", assets.c_str());
        return 2;
    }
    engine::AssetRoot::Set(assets);
    if (!options_.dataDir.empty()) engine::DataFolder::Set(options_.dataDir);
    LoadProjectSettings();
    if (options_.checkAssets) {
        // The check builds game objects, so this engine has to stay alive until the report is
        // printed.
        engine::Engine engine;
        return PrintAssetReport(CheckAssets(), std::cout);
    }
    bool headless = WantsHeadless();
    // Ads are served in a window, and in a headless run only when the option asks for them.
    engine::AdMediation::Get().settings().serving = !headless || options_.ads;
    return headless ? RunHeadless() : RunWindow(options_);
}

int App::RunHeadless() {
    std::vector<ScenarioCommand> commands;
    if (!options_.script.empty()) {
        // Only a regular file: a folder or a device is no script.
        std::optional<std::string> text = engine::ReadTextFile(options_.script);
        if (!text) {
            std::fprintf(stderr, "borvale: cannot read script '%s'\n", options_.script.c_str());
            return 2;
        }
        std::string error;
        auto parsed = ParseScenario(*text, &error);
        if (!parsed) {
            std::fprintf(stderr, "borvale: %s: %s\n", options_.script.c_str(), error.c_str());
            return 2;
        }
        commands = std::move(*parsed);
    }

    auto [width, height] = options_.size.value_or(std::pair{1820, 1080});
    GameSession session(true, width, height);
    if (!session.LoadFirstScene(options_.scene)) return 2;
    ScenarioRunner runner(session.engine());
    RegisterScreenshotCommand(session);
    RegisterPointerCommands();
    RegisterInterfaceCommands();
    RegisterSettingCommand();
    RegisterMapCommands();
    RegisterSkillCommand();
    RegisterExplodeCommand();
    RegisterSceneCommand();
    if (options_.map && !session.OpenBuiltInMap(*options_.map)) return 2;
    // A script with commands decides the whole run: the frame count, the screenshot option and the
    // dump below are not reached.
    if (!commands.empty()) return runner.Run(commands);

    bool demo = !options_.frames;
    // The demo plays the selected map, as the player does from the menu.
    if (demo && options_.scene.empty() && !options_.map) {
        ScenarioCommand play{0, "button", "PlayButton", nlohmann::json::object()};
        if (int code = runner.Run({play}); code != 0) return code;
    }
    runner.RunFrames(options_.frames.value_or(kDemoFrames));
    if (!options_.screenshot.empty()) {
        ScenarioCommand shot{0, "screenshot", options_.screenshot, nlohmann::json::object()};
        if (int code = runner.Run({shot}); code != 0) return code;
    }
    if (demo) std::printf("%s\n", StateDump::Build().dump().c_str());
    return 0;
}
