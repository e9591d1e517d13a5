// The game as a player starts it: `tamrik --headless` run as a fresh process each time
// (nothing made in an earlier run but what the build keeps: the art cache), timed from the
// spawn to the process's exit. Each case that draws has a floor beside it, the same run drawing
// nothing (the start-up and the level load alone). The peak memory (max RSS) of each run is a
// counter (the largest of a case's runs).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double seconds = 0;
    double maxRssMb = 0;
    bool ok = false;
};

// Stands for the screenshot's file in a case's arguments: a file in the run's data folder, so
// that it goes with the folder.
const std::string kShot = "<data folder>/shot.png";

// Runs the game with `args` (after --headless) in the data folder `folder`, its output thrown
// away; with `coldArt`, the art cache is the empty folder "ArtCache" in it (a player's first run).
Run RunGameIn(const std::string& folder, const std::vector<std::string>& args, bool coldArt) {
    Run run;
    std::vector<std::string> all{TAMRIK_GAME_BINARY, "--headless", "--data-dir", folder};
    for (const std::string& a : args) all.push_back(a == kShot ? folder + "/shot.png" : a);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("TAMRIK_ART_CACHE=", 0) != 0) env.emplace_back(*e);
    if (coldArt) env.push_back("TAMRIK_ART_CACHE=" + folder + "/ArtCache");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const auto t0 = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), coldArt ? envp.data() : environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            run.maxRssMb = double(usage.ru_maxrss) / 1024.0;
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// How a case runs the game besides its arguments.
struct RunOptions {
    std::vector<std::vector<std::string>> before;  // untimed runs first, in the same data folder
    bool coldArt = false;                          // an empty art cache folder for every run
    bool warmUp = false;                           // one untimed run of the whole case first
};

// Runs the game with `args` in a fresh data folder, after the runs `options.before` in it.
Run RunGame(const std::vector<std::string>& args, const RunOptions& options) {
    namespace fs = std::filesystem;
    char folder[] = "/tmp/tamrik-bench-startup-XXXXXX";
    if (!mkdtemp(folder)) return Run{};
    Run run;
    run.ok = true;
    for (const auto& earlier : options.before) run.ok = run.ok && RunGameIn(folder, earlier, options.coldArt).ok;
    if (run.ok) run = RunGameIn(folder, args, options.coldArt);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return run;
}

// `options.warmUp`: one untimed run first, so that the art cache holds what this run draws (a
// link's warm-up draws the first frames only, not the balls' cells after two seconds of play).
void TimeRuns(benchmark::State& state, const std::vector<std::string>& args, const RunOptions& options = {}) {
    if (options.warmUp) RunGame(args, options);
    double rss = 0;
    for (auto _ : state) {
        Run run = RunGame(args, options);
        if (!run.ok) {
            state.SkipWithError("the game did not run to its end");
            return;
        }
        state.SetIterationTime(run.seconds);
        rss = std::max(rss, run.maxRssMb);
    }
    state.counters["max_rss_mb"] = rss;
}


// The first frame of level 1433 drawn (the level opened from the command line, 24 frames run,
// the last drawn in software and written as PNG); arg 1: the same run drawing nothing (floor).
void BM_LevelFirstFrameFreshProcess(benchmark::State& state) {
    std::vector<std::string> args{"--level", "1433", "--frames", "24"};
    if (state.range(0) == 0) args.insert(args.end(), {"--screenshot", kShot});
    TimeRuns(state, args);
}
BENCHMARK(BM_LevelFirstFrameFreshProcess)->ArgName("floor")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The same with an empty art cache (a player's first run, or the first after an update: every
// picture painted and resampled, and kept); arg 1: the same run drawing nothing (floor).
void BM_LevelFirstFrameColdArtCache(benchmark::State& state) {
    std::vector<std::string> args{"--level", "1433", "--frames", "24"};
    if (state.range(0) == 0) args.insert(args.end(), {"--screenshot", kShot});
    TimeRuns(state, args, {.before = {}, .coldArt = true});
}
BENCHMARK(BM_LevelFirstFrameColdArtCache)->ArgName("floor")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Start-up to the first drawn frame (the loading screen's); arg 1: nothing drawn (floor).
void BM_StartupFirstFrame(benchmark::State& state) {
    std::vector<std::string> args{"--frames", "1"};
    if (state.range(0) == 0) args.insert(args.end(), {"--screenshot", kShot});
    TimeRuns(state, args);
}
BENCHMARK(BM_StartupFirstFrame)->ArgName("floor")->Arg(0)->Arg(1)->UseManualTime()->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Peak memory of a screenshot run of level 1433 after two seconds of play (the counter
// max_rss_mb); range(0): 1 for 1280x720; range(1): 1 for the floor, the same run drawing
// nothing.
void BM_LevelScreenshotMemory(benchmark::State& state) {
    const std::string size = state.range(0) == 0 ? "720x1280" : "1280x720";
    std::vector<std::string> args{"--level", "1433", "--seconds", "2", "--size", size};
    if (state.range(1) == 0) args.insert(args.end(), {"--screenshot", kShot});
    TimeRuns(state, args, {.before = {}, .warmUp = true});
}
BENCHMARK(BM_LevelScreenshotMemory)->ArgNames({"landscape", "floor"})->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The same run (720x1280) in a data folder five earlier runs of it played in: their lives are
// spent, so the level is not opened and the map is shown (its large pages drawn); arg 1: the
// same run drawing nothing (floor).
void BM_PlayedFolderScreenshotMemory(benchmark::State& state) {
    const std::vector<std::string> play{"--level", "1433", "--seconds", "2", "--size", "720x1280"};
    std::vector<std::string> shot = play;
    if (state.range(0) == 0) shot.insert(shot.end(), {"--screenshot", kShot});
    TimeRuns(state, shot, {.before = std::vector<std::vector<std::string>>(5, play), .warmUp = true});
}
BENCHMARK(BM_PlayedFolderScreenshotMemory)->ArgName("floor")->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
