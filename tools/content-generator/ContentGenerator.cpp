/*
 * Builds a full set of level content from one seed and writes it out as JSON. DesignPool first
 * designs a fixed pool of path layouts on several threads; Build then walks the levels in order,
 * draws a path for each, designs and checks the level, and collects bridges and decorations by
 * background and path. Write saves the finished Content and touches no design. Random draws come
 * from sources made of the seed, a stream number and a path or level number, so the thread count
 * does not change the result. Build throws when a level fails a check, while Write reports failed
 * saves through its return value.
 */
#include "ContentGenerator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "DistanceLimit.h"
#include "editor/BridgeCheck.h"
#include "editor/EditorFiles.h"
#include "editor/LevelChecks.h"
#include "level/LevelFiles.h"
#include "level/WGameSettings.h"

namespace contentgen {

using tamrik::LevelType;
using tamrik::WGameSettings;

namespace {
// Each purpose draws from its own stream, so one more draw for a decoration cannot shift the
// choice of paths. Changing a number changes the content that a given seed yields.
constexpr uint32_t kPathStream = 21;
constexpr uint32_t kChoiceStream = 22;
constexpr uint32_t kDecorStream = 23;

// The pool: path file numbers by kind.
struct PoolPlan {
    // A row covers the files first to first + count - 1. The rows follow on without gaps, 1 to
    // 240, and must not overlap, because the file number is both the map key and part of the
    // random source.
    int first, count;
    LayoutKind kind;
    bool boss;
};
const PoolPlan kPool[] = {
    {1, 60, LayoutKind::Single, false},      {61, 50, LayoutKind::SingleLoops, false},
    {111, 50, LayoutKind::Double, false},    {161, 40, LayoutKind::Double, false},
    {201, 14, LayoutKind::Single, true},     {215, 12, LayoutKind::SingleLoops, true},
    {227, 14, LayoutKind::Double, true},
};

// Files with two shooter places (the player moves the shooter between them).
bool TwoShooters(int pathIndex) { return pathIndex % 4 == 0; }

double Weight(LayoutKind kind, int level) {
    if (level <= 10) return kind == LayoutKind::Single ? 1 : 0;
    if (level <= 30) return kind == LayoutKind::Single ? 0.7 : kind == LayoutKind::SingleLoops ? 0.3 : 0;
    if (level <= 120) {
        switch (kind) {
            case LayoutKind::Single: return 0.4;
            case LayoutKind::SingleLoops: return 0.35;
            default: return 0.25;
        }
    }
    if (level <= 400) {
        switch (kind) {
            case LayoutKind::Single: return 0.3;
            case LayoutKind::SingleLoops: return 0.35;
            default: return 0.35;
        }
    }
    switch (kind) {
        case LayoutKind::Single: return 0.3;
        case LayoutKind::SingleLoops: return 0.3;
        default: return 0.4;
    }
}

// Draws one fitting path file by weight. The previous level's file is left out, so no path comes
// twice in a row; Build passes 0 for the first level, which matches no file.
int ChoosePath(int level, int previous, const std::map<int, PathLayout>& pool, uint32_t seed) {
    GenRandom rng = GenRandom::For(seed, kChoiceStream, uint32_t(level));
    const bool boss = level % 20 == 0;
    std::vector<int> candidates;
    std::vector<double> weights;
    for (const auto& [index, layout] : pool) {
        if (layout.boss != boss || index == previous) continue;
        // Files with two shooter places are held back until level 83, which must take one; after
        // it they are drawn like the others.
        if (level < 83 && TwoShooters(index)) continue;
        if (level == 83 && !TwoShooters(index)) continue;
        // Boss levels weigh their files equally, except that double paths wait until level 200,
        // itself a boss level.
        double w = boss ? (layout.kind == LayoutKind::Double && level < 200 ? 0 : 1) : Weight(layout.kind, level);
        // The first levels take the longest single paths.
        if (level <= 10 && layout.shortestPath < 30.0f) w = 0;
        // A path must leave its chains their time to roll to the hole; where it leaves them
        // only the least of it, it is taken less often.
        const int speed = LevelDesigner::ChainSpeed(level, layout.shortestPath);
        const double seconds = LevelDesigner::NoShotSeconds(layout.shortestPath, speed, 3);
        const double target = LevelDesigner::NoShotTarget(level);
        // With a target of 30 seconds, a path under 21 is dropped and one from 21 up to 30 keeps
        // 15 percent of its weight, or nothing in the first ten levels. With a target of 18 the
        // limit is 18 and the reduced weight is never used.
        if (seconds < std::min(target, 21.0)) w = 0;
        else if (seconds < target) w *= level <= 10 ? 0.0 : 0.15;
        if (w <= 0) continue;
        candidates.push_back(index);
        weights.push_back(w);
    }
    if (candidates.empty()) throw std::runtime_error("no path file fits level " + std::to_string(level));
    double total = 0;
    for (double w : weights) total += w;
    // Walks the weights until the roll falls below zero. With weights 0.4, 0.35 and 0.25 and a
    // roll of 0.6, the first leaves 0.2 and the second goes below zero, so the second is taken.
    double roll = rng.Unit() * total;
    for (size_t i = 0; i < candidates.size(); ++i) {
        roll -= weights[i];
        if (roll < 0) return candidates[i];
    }
    // Rounding in the subtractions can leave the roll at or just above zero after the last weight.
    return candidates.back();
}

// A few decorations per path, in free places, for the addons files.
tamrik::VyxLevelAddonsDataList Decorations(int pathIndex, const PathLayout& layout, uint32_t seed) {
    GenRandom rng = GenRandom::For(seed, kDecorStream, uint32_t(pathIndex));
    static constexpr DistanceLimit kOffPath(0.85f);
    tamrik::VyxLevelAddonsDataList list;
    list.ptId = pathIndex;
    const int wanted = rng.Int(5, 8);
    // The limit on attempts ends the search on a crowded layout, which then gets fewer decorations
    // than wanted.
    for (int attempt = 0; attempt < 400 && int(list.adns.size()) < wanted; ++attempt) {
        const float x = float(rng.Range(-6.3, 6.3)), y = float(rng.Range(-3.4, 3.4));
        bool ok = true;
        // Measures samples 0, 25, 50 and so on of each path; the first one too near stops the
        // search, as ok is part of the loop condition.
        for (const auto& v : layout.views)
            for (size_t i = 0; ok && i < v.sampled.samples.size(); i += 25)
                if (kOffPath.Below(v.sampled.samples[i][0] - x, v.sampled.samples[i][1] - y)) ok = false;
        for (const auto& s : layout.elements.shooterPositions) {
            // Shooter places are kept in editor coordinates and must be converted before they are
            // compared with the drawn world position.
            const engine::Vector2 w = tamrik::PathSampling::EditorToWorld(s.ToVector2());
            if (std::hypot(w.x - x, w.y - y) < 1.4f) ok = false;
        }
        for (const auto& a : list.adns)
            if (std::hypot(a.position.x - x, a.position.y - y) < 1.0f) ok = false;
        if (!ok) continue;
        tamrik::VyxLevelAddonsData d;
        // Rounded to two decimals: 3.14159 becomes 314 after scaling and is stored as 3.14. Later
        // decorations keep their distance from this rounded place.
        d.position = {std::round(x * 100) / 100, std::round(y * 100) / 100, 2.0f};
        const float scale = float(std::round(rng.Range(0.8, 1.2) * 100) / 100);
        d.scale = {scale, scale, 1.0f};
        // The level turns its decorations a quarter with the paths: turned back, they stand upright.
        d.rotation = {0.0f, 0.0f, 90.0f};
        d.name = "Decoration" + std::to_string(rng.Int(1, 8));
        // On the ground, under the track and the balls.
        d.layer = "Background";
        // The size is read before the decoration is added, so the orders run 1, 2, 3, 1 and so on.
        d.order = 1 + int(list.adns.size()) % 3;
        list.adns.push_back(d);
    }
    return list;
}
}  // namespace

const std::vector<std::string>& ContentGenerator::BridgePalette() {
    static const std::vector<std::string> names = {"Bridge1", "Bridge2", "Bridge3", "Bridge4", "Bridge5"};
    return names;
}

// A job count given in the options wins, even together with verbose.
int ContentGenerator::Jobs(const GeneratorOptions& options) {
    if (options.jobs > 0) return options.jobs;
    // The design lines of --verbose come in order from one worker.
    if (options.verbose) return 1;
    // The standard library may report 0 when the number of threads is unknown; the clamp turns
    // that into 1 and caps large machines at 4.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

std::map<int, PathLayout> ContentGenerator::DesignPool(const GeneratorOptions& options) {
    struct Job {
        int index;
        const PoolPlan* plan;
        PathLayout layout;
        std::exception_ptr failure;
    };
    // Filled completely before any thread starts and not resized afterwards, so references into it
    // stay valid and each worker writes to its own entry without a lock.
    std::vector<Job> jobs;
    for (const PoolPlan& plan : kPool)
        for (int i = 0; i < plan.count; ++i) jobs.push_back({plan.first + i, &plan, {}, {}});
    // Each path file draws from a random source of its own and shares nothing with the others,
    // so the workers may take them in any order and the files are the same. They take them from
    // the last: the boss layouts at the end of the pool cost the most, and started first they
    // end with the rest.
    // A worker with none left lends its place to the designs still running.
    std::atomic<size_t> taken{0};
    SpareThreads spare;
    auto work = [&] {
        // The atomic counter hands each k to one worker only. With 240 jobs, k = 0 takes the last
        // entry, path 240.
        for (size_t k = taken++; k < jobs.size(); k = taken++) {
            Job& job = jobs[jobs.size() - 1 - k];
            try {
                GenRandom rng = GenRandom::For(options.seed, kPathStream, uint32_t(job.index));
                job.layout = PathDesigner::Design(job.plan->kind, job.plan->boss, TwoShooters(job.index), rng, &spare);
            } catch (...) {
                // An exception that left a thread's function would end the program, so it is kept
                // with its job and thrown again on the calling thread after the join.
                job.failure = std::current_exception();
            }
        }
        spare.Lend();
    };
    std::vector<std::thread> workers;
    // Counting starts at 1 because the calling thread works too; with one job no thread is
    // started.
    for (int w = 1; w < Jobs(options); ++w) workers.emplace_back(work);
    work();
    for (std::thread& t : workers) t.join();

    std::map<int, PathLayout> paths;
    for (Job& job : jobs) {
        // Jobs are read in file order, so of several failures the one with the lowest path number
        // is reported, whichever came first in time.
        if (job.failure) std::rethrow_exception(job.failure);
        if (options.verbose)
            std::cout << "path " << job.index << ": " << job.layout.family << ", " << job.layout.totalLength << " units\n";
        paths[job.index] = std::move(job.layout);
    }
    return paths;
}

Content ContentGenerator::Build(const GeneratorOptions& options) {
    Content content;
    content.paths = DesignPool(options);

    std::vector<std::string> problems;
    // Keyed by decoration index, then by path file, so levels that share both also share one list.
    std::map<int, std::map<int, tamrik::VyxLevelAddonsDataList>> bridgesByIndex, addonsByIndex;
    int previous = 0;
    // The levels must go in order: each choice depends on the one before, and Write cuts chapters
    // by position in content.levels.
    for (int L = 1; L <= options.levels; ++L) {
        const int pathIndex = ChoosePath(L, previous, content.paths, options.seed);
        previous = pathIndex;
        const PathLayout& layout = content.paths.at(pathIndex);
        LevelPlan plan = LevelDesigner::Design(L, pathIndex, layout, options.seed);

        // Check lines are collected instead of thrown at once, so one run shows the problems of
        // all levels.
        for (const std::string& line : tamrik::LevelChecks::CheckLevel(L, plan.level, plan.entry, &layout.elements))
            problems.push_back(line);
        if (const std::string bg = tamrik::LevelChecks::CheckBackground(L, plan.level); !bg.empty())
            problems.push_back(bg + " Level:" + std::to_string(L));
        if (const std::string why = plan.level.PlayabilityProblem(); !why.empty())
            problems.push_back("level " + std::to_string(L) + ": " + why);

        const int k = tamrik::LevelFiles::DecorationIndex(plan.level.backgroundIndex);
        auto& bridgeFile = bridgesByIndex[k];
        // Only layouts with loops get a bridge list, made by the first level that pairs this path
        // with this background; later levels with the same pair reuse it.
        if (!bridgeFile.count(pathIndex) && layout.loops > 0) {
            std::vector<tamrik::VyxLevelAddonsData> records;
            tamrik::BridgeCheck::Check(L, pathIndex, k, layout.views, BridgePalette(), records);
            tamrik::VyxLevelAddonsDataList list;
            list.ptId = pathIndex;
            list.adns = std::move(records);
            bridgeFile[pathIndex] = std::move(list);
        }
        auto& addonFile = addonsByIndex[k];
        // Decorations depend on the path and the seed alone, so a path has the same ones on every
        // background it is used with.
        if (!addonFile.count(pathIndex)) addonFile[pathIndex] = Decorations(pathIndex, layout, options.seed);
        content.levels.push_back(std::move(plan));
    }
    if (!problems.empty()) {
        std::string text;
        // The message prints at most 20 lines, but its count covers them all.
        for (size_t i = 0; i < problems.size() && i < 20; ++i) text += "\n  " + problems[i];
        throw std::runtime_error(std::to_string(problems.size()) + " level check lines:" + text);
    }
    for (int k = 1; k <= WGameSettings::maxMabBackground; ++k) {
        // Indexing a map creates the missing entry, so Write saves a file for each background even
        // when no level uses it.
        content.bridges[k];
        content.addons[k];
        for (auto& [index, list] : bridgesByIndex[k]) content.bridges[k].Paths.push_back(list);
        for (auto& [index, list] : addonsByIndex[k]) content.addons[k].Paths.push_back(list);
    }
    return content;
}

bool ContentGenerator::Write(const Content& content, const std::string& dir) {
    namespace fs = std::filesystem;
    const char* folders[] = {"LevelData/Levels", "LevelData/Chapters", "LevelData/Paths", "GameData/BridgesData",
                             "GameData/AddonsData"};
    std::error_code ec;
    // Old files have to go: after a run of 300 levels, a run of 200 would otherwise leave levels
    // 201 to 300 in the folder.
    for (const char* f : folders) {
        const fs::path folder = fs::path(dir) / f;
        fs::create_directories(folder, ec);
        // Generated files only: everything there is ours and is written again below.
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().extension() == ".json") fs::remove(entry.path(), ec);
    }
    bool ok = true;
    // The &= form makes the call even when ok is already false, so one failed save does not stop
    // the rest.
    for (const auto& [index, layout] : content.paths)
        ok &= tamrik::EditorFiles::SaveJsonFile(tamrik::EditorFiles::PathFile(dir, index), layout.elements.ToJson());
    for (const LevelPlan& plan : content.levels)
        ok &= tamrik::EditorFiles::SaveJsonFile(tamrik::EditorFiles::LevelFile(dir, plan.level.levelIndex),
                                                plan.level.ToJson());
    // Rounds up so that a last, partly filled chapter gets a file: at 20 levels a chapter, 45
    // levels give (45 + 19) / 20 = 3.
    const int chapters = int((content.levels.size() + kLevelsPerChapter - 1) / kLevelsPerChapter);
    for (int c = 1; c <= chapters; ++c) {
        std::vector<tamrik::LevelData> entries;
        // Chapter c takes the positions from (c - 1) * kLevelsPerChapter up to c *
        // kLevelsPerChapter, which is left out; the size check ends a short last chapter.
        for (size_t i = size_t((c - 1) * kLevelsPerChapter); i < content.levels.size() && i < size_t(c * kLevelsPerChapter); ++i)
            entries.push_back(content.levels[i].entry);
        ok &= tamrik::EditorFiles::SaveJsonFile(tamrik::EditorFiles::ChapterFile(dir, c),
                                                tamrik::LevelData::ChapterToJson(entries));
    }
    for (const auto& [k, file] : content.bridges)
        ok &= tamrik::EditorFiles::SaveJsonFile(tamrik::EditorFiles::BridgesFile(dir, k), file.ToJson());
    for (const auto& [k, file] : content.addons)
        ok &= tamrik::EditorFiles::SaveJsonFile(tamrik::EditorFiles::AddonsFile(dir, k), file.ToJson());
    return ok;
}

}  // namespace contentgen
