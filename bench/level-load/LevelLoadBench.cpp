// Loading one level from the shipped files (level, chapter, path and bridge files read, every
// path sampled, its crossings found), sampling one long path, and generating the whole
// level content.
#include <filesystem>

#include <benchmark/benchmark.h>

#include "ContentGenerator.h"
#include "core/LogManager.h"
#include "engine/Resources.h"
#include "level/LevelFiles.h"
#include "level/WGameSettings.h"
#include "level/WLevel.h"
#include "level/WMetaData.h"

using namespace tamrik;

namespace {

void UseShippedContent() {
    engine::Resources::SetRoot(TAMRIK_RESOURCES_DIR);
    LogManager::Enabled = false;
}

// The first level whose path file holds the given number of paths.
int LevelWithPaths(size_t paths) {
    for (int L = 1; L <= WGameSettings::maxLevel; ++L) {
        auto level = WLevel::LoadLevel(L);
        if (!level) continue;
        auto elements = WMetaData::LoadLevelElements(level->pathIndex);
        if (elements && elements->paths.size() == paths) return L;
    }
    return 0;
}

// What the level scene reads and builds from the files before play starts.
size_t LoadLevel(int L) {
    auto level = WLevel::LoadLevel(L);
    const auto chapter = WMetaData::DeserializeLevelsDataFromJSON(WGameSettings::GetMapPart(L));
    auto elements = WMetaData::LoadLevelElements(level->pathIndex);
    size_t samples = chapter.size();
    for (const BallPath& path : elements->paths) {
        const PathSamples s = WMetaData::SampleBallPath(path);
        const auto crossings = WMetaData::FindPathCrossings(s);
        samples += s.size() + crossings.earlier.size();
    }
    const auto bridges = WMetaData::LoadAddonsData(level->backgroundIndex, true);
    return samples + (bridges ? bridges->Paths.size() : 0);
}

void BM_LoadLevel(benchmark::State& state) {
    UseShippedContent();
    const int L = LevelWithPaths(size_t(state.range(0)));
    if (L == 0) {
        state.SkipWithError("no such level");
        return;
    }
    size_t samples = 0;
    for (auto _ : state) {
        samples = LoadLevel(L);
        benchmark::DoNotOptimize(samples);
    }
    state.counters["level"] = L;
    state.counters["samples"] = double(samples);
}
BENCHMARK(BM_LoadLevel)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_SampleLongestPath(benchmark::State& state) {
    UseShippedContent();
    BallPath longest;
    size_t most = 0;
    for (const std::string& name : engine::Resources::ListFolder("LevelData/Paths")) {
        auto e = WMetaData::LoadLevelElements(std::stoi(name.substr(name.find("path") + 4)));
        for (const BallPath& p : e->paths) {
            const size_t n = WMetaData::SampleBallPath(p).size();
            if (n > most) {
                most = n;
                longest = p;
            }
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(WMetaData::SampleBallPath(longest));
    state.counters["samples"] = double(most);
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(most));
}
BENCHMARK(BM_SampleLongestPath)->Unit(benchmark::kMillisecond);

void BM_GenerateWholeContent(benchmark::State& state) {
    LogManager::Enabled = false;
    const std::string out = std::filesystem::temp_directory_path() / "tamrik-content-bench";
    for (auto _ : state) {
        const contentgen::Content content = contentgen::ContentGenerator::Build(contentgen::GeneratorOptions{});
        benchmark::DoNotOptimize(contentgen::ContentGenerator::Write(content, out));
    }
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_GenerateWholeContent)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
