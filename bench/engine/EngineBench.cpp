// Costs of the engine's frame: empty updates, waiting routines, instantiate and destroy.
#include <benchmark/benchmark.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessHost.h"
#include "engine/Template.h"
#include "engine/World.h"

namespace {

struct Empty : engine::Component {
    void Update() override {}
};

struct Host {
    Host() {
        engine::Debug::SetConsoleEnabled(false);
        host = std::make_unique<engine::HeadlessHost>();
    }
    std::unique_ptr<engine::HeadlessHost> host;
};

// One frame with 10,000 components that each have an empty Update.
void BM_FrameWith10kEmptyUpdates(benchmark::State& state) {
    Host h;
    for (int i = 0; i < 10000; ++i) engine::GameObject::Create("o")->AddComponent<Empty>();
    h.host->RunFrames(2);
    for (auto _ : state) h.host->RunFrame();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10kEmptyUpdates)->Unit(benchmark::kMicrosecond);

// 10,000 routines, each waiting one frame, resumed in one frame.
void BM_Resume10kRoutines(benchmark::State& state) {
    Host h;
    auto* owner = engine::GameObject::Create("owner")->AddComponent<Empty>();
    auto body = []() -> engine::Routine {
        for (;;) co_yield engine::WaitNextFrame();
    };
    for (int i = 0; i < 10000; ++i) owner->StartRoutine(body());
    h.host->RunFrames(2);
    for (auto _ : state) h.host->RunFrame();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10kRoutines)->Unit(benchmark::kMicrosecond);

// 10,000 routines waiting on game seconds that are not yet due (the check alone).
void BM_Check10kSecondsWaits(benchmark::State& state) {
    Host h;
    auto* owner = engine::GameObject::Create("owner")->AddComponent<Empty>();
    auto body = []() -> engine::Routine { co_yield engine::WaitSeconds(1e9); };
    for (int i = 0; i < 10000; ++i) owner->StartRoutine(body());
    h.host->RunFrames(2);
    for (auto _ : state) h.host->RunFrame();
}
BENCHMARK(BM_Check10kSecondsWaits)->Unit(benchmark::kMicrosecond);

// Instantiate a 10-object template, destroy it, and free it at the frame end.
void BM_InstantiateDestroy10ObjectTemplate(benchmark::State& state) {
    Host h;
    engine::Template& t = engine::Templates::Register("Bench/Ten", [] {
        engine::GameObject* root = engine::GameObject::Create("Ten");
        root->AddComponent<Empty>();
        for (int i = 0; i < 9; ++i) engine::GameObject::Create("child", root->transform())->AddComponent<Empty>();
        return root;
    });
    for (auto _ : state) {
        engine::GameObject* go = engine::Instantiate(t);
        engine::Object::Destroy(go);
        h.host->RunFrame();
    }
}
BENCHMARK(BM_InstantiateDestroy10ObjectTemplate)->Unit(benchmark::kMicrosecond);

// The empty frame the previous figure includes.
void BM_EmptyFrame(benchmark::State& state) {
    Host h;
    for (auto _ : state) h.host->RunFrame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
