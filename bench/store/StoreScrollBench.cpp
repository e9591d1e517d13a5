// The coin store's list scrolling at 720 x 1280 in software: the whole page (header, balance
// panel, every row shown) with its list moved every frame, one engine frame and one software
// render each; beside it the simplest form of the same picture, the same number of plain
// panels moved and drawn without the page.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/CoinStoreHelper.h"
#include "content/art/GameArt.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/HeadlessHost.h"
#include "engine/render/Graphics.h"
#include "engine/render/sdl/SdlDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFactory.h"
#include "meta/store/StorePageScript.h"
#include "startup/GameLinks.h"

using namespace engine;

namespace {

// One data folder for the whole run (the player database stays open across the benchmarks),
// removed when the program ends.
struct RunFolder {
    std::string path;
    RunFolder() {
        char name[] = "/tmp/tamrik-bench-store-XXXXXX";
        if (const char* made = mkdtemp(name)) path = made;
    }
    ~RunFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};
const std::string& DataDir() {
    static const RunFolder folder;
    return folder.path;
}

struct Host {
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<SdlDevice> device;
    Host() {
        Debug::SetConsoleEnabled(false);
        EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = DataDir();
        host = std::make_unique<HeadlessHost>(cfg);
        Screen::SetSize(720, 1280);
        tamrik::GameArt::Register();
        GameObject* camGo = GameObject::Create("Main Camera");
        camGo->setTag("MainCamera");
        camGo->transform()->setPosition({0, 0, -10});
        camGo->AddComponent<Camera>()->setOrthographicSize(6.4f);
        device = SdlDevice::CreateSoftware(720, 1280);
    }
    ~Host() {
        device.reset();
        host.reset();
    }
    void Frame() {
        host->RunFrame();
        Graphics::Render(*device, 720, 1280);
    }
};

// Up and down the list, about a screen a second.
float Offset(int frame, float range) { return range * 0.5f * (1 - std::cos(float(frame) * 0.02f)); }

void BM_StoreListScroll(benchmark::State& state) {
    Host h;
    tamrik::CoinStoreHelper helper;
    helper.Initialize();
    std::vector<tamrik::StoreItemData> items = helper.GetPackages();
    tamrik::StorePageScript* page = tamrik::StorePageScript::Create();
    page->ArrangePopup(nullptr, Camera::main(), items, "bench", nullptr, nullptr);
    page->OnShowMoreButtonClicked();
    for (int f = 0; f < 120; ++f) h.Frame();  // rows slid in, textures and labels made
    ui::RectTransform* content = page->ContentParent.get();
    const float range = std::max(0.0f, page->contentHeight() - 1000);
    int frame = 0;
    for (auto _ : state) {
        content->setAnchoredPosition({0, Offset(++frame, range)});
        h.Frame();
    }
    state.counters["rows"] = double(page->rows().size());
    state.counters["draw_calls"] = double(h.device->stats().drawCalls);
}
BENCHMARK(BM_StoreListScroll)->Unit(benchmark::kMillisecond);

void BM_PlainPanelsScroll(benchmark::State& state) {
    Host h;
    ui::Canvas* canvas = ui::UiFactory::CreateCanvas("Plain");
    ui::ScrollRect* scroll = ui::UiFactory::CreateScrollView("List", canvas->transform(), {0, -80}, {700, 1100});
    ui::RectTransform* content = scroll->content();
    const int rows = 13;
    for (int i = 0; i < rows; ++i)
        ui::UiFactory::CreateImage("Row" + std::to_string(i), content->transform(), "UI/Panel", {0, 400 - float(i) * 220},
                                   {680, 200});
    for (int f = 0; f < 120; ++f) h.Frame();
    int frame = 0;
    for (auto _ : state) {
        content->setAnchoredPosition({0, Offset(++frame, 2000)});
        h.Frame();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PlainPanelsScroll)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
