// One fixed tick of the level core on three paths holding 300 balls in all.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "TestLevel.h"
#include "engine/HeadlessHost.h"

// Every allocation of the program is counted, so each tick reports how many it made.
namespace {
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The replaced operators pair malloc with free; the compiler cannot see that new is ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using level_test::TestLevel;
using namespace tamrik;

class Scene {
public:
    Scene() {
        level = std::make_unique<TestLevel>(&host);
        for (int p = 0; p < 3; ++p) paths.push_back(level->AddPath(TestLevel::Straight(80000, {-40.0f, -2.0f + 2.0f * p})));
        WBallPool::InstancePath()->InstantiateNewDeadBalls(400);
        host.RunFrame();  // the balls' first start
        main = level->main;
        // The level's batched ball mesh, filled at the end of every engine frame as in the game
        // (which makes every ball's and ball quad's world matrix between two ticks).
        batch = engine::GameObject::Create("BallBatch")->AddComponent<BallRenderer>();
        batch->BuildBatch();
    }

    // Every path: a driven first chain of 50 balls and a standing chain of 50 further on. With
    // `combo`, the second chain of the first path has rolled back onto the first and its seam
    // holds three yellows, so the tick resolves a match and rebuilds every path.
    void Layout(bool combo) {
        main->DestroyAllBalls();
        for (WLevelPath* path : paths) path->chainOfAllBalls = WChainOfChains::Make(path);
        WRechainer::ResetStatics();
        WMain::GF(WMain::GameFlow::FORWARD);
        for (size_t p = 0; p < paths.size(); ++p) {
            WLevelPath* path = paths[p];
            auto first = Chain(path, 2000, 50, 30, WChain::FORWARD);
            const bool seam = combo && p == 0;
            if (seam) {
                // ... 4, 4 | 4, ...
                first->Last()->Value->type = WBallType::yellow;
                first->Last()->Previous()->Value->type = WBallType::yellow;
            }
            const int secondStart = seam ? 2000 + 50 * 640 : 40000;
            auto second = Chain(path, secondStart, 50, 0, seam ? WChain::COMBOBACKWARD : WChain::NOMOVEMENT);
            if (seam) second->First()->Value->type = WBallType::yellow;
        }
    }

    std::shared_ptr<WChain> Chain(WLevelPath* path, int start, int count, int speed, int cause) {
        auto chain = WChain::Make(path->chainOfAllBalls.get());
        static const int colours[] = {1, 2, 3};
        for (int i = 0; i < count; ++i)
            chain->AddLast(level->PathBall(path, ToBallType(colours[i % 3]), start + i * 640));
        chain->Speed(speed);
        chain->causeOfMovement = cause;
        path->chainOfAllBalls->AddLast(chain);
        return chain;
    }

    int Balls() const {
        int n = 0;
        for (WLevelPath* p : paths) n += p->chainOfAllBalls->CountOfBalls();
        return n;
    }

