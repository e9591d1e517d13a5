// What raising an analytics event costs the main thread (one locked append and its log line),
// and how fast a pass of the event thread hands events with payloads to the facade.
#include <filesystem>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "app/EventSender.h"
#include "app/VyxAnalytics.h"
#include "engine/EngineConfig.h"
#include "engine/HeadlessHost.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        std::random_device rd;
        path = (fs::temp_directory_path() / ("tamrik-bench-analytics-" + std::to_string(rd()))).string();
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

// One plain event queued on the main thread (no payload built), the thread not draining.
void BM_QueueOneEvent(benchmark::State& state) {
    Folder folder;
    engine::EngineConfig cfg;
    cfg.dataDir = folder.path;
    engine::HeadlessHost host(cfg);
    tamrik::EventSender::ResetStatics();
    int64_t i = 0;
    for (auto _ : state) {
        tamrik::EventSender::SendEventThreaded("CloudBackup", 12, std::nullopt, std::string("1001"), std::nullopt,
                                               std::nullopt);
        if (++i % 100000 == 0) {
            state.PauseTiming();
            tamrik::EventSender::ResetStatics();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    tamrik::EventSender::ResetStatics();
}
BENCHMARK(BM_QueueOneEvent)->Unit(benchmark::kNanosecond);

// A pass over 1,000 queued events that carry a base payload: JSON written, facade called.
void BM_ConsumePassOf1000(benchmark::State& state) {
    Folder folder;
    engine::EngineConfig cfg;
    cfg.dataDir = folder.path;
    engine::HeadlessHost host(cfg);
    tamrik::VyxAnalytics::Init();
    // The pass runs here, on this thread; the event thread is stopped.
    tamrik::EventSender::ResetStatics();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 1000; ++i)
            tamrik::EventSender::SendEventThreaded("SupportSend", 12, 1, std::string("1001"), std::nullopt, std::nullopt);
        state.ResumeTiming();
        tamrik::EventSender::ConsumeQueuedEvents();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    tamrik::VyxAnalytics::ResetStatics();
}
BENCHMARK(BM_ConsumePassOf1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
