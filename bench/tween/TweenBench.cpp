// Costs of the tweening library's frame step and of the game's own motions.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/motion/Auto.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessHost.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

namespace {

struct Host {
    Host() {
        engine::Debug::SetConsoleEnabled(false);
        host = std::make_unique<engine::HeadlessHost>();
    }
    std::unique_ptr<engine::HeadlessHost> host;
};

struct Empty : engine::Component {};

// 1,000 running tweens (half of them value tweens of floats, half transform moves) advanced
// by the library's step of one frame.
void BM_Step1000RunningTweens(benchmark::State& state) {
    Host h;
    std::vector<float> values(500, 0.0f);
    for (float& v : values)
        engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 10.0f)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    for (int i = 0; i < 500; ++i) {
        auto* t = engine::GameObject::Create("mover")->transform();
        engine::Tweens::LocalMove(t, {5, 5, 0}, 10.0f)->SetLoops(-1, engine::LoopType::Yoyo);
    }
    h.host->RunFrames(2);
    for (auto _ : state) engine::TweenManager::Get().Step();
    state.SetItemsProcessed(state.iterations() * 1000);
    if (engine::Tweens::PlayingCount() != 1000) state.SkipWithError("tweens stopped running");
}
BENCHMARK(BM_Step1000RunningTweens)->Unit(benchmark::kMicrosecond);

// The same tweens inside a whole headless frame (every other step of the frame is empty).
void BM_FrameWith1000RunningTweens(benchmark::State& state) {
    Host h;
    std::vector<float> values(1000, 0.0f);
    for (float& v : values)
        engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 10.0f)
            ->SetLoops(-1, engine::LoopType::Yoyo);
    h.host->RunFrames(2);
    for (auto _ : state) h.host->RunFrame();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000RunningTweens)->Unit(benchmark::kMicrosecond);

// 100 sequences of 10 tweens and 5 callbacks each, looping, in one step.
void BM_Step100Sequences(benchmark::State& state) {
    Host h;
    std::vector<float> values(1000, 0.0f);
    int calls = 0;
    for (int s = 0; s < 100; ++s) {
        auto seq = engine::Tweens::NewSequence();
        for (int i = 0; i < 10; ++i) {
            float& v = values[size_t(s * 10 + i)];
            seq->Append(engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.1f));
            if (i % 2 == 0) seq->AppendCallback([&calls] { ++calls; });
        }
        seq->SetLoops(-1, engine::LoopType::Restart);
    }
    h.host->RunFrames(2);
    for (auto _ : state) engine::TweenManager::Get().Step();
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_Step100Sequences)->Unit(benchmark::kMicrosecond);

// 1,000 Auto.MoveTo motions stepped by the engine's routine runner in one frame.
void BM_FrameWith1000AutoMoves(benchmark::State& state) {
    Host h;
    auto* owner = engine::GameObject::Create("owner")->AddComponent<Empty>();
    std::vector<engine::Transform*> movers;
    for (int i = 0; i < 1000; ++i) movers.push_back(engine::GameObject::Create("m")->transform());
    auto loop = [](engine::Transform* t) -> engine::Routine {
        for (;;) {
            co_yield tamrik::Auto::MoveTo(t, {5, 0, 0}, 1e6f, tamrik::EaseType::SineInOut);
        }
    };
    for (auto* t : movers) owner->StartRoutine(loop(t));
    h.host->RunFrames(2);
    for (auto _ : state) h.host->RunFrame();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000AutoMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