    engine::HeadlessHost host;
    std::unique_ptr<TestLevel> level;
    std::vector<WLevelPath*> paths;
    WMain* main = nullptr;
    BallRenderer* batch = nullptr;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// The seconds one call takes by the steady clock. Each benchmark times its tick alone: the
// benchmark's own pause and resume around the untimed work (the layout, the engine frame)
// read the process's processor time twice, which costs about a quarter of a microsecond per
// iteration on this machine and would be counted in the tick; a pair of steady clock reads
// costs about 20 ns.
template <typename Work>
double Timed(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The tick that resolves a combo: a match at a seam, three balls marked, every path rebuilt,
// the score awarded. An engine frame (the ball mesh filled at its end) runs after each tick,
// as in the game, so what the combo starts (the score's routines) runs and ends instead of
// piling up.
void BM_TickResolvingCombo(benchmark::State& state) {
    Scene& scene = TheScene();
    int destroyed = 0, balls = 0, ticks = 0;
    long allocations = 0;
    for (auto _ : state) {
        scene.Layout(true);
        const int before = scene.Balls();
        const long allocated = g_allocations.load(std::memory_order_relaxed);
        state.SetIterationTime(Timed([&] { scene.level->TickNow(); }));
        allocations += g_allocations.load(std::memory_order_relaxed) - allocated;
        destroyed += before - scene.Balls();
        balls += before;
        ++ticks;
        scene.host.RunFrame();
    }
    state.counters["balls"] = ticks > 0 ? double(balls) / ticks : 0.0;
    state.counters["destroyed_per_tick"] = benchmark::Counter(destroyed, benchmark::Counter::kAvgIterations);
    state.counters["allocations_per_tick"] = ticks > 0 ? double(allocations) / ticks : 0.0;
}
BENCHMARK(BM_TickResolvingCombo)->Unit(benchmark::kMicrosecond)->UseManualTime();

// A plain tick: the first chains driven, nothing destroyed, speeds reset from the flow; an
// engine frame (the ball mesh filled) between ticks.
void BM_TickRolling(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Layout(false);
    int ticks = 0;
    double balls = 0;
    long allocations = 0;
    for (auto _ : state) {
        if (++ticks % 200 == 0) scene.Layout(false);
        balls += scene.Balls();
        scene.host.RunFrame();
        const long allocated = g_allocations.load(std::memory_order_relaxed);
        state.SetIterationTime(Timed([&] { scene.level->TickNow(); }));
        allocations += g_allocations.load(std::memory_order_relaxed) - allocated;
    }
    state.counters["balls"] = ticks > 0 ? balls / ticks : 0.0;
    state.counters["allocations_per_tick"] = ticks > 0 ? double(allocations) / ticks : 0.0;
}
BENCHMARK(BM_TickRolling)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The floor: the same work on plain arrays. Three paths of two chains of 50 ball positions,
// each path the same 80,000 samples as the scene's (x, y and turn read from the sample at the
// ball's place, as a ball's move does); a rolling tick moves every driven chain and each ball's
// place; a combo tick also finds the run of three at the first path's seam, takes it out and
// joins the two chains.
struct PlainPaths {
    struct Ball {
        int position;
        int colour;
        float x, y, turn;
    };
    std::vector<std::vector<Ball>> chains;  // two per path
    std::vector<int> speeds;
    std::vector<PathSamples> samples;  // one per path
    PlainPaths() {
        for (int p = 0; p < 3; ++p) samples.push_back(TestLevel::Straight(80000, {-40.0f, -2.0f + 2.0f * float(p)}));
    }
    void Layout(bool combo) {
        chains.assign(6, {});
        speeds.assign(6, 0);
        for (int p = 0; p < 3; ++p) {
            const bool seam = combo && p == 0;
            const int secondStart = seam ? 2000 + 50 * 640 : 40000;
            for (int i = 0; i < 50; ++i) {
                chains[size_t(2 * p)].push_back({2000 + i * 640, 1 + i % 3, 0, 0, 0});
                chains[size_t(2 * p + 1)].push_back({secondStart + i * 640, 1 + i % 3, 0, 0, 0});
            }
            speeds[size_t(2 * p)] = 30;
            if (seam) {
                chains[0][48].colour = chains[0][49].colour = chains[1][0].colour = 3;
                speeds[1] = -30;
            }
        }
    }
    int Tick() {
        for (size_t c = 0; c < chains.size(); ++c)
            for (Ball& b : chains[c]) {
                const PathSamples& path = samples[c / 2];
                b.position = std::clamp(b.position + speeds[c], 0, int(path.size()) - 1);
                const auto& sample = path[size_t(b.position)];
                b.x = sample[0];
                b.y = sample[1];
                b.turn = sample[2];
            }
        int destroyed = 0;
        for (size_t p = 0; p < 3; ++p) {
            std::vector<Ball>& a = chains[2 * p];
            std::vector<Ball>& b = chains[2 * p + 1];
            if (a.empty() || b.empty() || b.front().position - a.back().position > 640) continue;
            size_t from = a.size(), to = 0;
            const int colour = b.front().colour;
            while (from > 0 && a[from - 1].colour == colour) --from;
            while (to < b.size() && b[to].colour == colour) ++to;
            if ((a.size() - from) + to < 3) continue;
            destroyed += int(a.size() - from + to);
            a.erase(a.begin() + std::ptrdiff_t(from), a.end());
            a.insert(a.end(), b.begin() + std::ptrdiff_t(to), b.end());
            b.clear();
        }
        return destroyed;
    }
};

void BM_PlainArrayTick(benchmark::State& state) {
    PlainPaths plain;
    const bool combo = state.range(0) != 0;
    plain.Layout(combo);
    int ticks = 0;
    for (auto _ : state) {
        if (combo || ++ticks % 200 == 0) plain.Layout(combo);
        state.SetIterationTime(Timed([&] {
            benchmark::DoNotOptimize(plain.Tick());
            benchmark::ClobberMemory();
        }));
    }
}
BENCHMARK(BM_PlainArrayTick)->ArgName("combo")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseManualTime();

// Filling the batched ball mesh with 300 balls.
void BM_FillBallBatch(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Layout(false);
    for (auto _ : state) scene.batch->FillBatch();
    state.counters["balls"] = scene.batch->BallsInBatch();
}
BENCHMARK(BM_FillBallBatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
