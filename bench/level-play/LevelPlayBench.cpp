// One fixed tick of the busiest generated level (three paths, the longest track) with its
// paths filled, and whole levels played headless by the scripted player.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>

#include "LevelRun.h"
#include "app/SceneManager.h"
#include "engine/HeadlessHost.h"
#include "engine/Time.h"
#include "level/WEndLevel.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "engine/StaticState.h"

namespace {

using namespace tamrik;

constexpr int kBusiestLevel = 1433;

// Opens the level and lets nobody shoot until its paths are well filled.
void OpenFilled(engine::HeadlessHost& host) {
    WMetaData::currentLevel = kBusiestLevel;
    SceneManager::ResetStatics();
    SceneManager::LoadLevel(SceneName::GamePlay);
    host.RunUntil([] {
        WMain* main = WMain::Instance();
        return main && main->gameIsStarted && !WMain::isGamePaused && main->GetAllBallsOnScreen().size() >= 40;
    }, 60 * 50);
}

void BM_BusiestLevelTick(benchmark::State& state) {
    engine::StaticState::ResetAll();
    engine::EngineConfig config;
    config.frameMicros = 20000;
    engine::HeadlessHost host(config);
    HeadlessLevel::RegisterScenes();
    OpenFilled(host);
    WMain* main = WMain::Instance();
    const size_t balls = main->GetAllBallsOnScreen().size();
    int ticks = 0;
    for (auto _ : state) {
        main->LevelTick();
        if (++ticks % 50 == 0 && (WEndLevel::IsEndGame() || !main->gameIsStarted || WMain::isGamePaused)) {
            state.PauseTiming();
            OpenFilled(host);
            main = WMain::Instance();
            state.ResumeTiming();
        }
    }
    state.counters["balls"] = static_cast<double>(balls);
    state.counters["paths"] = static_cast<double>(main->levelPaths.size());
    engine::StaticState::ResetAll();
}
BENCHMARK(BM_BusiestLevelTick)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_WholeLevelHeadless(benchmark::State& state) {
    double game = 0.0, wall = 0.0;
    for (auto _ : state) {
        LevelRunOptions options;
        options.level = static_cast<int>(state.range(0));
        const LevelRunResult r = RunLevel(options);
        game += r.gameSeconds;
        wall += r.wallMs / 1000.0;
        benchmark::DoNotOptimize(r.score);
    }
    state.counters["times_real_time"] = wall > 0.0 ? game / wall : 0.0;
}
BENCHMARK(BM_WholeLevelHeadless)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr int kSampleLevels = 50;
int SampleLevel(int k) { return 1 + 47 * k; }
// The level ticks each level of the sample played, kept by the sample for its floor.
int g_sampleTicks[kSampleLevels] = {};

// Fifty levels spread over the map (1, 48, 95, ... 2304), each played to its end headless by
// the scripted player at 60 frames a second: game time over wall time for the whole sample.
void BM_HeadlessSample(benchmark::State& state) {
    double game = 0.0, wall = 0.0;
    int won = 0, played = 0;
    // Processor time as well: on a shared machine the wall time also counts other work.
    const std::clock_t cpu0 = std::clock();
    for (auto _ : state) {
        for (int k = 0; k < kSampleLevels; ++k) {
            LevelRunOptions options;
            options.level = SampleLevel(k);
            const LevelRunResult r = RunLevel(options);
            game += r.gameSeconds;
            wall += r.wallMs / 1000.0;
            won += r.won ? 1 : 0;
            ++played;
            g_sampleTicks[k] = r.ticks;
        }
    }
    state.counters["levels"] = played;
    state.counters["won"] = won;
    state.counters["game_seconds"] = game;
    state.counters["times_real_time"] = wall > 0.0 ? game / wall : 0.0;
    const double cpu = double(std::clock() - cpu0) / CLOCKS_PER_SEC;
    state.counters["times_cpu_time"] = cpu > 0.0 ? game / cpu : 0.0;
}
BENCHMARK(BM_HeadlessSample)->Unit(benchmark::kSecond)->Iterations(1);

// Opens the level in a fresh engine, as the runner does, and runs frames until its balls
// roll (answering a tutorial overlay as the runner's player does). False when it never starts.
bool OpenToPlay(engine::HeadlessHost& host, int level) {
    WMetaData::currentLevel = level;
    SceneManager::ResetStatics();
    SceneManager::LoadLevel(SceneName::GamePlay);
    const auto frame = [&host] { host.RunFrame(); };
    for (int frames = 0; frames < 60 * 60; ++frames) {
        WMain* main = WMain::Instance();
        if (main && main->gameIsStarted && !WMain::isGamePaused && !WEndLevel::IsEndGame()) return true;
        if (!PressTutorialOverlayButton(frame)) host.RunFrame();
    }
    return false;
}

// The floor of the sample: the same levels' own ticks alone, as many as each level ticked when
// played (from the sample run before it; played here first when it did not run), with no
// engine frame, interface, scripted player or drawing between them. Nobody shoots, so a level
// whose balls reach the hole is opened again, outside the timed part.
void BM_HeadlessSampleTicksFloor(benchmark::State& state) {
    double cpu = 0.0, game = 0.0;
    long long ticks = 0;
    int notStarted = 0;
    for (auto _ : state) {
        for (int k = 0; k < kSampleLevels; ++k) {
            if (g_sampleTicks[k] == 0) {
                LevelRunOptions options;
                options.level = SampleLevel(k);
                g_sampleTicks[k] = RunLevel(options).ticks;
            }
            engine::StaticState::ResetAll();
            engine::HeadlessHost host(LevelRunEngineConfig());
            HeadlessLevel::RegisterScenes();
            if (!OpenToPlay(host, SampleLevel(k))) {
                ++notStarted;
                engine::StaticState::ResetAll();
                continue;
            }
            WMain* main = WMain::Instance();
            for (int done = 0; done < g_sampleTicks[k];) {
                const int chunk = std::min(50, g_sampleTicks[k] - done);
                const std::clock_t c0 = std::clock();
                for (int i = 0; i < chunk; ++i) main->LevelTick();
                cpu += double(std::clock() - c0) / CLOCKS_PER_SEC;
                done += chunk;
                ticks += chunk;
                game += chunk * engine::Time::fixedDeltaTime();
                if (WEndLevel::IsEndGame() || !main->gameIsStarted || WMain::isGamePaused) {
                    if (!OpenToPlay(host, SampleLevel(k))) break;
                    main = WMain::Instance();
                }
            }
            engine::StaticState::ResetAll();
        }
    }
    state.counters["ticks"] = static_cast<double>(ticks);
    state.counters["game_seconds"] = game;
    state.counters["not_started"] = notStarted;
    state.counters["times_cpu_time"] = cpu > 0.0 ? game / cpu : 0.0;
}
BENCHMARK(BM_HeadlessSampleTicksFloor)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
