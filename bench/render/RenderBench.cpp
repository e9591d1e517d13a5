// One 720 x 1280 frame drawn by the software renderer: 300 balls in one mesh, 100 sprites
// and 30 labels, with the labels changing every frame or not at all; beside it its floor.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "../FloorFrame.h"
#include "content/art/BallArt.h"
#include "content/art/GameArt.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessHost.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/sdl/SdlDevice.h"

using namespace engine;
using tamrik::BallArt;

namespace {

struct Scene {
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<SdlDevice> device;
    MeshPtr balls;
    std::vector<TextRenderer*> labels;
    std::vector<Vector3> ballPos;
    std::vector<int> ballSlot;

    explicit Scene(int ballCount = 300) {
        Debug::SetConsoleEnabled(false);
        EngineConfig cfg;
        cfg.headless = true;
        host = std::make_unique<HeadlessHost>(cfg);
        Screen::SetSize(720, 1280);
        tamrik::GameArt::Register();
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->setTag("MainCamera");
        camGo->transform()->setPosition({0, 0, -10});
        camGo->AddComponent<Camera>()->setOrthographicSize(6.4f);

        std::mt19937 rng(1);
        std::uniform_real_distribution<float> ux(-3.3f, 3.3f), uy(-6.1f, 6.1f);
        GameObject* ballGo = GameObject::Create("Balls");
        auto* mr = ballGo->AddComponent<MeshRenderer>();
        balls = std::make_shared<Mesh>();
        mr->setMesh(balls);
        auto mat = std::make_shared<Material>();
        mat->setMainTexture(BallArt::Atlas());
        mr->setSharedMaterial(mat);
        for (int i = 0; i < ballCount; ++i) {
            ballPos.push_back({ux(rng), uy(rng), 3.0f - float(i) * 0.01f});
            ballSlot.push_back(int(rng() % 6));
        }
        const char* sprites[] = {"UI/Star", "UI/Coin", "UI/Heart", "UI/IconPlay", "Balls/DropShadow"};
        for (int i = 0; i < 100; ++i) {
            GameObject* go = GameObject::Create("Sprite" + std::to_string(i));
            go->transform()->setPosition({ux(rng), uy(rng), 1});
            go->transform()->setLocalScale({0.5f, 0.5f, 1});  // 64 pixels on screen: their own size
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->setSprite(Sprites::Load(sprites[i % 5]));
            sr->setSortingLayerName("UI");
        }
        for (int i = 0; i < 30; ++i) {
            GameObject* go = GameObject::Create("Label" + std::to_string(i));
            go->transform()->setPosition({ux(rng), uy(rng), 0});
            auto* t = go->AddComponent<TextRenderer>();
            t->setFontSize(28);
            t->setText("Score " + std::to_string(1000 + i));
            t->setSortingLayerName("UI");
            t->setSortingOrder(1);
            labels.push_back(t);
        }
        device = SdlDevice::CreateSoftware(720, 1280);
        host->RunFrame();
        // Warm up as a running game is: textures uploaded, every roll frame's copy made.
        for (int f = 0; f < 60; ++f) {
            RebuildBalls(f);
            Graphics::Render(*device, 720, 1280);
        }
    }
    ~Scene() {
        device.reset();
        host.reset();
    }
    // As the level does each frame: every ball's quad with its roll frame.
    void RebuildBalls(int frame) {
        balls->Clear();
        for (size_t i = 0; i < ballPos.size(); ++i)
            BallArt::AppendQuad(*balls, ballPos[i], 0.64f, ballSlot[i], float(frame) * 0.02f + float(i) * 0.1f, float(i % 4) * 45.0f);
    }
};

// range(0): the number of balls (300 as in a busy level; 1,000 the figure's scene).
void BM_SoftwareFrame_UnchangedLabels(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    int frame = 0;
    int before = TextCache::rasterisedCount();
    for (auto _ : state) {
        scene.RebuildBalls(++frame);
        Graphics::Render(*scene.device, 720, 1280);
    }
    state.counters["labels_rasterised_per_frame"] =
        benchmark::Counter(double(TextCache::rasterisedCount() - before) / double(state.iterations()));
    state.counters["draw_calls"] = double(scene.device->stats().drawCalls);
}
BENCHMARK(BM_SoftwareFrame_UnchangedLabels)->ArgName("balls")->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The floor of that frame, the least work that draws a picture of the same make-up: one
// opaque copy of a screen-sized picture, `range(0)` balls and 100 sprites as 64-pixel discs,
// and 30 label-sized half-clear boxes, each blended at its own size.
void BM_SoftwareFrameFloor(benchmark::State& state) {
    bench_floor::FloorFrame floor(720, 1280, {{int(state.range(0)) + 100, 64}, {30, 130, 34}});
    int frame = 0;
    for (auto _ : state) floor.Draw(++frame);
}
BENCHMARK(BM_SoftwareFrameFloor)->ArgName("balls")->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrame_ChangingLabels(benchmark::State& state) {
    Scene scene;
    static int frame = 0;  // label texts never repeat, not even across runs
    int before = TextCache::rasterisedCount();
    for (auto _ : state) {
        ++frame;
        scene.RebuildBalls(frame);
        for (size_t i = 0; i < scene.labels.size(); ++i)
            scene.labels[i]->setText("Score " + std::to_string(frame * 31 + int(i)));
        Graphics::Render(*scene.device, 720, 1280);
    }
    state.counters["labels_rasterised_per_frame"] =
        benchmark::Counter(double(TextCache::rasterisedCount() - before) / double(state.iterations()));
}
BENCHMARK(BM_SoftwareFrame_ChangingLabels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
