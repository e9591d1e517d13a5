// Costs of the player database on a real file: saving one level result and reading the
// highest won level.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/LogManager.h"
#include "data/LevelDao.h"
#include "data/LevelHelper.h"
#include "data/PlayerData.h"
#include "engine/Debug.h"
#include "engine/HeadlessHost.h"

namespace {

// A headless engine on a fresh data folder, with 2,340 levels already won.
struct Fixture {
    Fixture() {
        engine::Debug::SetConsoleEnabled(false);
        tamrik::LogManager::Enabled = false;
        char pattern[] = "/tmp/tamrik-bench-data-XXXXXX";
        dir = ::mkdtemp(pattern);
        engine::EngineConfig cfg;
        cfg.dataDir = dir;
        host = std::make_unique<engine::HeadlessHost>(cfg);
        tamrik::PlayerData::ResetStatics();
        auto& levels = tamrik::LevelHelper::Instance();
        for (int i = 1; i <= tamrik::LevelHelper::MaxLevel; ++i) levels.SaveOrUpdateLevel(i, 1000, 1);
    }
    ~Fixture() {
        tamrik::PlayerData::ResetStatics();
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        tamrik::LogManager::Enabled = true;
    }
    std::string dir;
    std::unique_ptr<engine::HeadlessHost> host;
};

// One better result of a level stored (read the row, write it, commit to disk).
void BM_SaveLevelResult(benchmark::State& state) {
    Fixture f;
    auto& levels = tamrik::LevelHelper::Instance();
    int score = 1000;
    for (auto _ : state) benchmark::DoNotOptimize(levels.SaveOrUpdateLevel(1200, ++score, 2));
}
BENCHMARK(BM_SaveLevelResult)->Unit(benchmark::kMicrosecond);

// The first result of a new level (an insert).
void BM_SaveNewLevelResult(benchmark::State& state) {
    Fixture f;
    auto& levels = tamrik::LevelHelper::Instance();
    int level = 10000;
    for (auto _ : state) benchmark::DoNotOptimize(levels.SaveOrUpdateLevel(++level, 500, 1));
}
BENCHMARK(BM_SaveNewLevelResult)->Unit(benchmark::kMicrosecond);

// The highest won level as the map and the start-up read it (cached after the first read).
void BM_HighestWonLevel(benchmark::State& state) {
    Fixture f;
    auto& levels = tamrik::LevelHelper::Instance();
    levels.GetHighestLevelUserWon();
    for (auto _ : state) benchmark::DoNotOptimize(levels.GetHighestLevelUserWon());
}
BENCHMARK(BM_HighestWonLevel)->Unit(benchmark::kNanosecond);

// The same read right after a save dropped the cache: one query of the table.
void BM_HighestWonLevelFromTable(benchmark::State& state) {
    Fixture f;
    tamrik::LevelDao dao;
    for (auto _ : state) benchmark::DoNotOptimize(dao.GetHighestLevelUserWon());
}
BENCHMARK(BM_HighestWonLevelFromTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
