// The game's executable: a window, or headless for tests and benchmarks.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "WindowProbe.h"
#include "startup/GameStarter.h"
#include "startup/GameLinks.h"
#include "content/map/MapScene.h"
#include "content/level/LevelScene.h"
#include "content/platform/StandInViewsUi.h"
#include "content/shell/LoadingScene.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "ui/DialogManager.h"
#include "ui/OutOfMovesDialogScript.h"
#include "engine/Application.h"
#include "engine/CommandLine.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessHost.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Graphics.h"
#include "engine/render/sdl/WindowHost.h"

namespace {

// The level to open (0: the one the start-up chooses).
int g_level = 0;

// Where the window's probe writes (empty: no probe).
std::string g_probeDir;

// The highest level on the map.
constexpr int kLastLevel = 2340;

// The game always starts in its loading scene; a level asked for on the command line opens
// when the loading scene is left, in place of the map or the next level.
void LoadStartScene(const std::function<void(const std::string&)>& load) {
    tamrik::GameStarter::RequestedLevel = g_level;
    load(tamrik::LoadingScene::kName);
}

// Whether the game may go on in the data folder it booted on; says why not, once, at start-up.
bool CheckDataFolder() {
    const std::string& dir = engine::Application::persistentDataPath();
    if (engine::Application::dataFolderInUse()) {
        std::fprintf(stderr, "tamrik: another instance of the game is using the data folder %s; close it first\n",
                     dir.c_str());
        return false;
    }
    if (!engine::Application::dataFolderWritable())
        std::fprintf(stderr, "tamrik: the data folder %s cannot be written: progress will not be kept this run\n",
                     dir.c_str());
    return true;
}

#ifndef TAMRIK_BUILD_ART_CACHE
#define TAMRIK_BUILD_ART_CACHE ""
#endif

// Drawn art is kept once made: in the build's own art cache when the game runs from its build
// folder (filled right after the build), else in the data folder. TAMRIK_ART_CACHE names
// another folder; set empty, nothing is kept and all art is drawn.
void OpenArtCache() {
    std::string folder;
    if (const char* env = std::getenv("TAMRIK_ART_CACHE")) {
        folder = env;
    } else {
        std::error_code ec;
        const std::string built = TAMRIK_BUILD_ART_CACHE;
        if (!built.empty() && std::filesystem::is_directory(std::filesystem::path(built).parent_path(), ec))
            folder = built;
        else if (!engine::Application::persistentDataPath().empty())
            folder = engine::Application::persistentDataPath() + "/ArtCache";
    }
    if (!folder.empty()) engine::ArtCache::Open(folder);
}

// Headless nobody answers the rewind offer: a level run stops there.
bool RewindOfferWaiting() {
    auto* offer = engine::FindObjectOfType<tamrik::OutOfMovesDialogScript>();
    return offer && offer->isOpen() && offer->revealed();
}

int RunHeadless(const engine::RunOptions& opts) {
    auto t0 = std::chrono::steady_clock::now();
    engine::HeadlessHost host(opts.config);
    if (!CheckDataFolder()) return 1;
    OpenArtCache();
    LoadStartScene([&host](const std::string& name) { host.LoadScene(name); });
    if (opts.frames >= 0) host.RunFrames(opts.frames);
    else if (opts.seconds >= 0) host.AdvanceSeconds(opts.seconds);
    else if (g_level > 0) {
        // A level runs until it ends (at most a quarter of an hour of game time).
        host.RunUntil([] {
            auto* dialogs = tamrik::DialogManager::Instance();
            return (dialogs && !dialogs->levelEnd.empty()) || !tamrik::WMetaData::levelLoadFailure.empty() ||
                   RewindOfferWaiting();
        }, 15 * 60 * 60);
    } else host.RunFrames(60);
    // The last frame, drawn again in software.
    bool shotOk = true;
    if (!opts.screenshot.empty()) shotOk = engine::Graphics::SaveScreenshot(opts.screenshot);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("tamrik: headless, scene %s, %d frames, %.2f s game time, %.1f ms wall time\n",
                engine::SceneManager::activeSceneName().c_str(), engine::Time::frameCount(), engine::Time::time(), ms);
    bool levelStarted = true;
    if (g_level > 0) {
        auto* dialogs = tamrik::DialogManager::Instance();
        auto* main = tamrik::WMain::Instance();
        if (!tamrik::WMetaData::levelLoadFailure.empty()) {
            levelStarted = false;
            std::printf("tamrik: level %d did not start: %s\n", g_level, tamrik::WMetaData::levelLoadFailure.c_str());
        } else {
            const char* state = dialogs && !dialogs->levelEnd.empty() ? dialogs->levelEnd.c_str()
                                : RewindOfferWaiting() ? "OutOfMoves (the rewind offer waits for an answer)"
                                                       : "in play";
            std::printf("tamrik: level %d %s, score %d\n", g_level, state, main ? main->scoreInCurrentLevel : 0);
        }
    }
    if (!shotOk) std::fprintf(stderr, "tamrik: the screenshot %s could not be saved\n", opts.screenshot.c_str());
    return shotOk && levelStarted ? 0 : 1;
}

int RunWindow(const engine::RunOptions& opts) {
    engine::WindowHost host(opts.config);
    if (engine::Application::dataFolderInUse()) return CheckDataFolder() ? 0 : 1;
    if (!host.ok()) {
        std::fprintf(stderr, "tamrik: no window could be opened; run with --headless\n");
        return 1;
    }
    if (!CheckDataFolder()) return 1;
    OpenArtCache();
    if (!g_probeDir.empty()) tamrik::WindowProbe::Install(g_probeDir);
    LoadStartScene([&host](const std::string& name) { host.LoadScene(name); });
    int frames = opts.frames;
    if (frames < 0 && opts.seconds >= 0) frames = int(std::ceil(opts.seconds * 60.0));
    return host.Run(frames > 0 ? frames : 0, opts.screenshot);
}

}  // namespace

constexpr const char* kProbeHelp =
    "  --probe DIR          in the window: F12 writes the frame and the game's state to DIR\n"
    "                       (and F9 passes the level in play, for the window tests)\n";

int main(int argc, char** argv) {
    engine::RunOptions opts;
    std::string error;
    opts.maxLevel = kLastLevel;
    // The window's probe is the game's own option; the rest go to the engine's parser.
    std::vector<char*> args{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--probe") {
            args.push_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc || !*argv[i + 1]) {
            std::fprintf(stderr, "tamrik: --probe needs a folder\n%s%s", engine::CommandLineHelp(), kProbeHelp);
            return 2;
        }
        g_probeDir = argv[++i];
    }
    if (!engine::ParseCommandLine(int(args.size()), args.data(), opts, error)) {
        std::fprintf(stderr, "tamrik: %s\n%s%s", error.c_str(), engine::CommandLineHelp(), kProbeHelp);
        return 2;
    }
    if (opts.help) {
        std::printf("tamrik: a ball-chain shooter\n%s%s", engine::CommandLineHelp(), kProbeHelp);
        return 0;
    }
    g_level = opts.level;
    // Player data reaches the shell's own parts, and the plugin's stand-in shows its views.
    tamrik::GameLinks::Install();
    tamrik::StandInViewsUi::Install();
    tamrik::LoadingScene::Register();
    tamrik::MapScene::Register();
    tamrik::LevelScene::Register();
    return opts.config.headless ? RunHeadless(opts) : RunWindow(opts);
}
