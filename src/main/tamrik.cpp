// The game's executable: a window, or headless for tests and benchmarks.
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/CommandLine.h"
#include "engine/Debug.h"
#include "engine/HeadlessHost.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"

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
    engine::SceneManager::RegisterScene("Start", [] {});
    if (!opts.config.headless) {
        std::fprintf(stderr, "tamrik: the window comes with the drawing layer; run with --headless for now\n");
        return 1;
    }
    auto t0 = std::chrono::steady_clock::now();
    engine::HeadlessHost host(opts.config);
    host.LoadScene("Start");
    if (opts.frames >= 0) host.RunFrames(opts.frames);
    else if (opts.seconds >= 0) host.AdvanceSeconds(opts.seconds);
    else host.RunFrames(60);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("tamrik: headless, scene %s, %d frames, %.2f s game time, %.1f ms wall time\n",
                engine::SceneManager::activeSceneName().c_str(), engine::Time::frameCount(), engine::Time::time(), ms);
    return 0;
}
