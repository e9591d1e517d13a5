// The shipped level content: every level file passes the level checks, every path file of
// the pool loads and samples cleanly, and every crossing has its bridge.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "editor/BridgeCheck.h"
#include "editor/EditorPathSampler.h"
#include "editor/LevelChecks.h"
#include "engine/Resources.h"
#include "level/LevelFiles.h"
#include "level/WGameSettings.h"
#include "level/WLevel.h"
#include "level/WMetaData.h"

using namespace tamrik;

namespace {

// One path file of the pool. Name and elements are filled on loading; views and crossings stay
// empty and zero until the sampling has run, with one view per path of the file.
struct SampledFile {
    std::string name;
    LevelElements elements;
    std::vector<EditorPathSampler::PathView> views;
    int crossings = 0;
};

// Loads and samples the path files once and shares them between the tests through static members.
// Problems are gathered as text instead of failing on the spot, so one run lists the problems of
// the whole pool.
class ContentTest : public ::testing::Test {
protected:
    // The path files of the pool, sampled only when a test asks for the samples.
    static const std::map<int, SampledFile>& Files(bool sampled) {
        // Both steps run on first use: sampling works on the loaded files and therefore comes
        // second, and a call with false leaves it out.
        if (s_files.empty()) Load();
        if (sampled && !s_sampled) Sample();
        return s_files;
    }

    static void Load() {
        for (const std::string& name : engine::Resources::ListFolder("LevelData/Paths")) {
            // The index is the number behind "path" in the name: "path62" gives 62. stoi stops at
            // the first character that is not a digit, so an ending does no harm.
            const int index = std::stoi(name.substr(name.find("path") + 4));
            auto elements = WMetaData::LoadLevelElements(index);
            if (!elements) {
                // The file stays out of the map, so a level that names it also fails in the level
                // test, where the lookup finds nothing.
                s_problems += name + " does not load\n";
                continue;
            }
            SampledFile file;
            file.name = name;
            file.elements = *elements;
            s_files[index] = std::move(file);
        }
    }

    // Samples each path twice, once with the editor's sampler and once with the game's, and looks
    // for crossings in both results. Inspect then compares them and reports the first
    // disagreement.
    static void Sample() {
        s_sampled = true;
        for (auto& [index, file] : s_files) {
            const std::string& name = file.name;
            for (size_t p = 0; p < file.elements.paths.size(); ++p) {
                const BallPath& path = file.elements.paths[p];
                EditorPathSampler::PathView view;
                view.sampled = EditorPathSampler::SamplePath(EditorPathSampler::ConvertPathPoints(path, 0.0f), int(p));
                const PathSamples game = WMetaData::SampleBallPath(path);
                const auto a = EditorPathSampler::FindPathCrossings(view.sampled.samples, 320, false);
                const auto b = EditorPathSampler::FindPathCrossings(game, 320, true);
                const auto inGame = WMetaData::FindPathCrossings(game);
                // The crossings are set only when both searches find the same number. Left unset,
                // they are what tells Inspect about the mismatch.
                if (a.earlier.size() == b.earlier.size()) view.crossings = a.earlier;
                s_problems += Inspect(name, int(p), view, game, inGame);
                file.crossings += view.crossings ? int(view.crossings->size()) : 0;
                // The view is moved away here, so Inspect and the crossing count must use it
                // before this line.
                file.views.push_back(std::move(view));
            }
        }
    }

    // Returns one line about the first problem found, or an empty string. The order of the checks
    // matters: the crossings are read only after it is known that they are set.
    static std::string Inspect(const std::string& name, int p, const EditorPathSampler::PathView& view,
                               const PathSamples& game, const PathSampling::Crossings& inGame) {
        const std::string where = name + " path " + std::to_string(p) + ": ";
        if (view.sampled.degenerateSegment >= 0) return where + "a piece is too long\n";
        // Drawn and turned, a piece's step count can differ by one in the rounding.
        const long drawn = long(view.sampled.samples.size()), turned = long(game.size());
        // The two sample counts may differ by one percent plus 50: for 10000 drawn samples that is
        // 150. The cast to long keeps the difference signed.
        if (turned < 3000 || std::labs(drawn - turned) > long(view.sampled.samples.size() / 100 + 50))
            return where + "too few samples\n";
        if (!view.crossings) return where + "the crossings differ as drawn and turned\n";
        // A crossing is a pair of places on the path, so the lists of earlier and later places
        // must be equally long.
        if (inGame.earlier.size() != view.crossings->size() || inGame.later.size() != inGame.earlier.size())
            return where + "the game finds other crossings\n";
        for (size_t i = 1; i < game.size(); ++i) {
            const float d = std::hypot(game[i][0] - game[i - 1][0], game[i][1] - game[i - 1][1]);
            // Neighbouring samples must lie 0.001 apart, give or take five percent. The 3000
            // samples asked for above thus mean a path about 3 units long.
            if (d < 0.00095f || d > 0.00105f) return where + "samples are not evenly spaced at " + std::to_string(i) + "\n";
        }
        return {};
    }

