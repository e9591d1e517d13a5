// The level scene drawn by the game's own renderers in software at 720 x 1280: the steady
// frame of a level in play (an engine frame between draws, as the game runs) and the first
// frame after a level opens. Beside the steady frame, in the same run, its floor (the counter
// floor_ms): the least work that draws a picture of the same make-up, one opaque copy of a
// screen-sized picture (the level's still layer) and one blended copy of a ball-sized picture
// per ball the frame shows.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>

#include "../FloorFrame.h"
#include "LevelRun.h"
#include "app/SceneManager.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/HeadlessHost.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/sdl/SdlDevice.h"
#include "level/WEndLevel.h"
#include "level/WMaths.h"
#include "level/WMain.h"
#include "level/WMetaData.h"

namespace {

using namespace tamrik;

constexpr int kWidth = 720, kHeight = 1280;

struct LevelEngine {
    std::unique_ptr<engine::HeadlessHost> host;
    int width, height;
    explicit LevelEngine(bool landscape = false)
        : width(landscape ? kHeight : kWidth), height(landscape ? kWidth : kHeight) {
        engine::Debug::SetConsoleEnabled(false);
        engine::StaticState::ResetAll();
        engine::EngineConfig config;
        config.headless = true;
        config.width = width;
        config.height = height;
        host = std::make_unique<engine::HeadlessHost>(config);
        engine::Screen::SetSize(width, height);
        HeadlessLevel::RegisterScenes();
    }
    ~LevelEngine() { engine::StaticState::ResetAll(); }

    // Opens the level and lets nobody shoot until the balls are on the track.
    void Open(int level, size_t balls) {
        WMetaData::currentLevel = level;
        SceneManager::ResetStatics();
        SceneManager::LoadLevel(SceneName::GamePlay);
        host->RunUntil([balls] {
            WMain* main = WMain::Instance();
            return main && main->gameIsStarted && !WMain::isGamePaused && main->GetAllBallsOnScreen().size() >= balls;
        }, 60 * 50);
    }
};

size_t BallsOnScreen() {
    WMain* main = WMain::Instance();
    return main ? main->GetAllBallsOnScreen().size() : 0;
}

// range(0): the level (1 with its tutorial up, 120 a boss with three stands, 1433 the busiest
// path); range(1): 1 for 1280 x 720.
void BM_LevelFrame(benchmark::State& state) {
    LevelEngine level(state.range(1) != 0);
    const int kWidth = level.width, kHeight = level.height;
    level.Open(static_cast<int>(state.range(0)), 40);
    auto device = engine::SdlDevice::CreateSoftware(kWidth, kHeight);
    // Warmed up, as a running game is: the level's art made and the still layer kept.
    auto warmUp = [&] {
        for (int i = 0; i < engine::Graphics::kStillFramesBeforeKept + 2; ++i) {
            level.host->RunFrame();
            engine::Graphics::Render(*device, kWidth, kHeight);
        }
    };
    warmUp();
    const int number = static_cast<int>(state.range(0));
    int reopened = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.host->RunFrame();
        // Frames of a level in play: one that ended (nobody shoots) opens again, and its first
        // frames (measured on their own below) are not counted here.
        if (WEndLevel::IsEndGame() || !WMain::Instance() || !WMain::Instance()->gameIsStarted) {
            level.Open(number, 40);
            warmUp();
            ++reopened;
        }
        state.ResumeTiming();
        engine::Graphics::Render(*device, kWidth, kHeight);
    }
    const size_t balls = BallsOnScreen();
    state.counters["balls"] = static_cast<double>(balls);
    const engine::Camera* camera = engine::Camera::main();
    const int ballPixels = camera ? int(std::lround(WMaths::GetDubleRadiusOfBall() * float(kHeight) /
                                                    (2.0f * camera->orthographicSize())))
                                  : 46;
    state.counters["ball_pixels"] = ballPixels;
    bench_floor::FloorFrame floor(kWidth, kHeight, {{int(balls), ballPixels}});
    state.counters["floor_ms"] = floor.MsPerFrame(300);
    state.counters["draw_calls"] = device->stats().drawCalls;
    state.counters["triangles"] = device->stats().triangles;
    state.counters["clears"] = device->stats().clears;
    state.counters["reopened"] = reopened;
}
BENCHMARK(BM_LevelFrame)
    ->ArgNames({"level", "landscape"})
    ->ArgsProduct({{1, 120, 1433}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The first frame drawn after the level opens, each time in a fresh engine on a fresh device
// with nothing made: every sprite forgotten, no text rasterised and no art cache, so all of the
// level's art is painted in this frame (what a new build's first run does). The game's own
// figure, a fresh process that finds the art its build keeps, is bench_startup's
// BM_LevelFirstFrameFreshProcess.
void BM_LevelFirstFrame(benchmark::State& state) {
    const int levels[2] = {static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) + 1};
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<LevelEngine>();
        engine::Sprites::ClearCache();
        engine::TextCache::Clear();
        level->Open(levels[k++ % 2], 1);
        auto device = engine::SdlDevice::CreateSoftware(kWidth, kHeight);
        state.ResumeTiming();
        engine::Graphics::Render(*device, kWidth, kHeight);
        state.PauseTiming();
        device.reset();
        level.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelFirstFrame)->Arg(1)->Arg(1433)->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

BENCHMARK_MAIN();
