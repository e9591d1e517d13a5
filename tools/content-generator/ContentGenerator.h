// Generates the game's level content from a seed: the pool of path files, the 2,340 level
// files in 117 chapter files, the bridge files with a bridge over every crossing and the
// decoration files, all checked with the level editor's rules before they are written.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LevelDesigner.h"
#include "PathDesigner.h"
#include "level/VyxPathsAddonsDataList.h"

namespace contentgen {

struct Content {
    std::map<int, PathLayout> paths;                          // path file number -> layout
    std::vector<LevelPlan> levels;                            // levels 1.. in order
    std::map<int, tamrik::VyxPathsAddonsDataList> bridges;    // decoration index 1..5
    std::map<int, tamrik::VyxPathsAddonsDataList> addons;     // decoration index 1..5
};

struct GeneratorOptions {
    uint32_t seed = 7;
    int levels = 2340;
    bool verbose = false;
    // Path files designed at once (0: one per core, at most four).
    int jobs = 0;
};

class ContentGenerator {
public:
    static constexpr int kLevelsPerChapter = 20;

    // Builds everything in memory; throws std::runtime_error when some level breaks a rule.
    static Content Build(const GeneratorOptions& options);
    // Writes the content under a resources folder, replacing the generated files there.
    static bool Write(const Content& content, const std::string& resourcesDir);

    // The path files' designers that run at once.
    static int Jobs(const GeneratorOptions& options);
    // Designs the pool of path files, on Jobs() threads.
    static std::map<int, PathLayout> DesignPool(const GeneratorOptions& options);

    // The bridge image names, one per background of the five.
    static const std::vector<std::string>& BridgePalette();
};

}  // namespace contentgen
