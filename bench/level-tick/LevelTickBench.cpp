// One fixed tick of the level core on three paths holding 300 balls in all.
#include <benchmark/benchmark.h>

#include "TestLevel.h"
#include "engine/HeadlessHost.h"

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
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// The tick that resolves a combo: a match at a seam, three balls marked, every path rebuilt,
// the score awarded.
void BM_TickResolvingCombo(benchmark::State& state) {
    Scene& scene = TheScene();
    int destroyed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.Layout(true);
        const int before = scene.Balls();
        state.ResumeTiming();
        scene.level->TickNow();
        state.PauseTiming();
        destroyed += before - scene.Balls();
        state.ResumeTiming();
    }
    state.counters["balls"] = 300;
    state.counters["destroyed_per_tick"] = benchmark::Counter(destroyed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickResolvingCombo)->Unit(benchmark::kMicrosecond);

// A plain tick: the first chains driven, nothing destroyed, speeds reset from the flow.
void BM_TickRolling(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Layout(false);
    int ticks = 0;
    for (auto _ : state) {
        if (++ticks % 200 == 0) {
            state.PauseTiming();
            scene.Layout(false);
            state.ResumeTiming();
        }
        scene.level->TickNow();
    }
    state.counters["balls"] = 300;
}
BENCHMARK(BM_TickRolling)->Unit(benchmark::kMicrosecond);

// Filling the batched ball mesh with 300 balls.
void BM_FillBallBatch(benchmark::State& state) {
    Scene& scene = TheScene();
    scene.Layout(false);
    static BallRenderer* batch = [] {
        auto* r = engine::GameObject::Create("BallBatch")->AddComponent<BallRenderer>();
        r->BuildBatch();
        return r;
    }();
    for (auto _ : state) batch->FillBatch();
    state.counters["balls"] = batch->BallsInBatch();
}
BENCHMARK(BM_FillBallBatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
