// The game's executable: a window, or headless for tests and benchmarks.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/DemoScene.h"
#include "engine/CommandLine.h"
#include "engine/Debug.h"
#include "engine/HeadlessHost.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Graphics.h"
#include "engine/render/sdl/WindowHost.h"

namespace {

int RunHeadless(const engine::RunOptions& opts) {
    auto t0 = std::chrono::steady_clock::now();
    engine::HeadlessHost host(opts.config);
    host.LoadScene(tamrik::DemoScene::kName);
    if (opts.frames >= 0) host.RunFrames(opts.frames);
    else if (opts.seconds >= 0) host.AdvanceSeconds(opts.seconds);
    else host.RunFrames(60);
    // The last frame, drawn again in software.
    bool shotOk = true;
    if (!opts.screenshot.empty()) shotOk = engine::Graphics::SaveScreenshot(opts.screenshot);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("tamrik: headless, scene %s, %d frames, %.2f s game time, %.1f ms wall time\n",
                engine::SceneManager::activeSceneName().c_str(), engine::Time::frameCount(), engine::Time::time(), ms);
    if (!shotOk) std::fprintf(stderr, "tamrik: the screenshot %s could not be saved\n", opts.screenshot.c_str());
    return shotOk ? 0 : 1;
}

int RunWindow(const engine::RunOptions& opts) {
    engine::WindowHost host(opts.config);
    if (!host.ok()) {
        std::fprintf(stderr, "tamrik: no window could be opened; run with --headless\n");
        return 1;
    }
    host.LoadScene(tamrik::DemoScene::kName);
    int frames = opts.frames;
    if (frames < 0 && opts.seconds >= 0) frames = int(std::ceil(opts.seconds * 60.0));
    return host.Run(frames > 0 ? frames : 0, opts.screenshot);
}

}  // namespace

int main(int argc, char** argv) {
    engine::RunOptions opts;
    std::string error;
    if (!engine::ParseCommandLine(argc, argv, opts, error)) {
        std::fprintf(stderr, "tamrik: %s\n%s", error.c_str(), engine::CommandLineHelp());
        return 2;
    }
    if (opts.help) {
        std::printf("tamrik: a ball-chain shooter\n%s", engine::CommandLineHelp());
        return 0;
    }
    tamrik::DemoScene::Register();
    return opts.config.headless ? RunHeadless(opts) : RunWindow(opts);
}