    // Static, so the loaded files outlive a single test and the next one finds them ready.
    static std::map<int, SampledFile> s_files;
    static bool s_sampled;
    static std::string s_problems;
};

std::map<int, SampledFile> ContentTest::s_files;
bool ContentTest::s_sampled = false;
std::string ContentTest::s_problems;

TEST_F(ContentTest, EveryPathFileLoadsAndSamplesCleanly) {
    const auto& files = Files(true);
    EXPECT_GE(files.size(), 100u);
    EXPECT_EQ(s_problems, "");
    int crossing = 0, multi = 0, boss = 0;
    for (const auto& [index, file] : files) {
        // The comparison adds one or zero, so these are counts of files that have a crossing,
        // several paths or boss coordinates.
        crossing += file.crossings > 0;
        multi += file.elements.paths.size() > 1;
        boss += !file.elements.vaduvorCoordinates.empty();
        EXPECT_FALSE(file.elements.flowerCoordinates.empty()) << index;
        EXPECT_FALSE(file.elements.shooterPositions.empty()) << index;
        EXPECT_LE(file.elements.paths.size(), 3u) << index;
    }
    // Lower bounds, so the pool can grow. They make sure that the checks have enough files of
    // these kinds to work on.
    EXPECT_GT(crossing, 20);
    EXPECT_GT(multi, 20);
    EXPECT_GT(boss, 10);
}

// Walks the chapters and their 20 entries each, loads the level behind each entry and collects the
// complaints of the level checks, so that one failure does not hide the rest.
TEST_F(ContentTest, EveryLevelPassesTheLevelChecks) {
    std::vector<std::string> lines;
    std::map<int, int> types;
    for (int chapter = 1; chapter <= WGameSettings::maxMapId; ++chapter) {
        const auto entries = WMetaData::DeserializeLevelsDataFromJSON(chapter);
        ASSERT_EQ(entries.size(), 20u) << "chapter " << chapter;
        for (const auto& [L, entry] : entries) {
            const auto level = WLevel::LoadLevel(L);
            ASSERT_TRUE(level.has_value()) << "level " << L;
            EXPECT_EQ(level->levelIndex, L);
            // The checks need the coordinates of the path file but not its samples, so the costly
            // sampling is left out.
            const auto& files = Files(false);
            auto it = files.find(level->pathIndex);
            // An assertion, because the iterator is followed right below.
            ASSERT_NE(it, files.end()) << "level " << L << " names path " << level->pathIndex;
            for (auto& line : LevelChecks::CheckLevel(L, *level, entry, &it->second.elements)) lines.push_back(line);
            if (auto bg = LevelChecks::CheckBackground(L, *level); !bg.empty()) lines.push_back(bg);
            ++types[int(entry.levelType)];
            if (entry.levelType == LevelType::VADUVOR) {
                // The level holds one mark per coordinate of its path file, so the two sizes have
                // to match.
                EXPECT_EQ(level->vaduvorPositionUsed->size(), it->second.elements.vaduvorCoordinates.size()) << L;
            }
        }
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(lines.empty()) << lines.size() << " lines, the first: " << lines.front();
    EXPECT_EQ(types[int(LevelType::VADUVOR)], 117);
    EXPECT_GT(types[int(LevelType::TIMED)], 100);
    EXPECT_GT(types[int(LevelType::DRAGONFLY)], 100);
    EXPECT_GT(types[int(LevelType::DESTROY_ALL)], 1000);
    // One past the last level has to give no level at all.
    EXPECT_FALSE(WLevel::LoadLevel(WGameSettings::maxLevel + 1).has_value());
}

TEST_F(ContentTest, EveryCrossingHasItsBridge) {
    // The bridges are loaded once per background here, since many levels share them.
    std::map<int, VyxPathsAddonsDataList> bridges;
    for (int k = 1; k <= WGameSettings::maxMabBackground; ++k) {
        auto file = WMetaData::LoadAddonsData(k, true);
        ASSERT_TRUE(file.has_value()) << k;
        bridges[k] = *file;
        ASSERT_TRUE(WMetaData::LoadAddonsData(k, false).has_value()) << k;
    }
    std::set<std::pair<int, int>> checked;
    for (int L = 1; L <= WGameSettings::maxLevel; ++L) {
        const auto level = WLevel::LoadLevel(L);
        ASSERT_TRUE(level.has_value());
        const int k = LevelFiles::DecorationIndex(level->backgroundIndex);
        // Levels that share both path and background would repeat the same check. insert reports
        // false for a pair already seen, and the level is skipped.
        if (!checked.insert({level->pathIndex, k}).second) continue;
        const SampledFile& file = Files(true).at(level->pathIndex);
        const auto* entry = bridges[k].FindPath(level->pathIndex);
        // A copy, because the check may lay new records into the list. A path without an entry
        // starts with an empty one, which is fine as long as it has no crossings.
        std::vector<VyxLevelAddonsData> records = entry ? entry->adns : std::vector<VyxLevelAddonsData>{};
        const auto before = records.size();
        const auto r = BridgeCheck::Check(L, level->pathIndex, k, file.views, {"b1", "b2", "b3", "b4", "b5"}, records);
        // No regeneration and an unchanged count together mean that the shipped bridges already
        // cover the crossings.
        EXPECT_FALSE(r.bridgesRegenerated) << "level " << L << " path " << level->pathIndex;
        EXPECT_EQ(records.size(), before);
        // rfind with position 0 tests whether the line starts with this text. Lines of other kinds
        // count as errors.
        for (const auto& line : r.errors) EXPECT_EQ(line.rfind("paths=========:", 0), 0u) << line;
        // Each background's bridges use one image of the five.
        for (const auto& b : records) EXPECT_EQ(b.name, "Bridge" + std::to_string(BridgeCheck::PaletteIndex(k) + 1)) << L;
    }
}

TEST_F(ContentTest, DifficultyGrowsAlongTheMap) {
    // The levels are kept in order, so level L sits at index L - 1.
    std::vector<WLevel> levels;
    for (int L = 1; L <= WGameSettings::maxLevel; ++L) {
        auto l = WLevel::LoadLevel(L);
        ASSERT_TRUE(l.has_value());
        levels.push_back(std::move(*l));
    }
    // Averages a value over the levels from one number to another, both included: 1 to 20 is
    // divided by 20. Comparing averages lets single levels step out of line.
    auto average = [&levels](int from, int to, double (*value)(const WLevel&)) {
        double sum = 0;
        for (int L = from; L <= to; ++L) sum += value(levels[size_t(L - 1)]);
        return sum / (to - from + 1);
    };
    auto colours = [](const WLevel& l) { return double(l.typeOfballs->size()); };
    auto speed = [](const WLevel& l) { return double(l.speedOfBallInPath); };
    // The share of runs that are one ball long: runs of 1, 2, 1 and 3 give 0.5.
    auto singles = [](const WLevel& l) {
        const auto& runs = *l.randomesFactorForBallsInPath;
        return double(std::count(runs.begin(), runs.end(), 1)) / double(runs.size());
    };
    EXPECT_LT(average(1, 20, colours), average(201, 400, colours));
    // Two paths are two fronts: their levels keep one colour fewer than one path's.
    std::map<int, size_t> pathsOf;
    for (const WLevel& l : levels) {
        // The path count is remembered per path file, so a file shared by several levels is loaded
        // once.
        if (!pathsOf.count(l.pathIndex)) pathsOf[l.pathIndex] = WMetaData::LoadLevelElements(l.pathIndex)->paths.size();
        // The first 20 levels and those with predefined balls set their own colours, so the rule
        // does not apply to them.
        if (l.levelIndex > 20 && !WGameSettings::predefinedFirstEnteringBalls.count(l.levelIndex) &&
            !WGameSettings::predefinedFirstShooterBalls.count(l.levelIndex)) {
            EXPECT_EQ(l.typeOfballs->size(), pathsOf[l.pathIndex] > 1 ? 3u : 4u) << l.levelIndex;
        }
    }
    EXPECT_LT(average(1, 20, speed), average(201, 400, speed));
    EXPECT_LT(average(201, 400, speed), average(2141, 2340, speed));
    EXPECT_LT(average(1, 100, singles), average(2141, 2340, singles));
    // The first levels are gentle: three colours, slow chains and few balls to clear.
    for (int L = 1; L <= 10; ++L) {
        const WLevel& l = levels[size_t(L - 1)];
        EXPECT_EQ(l.typeOfballs->size(), 3u) << L;
        EXPECT_LE(l.speedOfBallInPath, 15) << L;
        // The limit on inserted balls is checked just for levels without a time to complete.
        if (l.timeToCompleteLevel == 0.0f) {
            EXPECT_LE(l.timeForInsertingBalls, 40) << L;
        }
    }
}

}  // namespace
