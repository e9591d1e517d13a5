// Cost of one log call on the calling thread, and the writer thread's sustained rate, with
// the real writer and a real file in a temporary data folder.
#include <filesystem>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "core/LogManager.h"
#include "core/LogWriter.h"
#include "engine/Debug.h"
#include "engine/EngineConfig.h"
#include "engine/HeadlessHost.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder() {
        std::random_device rd;
        path = (fs::temp_directory_path() / ("tamrik-bench-log-" + std::to_string(rd()))).string();
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

// One Debug call with two arguments, as the game makes them, while the writer runs.
void BM_LogCallOnMainThread(benchmark::State& state) {
    Folder folder;
    engine::EngineConfig cfg;
    cfg.dataDir = folder.path;
    engine::HeadlessHost host(cfg);
    tamrik::LogManager::Debug(tamrik::LogTags::Common, "warm-up");
    tamrik::LogManager::Flush();
    int64_t i = 0;
    for (auto _ : state) {
        tamrik::LogManager::Debug(tamrik::LogTags::PingReply, "Ping reply {0} took {1} ms", ++i, 42.5f);
    }
    tamrik::LogManager::Flush();
    state.SetItemsProcessed(state.iterations());
    tamrik::LogManager::Quit();
}
BENCHMARK(BM_LogCallOnMainThread)->Unit(benchmark::kNanosecond);

// Lines per second the writer thread puts on disk: queue a burst, then wait until all of it is
// written (roll-overs included).
void BM_WriterSustainedLines(benchmark::State& state) {
    Folder folder;
    const int burst = static_cast<int>(state.range(0));
    const std::string message = "Chain 3 of path 1 moved to 18234 with 42 balls, speed 14, combo 2";
    tamrik::LogWriter writer(folder.path);
    for (auto _ : state) {
        for (int i = 0; i < burst; ++i) writer.Log(tamrik::LogTags::LEVEL, message, nullptr, 3);
        writer.Flush();
    }
    state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_WriterSustainedLines)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
