// The game's executable: a window, or headless for tests and benchmarks.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "startup/GameStarter.h"
#include "startup/GameLinks.h"
#include "content/StartScreen.h"
#include "content/level/LevelScene.h"
#include "content/platform/StandInViewsUi.h"
#include "content/shell/LoadingScene.h"
#include "level/WMain.h"
#include "ui/DialogManager.h"
#include "engine/CommandLine.h"
#include "engine/Debug.h"
#include "engine/HeadlessHost.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/sdl/WindowHost.h"

namespace {

// The level to open (0: the one the start-up chooses).
int g_level = 0;

// Takes "--level N" out of the arguments; false (with a message) when N is not a level.
bool TakeLevelOption(int& argc, char** argv) {
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--level" || a.rfind("--level=", 0) == 0) {
            const std::string value = a == "--level" ? (i + 1 < argc ? argv[++i] : "") : a.substr(8);
            char* end = nullptr;
            const long n = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || n < 1 || n > 2340) {
                std::fprintf(stderr, "tamrik: --level takes a level number from 1 to 2340\n");
                return false;
            }
            g_level = static_cast<int>(n);
            continue;
        }
        argv[out++] = argv[i];
    }
    argc = out;
    return true;
}

// The game always starts in its loading scene; a level asked for on the command line opens
// when the loading scene is left, in place of the map or the next level.
void LoadStartScene(const std::function<void(const std::string&)>& load) {
    tamrik::GameStarter::RequestedLevel = g_level;
    load(tamrik::LoadingScene::kName);
}

int RunHeadless(const engine::RunOptions& opts) {
    auto t0 = std::chrono::steady_clock::now();
    engine::HeadlessHost host(opts.config);
    LoadStartScene([&host](const std::string& name) { host.LoadScene(name); });
    if (opts.frames >= 0) host.RunFrames(opts.frames);
    else if (opts.seconds >= 0) host.AdvanceSeconds(opts.seconds);
    else if (g_level > 0) {
        // A level runs until it ends (at most a quarter of an hour of game time).
        host.RunUntil([] {
            auto* dialogs = tamrik::DialogManager::Instance();
            return dialogs && !dialogs->levelEnd.empty();
        }, 15 * 60 * 60);
    } else host.RunFrames(60);
    // The last frame, drawn again in software.
    bool shotOk = true;
    if (!opts.screenshot.empty()) shotOk = engine::Graphics::SaveScreenshot(opts.screenshot);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("tamrik: headless, scene %s, %d frames, %.2f s game time, %.1f ms wall time\n",
                engine::SceneManager::activeSceneName().c_str(), engine::Time::frameCount(), engine::Time::time(), ms);
    if (g_level > 0) {
        auto* dialogs = tamrik::DialogManager::Instance();
        auto* main = tamrik::WMain::Instance();
        std::printf("tamrik: level %d %s, score %d\n", g_level,
                    dialogs && !dialogs->levelEnd.empty() ? dialogs->levelEnd.c_str() : "in play",
                    main ? main->scoreInCurrentLevel : 0);
    }
    if (!shotOk) std::fprintf(stderr, "tamrik: the screenshot %s could not be saved\n", opts.screenshot.c_str());
    return shotOk ? 0 : 1;
}

int RunWindow(const engine::RunOptions& opts) {
    engine::WindowHost host(opts.config);
    if (!host.ok()) {
        std::fprintf(stderr, "tamrik: no window could be opened; run with --headless\n");
        return 1;
    }
    LoadStartScene([&host](const std::string& name) { host.LoadScene(name); });
    int frames = opts.frames;
    if (frames < 0 && opts.seconds >= 0) frames = int(std::ceil(opts.seconds * 60.0));
    return host.Run(frames > 0 ? frames : 0, opts.screenshot);
}

}  // namespace

int main(int argc, char** argv) {
    engine::RunOptions opts;
    std::string error;
    if (!TakeLevelOption(argc, argv)) return 2;
    if (!engine::ParseCommandLine(argc, argv, opts, error)) {
        std::fprintf(stderr, "tamrik: %s\n%s", error.c_str(), engine::CommandLineHelp());
        return 2;
    }
    if (opts.help) {
        std::printf("tamrik: a ball-chain shooter\n%s  --level N            open level N (aim with the mouse, click to shoot,\n"
                    "                       right-click or click the next ball to swap)\n",
                    engine::CommandLineHelp());
        return 0;
    }
    // Player data reaches the shell's own parts, and the plugin's stand-in shows its views.
    tamrik::GameLinks::Install();
    tamrik::StandInViewsUi::Install();
    tamrik::LoadingScene::Register();
    tamrik::StartScreen::Register();
    tamrik::LevelScene::Register();
    return opts.config.headless ? RunHeadless(opts) : RunWindow(opts);
}
