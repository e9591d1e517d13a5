// Loading one level from the shipped files (level, chapter, path and bridge files read, every
// path sampled, its crossings found), sampling one long path, and generating the whole
// level content.
#include <cmath>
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
// The shipped levels have one or two paths.
BENCHMARK(BM_LoadLevel)->ArgName("paths")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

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

// The costliest path file the loader accepts: a zig-zag across the play area as long as a path
// may be, read, checked, sampled and its crossings found. Beside it, the longest shipped path
// (BM_SampleLongestPath) is the same work on real content.
void BM_LoadLongestAcceptedPath(benchmark::State& state) {
    UseShippedContent();
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    float length = 0.0f, x = 0.0f, y = 0.0f;
    for (int i = 0; length < 9900.0f; ++i) {
        const float nx = (i % 2) ? 1300.0f : 60.0f, ny = 60.0f + float(i % 7) * 100.0f;
        if (i > 0) length += std::hypot(nx - x, ny - y);
        x = nx;
        y = ny;
        points.push_back({{"x", x}, {"y", y}});
    }
    points.erase(points.end() - 1);
    const nlohmann::ordered_json file = {{"paths", {{{"points", points}}}},
                                         {"shooterPositions", {{{"x", 683}, {"y", 384}}}},
                                         {"flowerCoordinates", {{{"x", 100}, {"y", 700}}}}};
    engine::Resources::SetOverride("LevelData/Paths/path99001", file.dump());
    size_t samples = 0;
    for (auto _ : state) {
        auto elements = WMetaData::LoadLevelElements(99001);
        if (!elements) {
            state.SkipWithError("the path was refused");
            return;
        }
        const PathSamples s = WMetaData::SampleBallPath(elements->paths[0]);
        const auto crossings = WMetaData::FindPathCrossings(s);
        samples = s.size();
        benchmark::DoNotOptimize(crossings);
    }
    state.counters["samples"] = double(samples);
    state.counters["sample MB"] = double(samples * sizeof(PathSample)) / 1e6;
    engine::Resources::ClearOverrides();
}
BENCHMARK(BM_LoadLongestAcceptedPath)->Unit(benchmark::kMillisecond);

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
