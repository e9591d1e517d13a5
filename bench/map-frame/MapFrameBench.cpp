// The map scene drawn by the game's own renderers in software at 720 x 1280: a frame while the
// player drags the map (an engine frame and its draw, page shifts included), the map's first
// showing (scene build, page pictures drawn, first frame drawn), and one page picture drawn.
// Beside them, the floor: one full-screen picture and as many plain copies of a stop-sized
// picture as the map shows stops.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <memory>

#include "app/SceneManager.h"
#include "app/StartUp.h"
#include "content/map/MapArt.h"
#include "content/map/MapScene.h"
#include "data/LevelHelper.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/HeadlessHost.h"
#include "engine/Input.h"
#include "engine/StaticState.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/sdl/SdlDevice.h"
#include "map/MapManager.h"

namespace {

using namespace tamrik;

constexpr int kWidth = 720, kHeight = 1280;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct MapEngine {
    std::unique_ptr<engine::HeadlessHost> host;
    explicit MapEngine(int highestWon) {
        engine::Debug::SetConsoleEnabled(false);
        engine::StaticState::ResetAll();
        engine::EngineConfig config;
        config.headless = true;
        config.width = kWidth;
        config.height = kHeight;
        host = std::make_unique<engine::HeadlessHost>(config);
        engine::Screen::SetSize(kWidth, kHeight);
        StartUp::InitServices();
        MapScene::Register();
        if (highestWon > 0) LevelHelper::Instance().SaveOrUpdateLevel(highestWon, 1000, 3);
        MapManager::GamePlaySceneShown = true;
    }
    ~MapEngine() { engine::StaticState::ResetAll(); }
};

// A drag up and down the map: 40 px per frame, turning every 300 frames, so pages keep
// coming and going.
void BM_MapFrameScrolling(benchmark::State& state) {
    MapEngine map(static_cast<int>(state.range(0)));
    map.host->LoadScene(MapScene::kName);
    auto device = engine::SdlDevice::CreateSoftware(kWidth, kHeight);
    // As in the window: big scaled copies are made on a worker.
    device->setAsyncScaling(state.range(1) != 0);
    for (int i = 0; i < 10; ++i) {
        map.host->RunFrame();
        engine::Graphics::Render(*device, kWidth, kHeight);
    }
    float y = 900;
    int frame = 0;
    double worst = 0, worstFrame = 0, worstDraw = 0, worstCpu = 0;
    engine::Input::QueuePointerDown({360, y});
    map.host->RunFrame();
    for (auto _ : state) {
        const float step = (frame++ / 300) % 2 == 0 ? -40.0f : 40.0f;
        y += step;
        if (y < 100 || y > 1180) {
            // Lift the finger and put it down again at the other end.
            engine::Input::QueuePointerUp({360, y - step});
            map.host->RunFrame();
            y = step < 0 ? 1180.0f : 100.0f;
            engine::Input::QueuePointerDown({360, y});
            map.host->RunFrame();
        }
        const double cpuBegin = ThreadCpuMs();
        const auto begin = std::chrono::steady_clock::now();
        engine::Input::QueuePointerMove({360, y});
        map.host->RunFrame();
        const auto ran = std::chrono::steady_clock::now();
        engine::Graphics::Render(*device, kWidth, kHeight);
        const auto end = std::chrono::steady_clock::now();
        const double total = std::chrono::duration<double, std::milli>(end - begin).count();
        worstCpu = std::max(worstCpu, ThreadCpuMs() - cpuBegin);
        if (total > worst) {
            worst = total;
            worstFrame = std::chrono::duration<double, std::milli>(ran - begin).count();
            worstDraw = std::chrono::duration<double, std::milli>(end - ran).count();
        }
    }
    // Of the slowest frame: the engine frame and the draw.
    state.counters["worst_frame_ms"] = worstFrame;
    state.counters["worst_draw_ms"] = worstDraw;
    // The frames that bring a new page in draw its picture: the slowest frame shows that cost.
    state.counters["worst_ms"] = worst;
    // The slowest frame in processor time of this thread: on a loaded machine a frame's wall
    // time also holds the time other processes had the core.
    state.counters["worst_cpu_ms"] = worstCpu;
    state.counters["draw_calls"] = device->stats().drawCalls;
    state.counters["triangles"] = device->stats().triangles;
    // TAMRIK_MAP_SHOT=file.png keeps a picture of the last frame, to look at.
    if (const char* shot = std::getenv("TAMRIK_MAP_SHOT")) engine::Graphics::SaveScreenshot(shot);
}
BENCHMARK(BM_MapFrameScrolling)->Args({500, 1})->Args({500, 0})->Unit(benchmark::kMillisecond)->MinTime(3.0);

// From the scene request to its first drawn frame, with no page picture made before.
void BM_MapFirstShowing(benchmark::State& state) {
    MapEngine map(static_cast<int>(state.range(0)));
    auto device = engine::SdlDevice::CreateSoftware(kWidth, kHeight);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Sprites::ClearCache();
        state.ResumeTiming();
        map.host->LoadScene(MapScene::kName);
        map.host->RunFrame();
        engine::Graphics::Render(*device, kWidth, kHeight);
    }
}
BENCHMARK(BM_MapFirstShowing)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(6);

// One page picture drawn, and the floor of that work: one plain fill of a picture that size.
void BM_MapPagePicture(benchmark::State& state) {
    MapArt::Register();
    int id = 1;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Sprites::ClearCache();
        state.ResumeTiming();
        benchmark::DoNotOptimize(engine::Sprites::Load(MapArt::PageSprite(id))->texture()->image().data());
        id = id % 117 + 1;
    }
}
BENCHMARK(BM_MapPagePicture)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_MapPagePictureFloor(benchmark::State& state) {
    for (auto _ : state) {
        engine::Bitmap img(320, 1024);
        img.Fill(0xFF7CC95Au);
        benchmark::DoNotOptimize(img.data());
    }
}
BENCHMARK(BM_MapPagePictureFloor)->Unit(benchmark::kMillisecond);

// The floor of a map frame, the least work that draws the same picture: one opaque copy of a
// screen-sized picture at its own size (the map's pages, already scaled) and `range(0)`
// blended stop-sized copies.
void BM_MapFrameFloor(benchmark::State& state) {
    auto device = engine::SdlDevice::CreateSoftware(kWidth, kHeight);
    SDL_Renderer* r = device->renderer();
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(page, nullptr, 0xFF7CC95Au);
    SDL_Texture* pageTex = SDL_CreateTextureFromSurface(r, page);
    SDL_SetTextureBlendMode(pageTex, SDL_BLENDMODE_NONE);
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pic, nullptr, 0x80FF8040u);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, pic);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const int copies = static_cast<int>(state.range(0));
    for (auto _ : state) {
        SDL_RenderCopy(r, pageTex, nullptr, nullptr);
        for (int i = 0; i < copies; ++i) {
            SDL_Rect dst{(i * 37) % (kWidth - 96), (i * 53) % (kHeight - 96), 96, 96};
            SDL_RenderCopy(r, tex, nullptr, &dst);
        }
        SDL_RenderFlush(r);
    }
    SDL_DestroyTexture(tex);
    SDL_FreeSurface(pic);
    SDL_DestroyTexture(pageTex);
    SDL_FreeSurface(page);
}
BENCHMARK(BM_MapFrameFloor)->Arg(12)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
