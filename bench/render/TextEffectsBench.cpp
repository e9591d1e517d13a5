// Interface titles in a 720 x 1280 software frame: twelve 48-point texts drawn as plain label
// pictures (the floor), with a still effect (the gradient title look, or an outline with an
// arch: drawn into a picture once, then reused), and popping in character by character (drawn
// glyph by glyph every frame while the pop-in runs; here it starts over before it ends).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessHost.h"
#include "engine/render/Graphics.h"
#include "engine/render/sdl/SdlDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/render/TextEffects.h"
#include "engine/ui/UiFactory.h"

using namespace engine;
using namespace engine::ui;

namespace {

enum Look { kPlain = 0, kGradient = 1, kOutlineArch = 2, kPopIn = 3 };

void BM_TitlesFrame(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    EngineConfig cfg;
    cfg.headless = true;
    auto host = std::make_unique<HeadlessHost>(cfg);
    Screen::SetSize(720, 1280);
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->setOrthographicSize(6.4f);
    Canvas* canvas = UiFactory::CreateCanvas("Canvas", RenderMode::ScreenSpaceOverlay, nullptr, {720, 1280});
    const Look look = Look(state.range(0));
    std::vector<TM_WaveScale*> waves;
    for (int i = 0; i < 12; ++i) {
        Text* t = UiFactory::CreateText("Title" + std::to_string(i), canvas->transform(), "Level complete " + std::to_string(i + 1),
                                        48, {0, 560.0f - float(i) * 100}, {680, 90});
        t->setFontStyle(FontStyle::Bold);
        GameObject* go = t->gameObject();
        if (look == kGradient) {
            go->AddComponent<TextColor3Qoh>()->settings.effectDistance = {2, -2};
        } else if (look == kOutlineArch) {
            go->AddComponent<OutLineQoh>()->settings.effectColor = {0, 0, 0, 255};
            auto* c = go->AddComponent<TextCurver>();
            c->VertexCurve = AnimationCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
            c->CurveScale = 14;
        } else if (look == kPopIn) {
            auto* w = go->AddComponent<TM_WaveScale>();
            w->VertexCurve2 = AnimationCurve::Linear(0, 0, 1, 0);
            w->SetParameters(0.3f, 0.03f, 1.7f);
            waves.push_back(w);
        }
    }
    auto device = SdlDevice::CreateSoftware(720, 1280);
    host->RunFrame();
    for (TM_WaveScale* w : waves) w->Animate();
    for (int f = 0; f < 10; ++f) {
        host->RunFrame();
        Graphics::Render(*device, 720, 1280);
    }
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The pop-in starts over every 0.75 s (it lasts about 0.8 s): the frames measured are
        // the ones while it runs.
        if (++frame % 45 == 0)
            for (TM_WaveScale* w : waves) w->Animate();
        host->RunFrame();
        state.ResumeTiming();
        Graphics::Render(*device, 720, 1280);
    }
    state.counters["draw_calls"] = double(device->stats().drawCalls);
    state.counters["triangles"] = double(device->stats().triangles);
    device.reset();
    host.reset();
}
BENCHMARK(BM_TitlesFrame)->Arg(kPlain)->Arg(kGradient)->Arg(kOutlineArch)->Arg(kPopIn)->Unit(benchmark::kMillisecond);

}  // namespace
