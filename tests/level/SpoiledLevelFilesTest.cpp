// Spoiled level, chapter and path files through the real loader: each one is refused, or its
// value is put back to one the game plays, with one logged error naming the file and the key.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/LogManager.h"
#include "engine/Resources.h"
#include "level/LevelFiles.h"
#include "level/WLevel.h"
#include "level/WMetaData.h"
#include "support/EngineTest.h"

using namespace tamrik;

namespace {

// Level 6 sits at index 5 of the chapter list, so the chapter cases below use kLevel - 1 as their
// index. The text "No level data for level 6" further down spells the number out and has to change
// with this one.
constexpr int kLevel = 6;

// A started engine of its own, so the log file lives in this test's data folder and not in one
// an earlier test in the same process has removed.
class SpoiledLevelFilesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        LogManager::Quit();
        EngineTest::SetUp();
        WMetaData::ResetStatics();
        LogManager::SetLogToConsole(true);
        // No override has been set at this point, so this is the file as shipped. A failed
        // assertion in SetUp keeps the test body from running, so no case ever works on an empty
        // level.
        const auto text = engine::Resources::TryLoadText(LevelFiles::LevelResource(kLevel));
        ASSERT_TRUE(text.has_value());
        // The ordered kind of json keeps the keys in the order of the file, so a spoiled copy
        // differs from the shipped level only in what a case changes.
        shipped = nlohmann::ordered_json::parse(*text);
    }
    void TearDown() override {
        LogManager::Quit();
        EngineTest::TearDown();
    }
    // Counts the captured messages that contain the text, whatever their type; a message holding
    // it twice still counts once. Tests that care about the type also ask log.Count for errors.
    int ErrorsNaming(const std::string& needle) const {
        int n = 0;
        for (const auto& m : log.messages()) n += m.find(needle) != std::string::npos;
        return n;
    }
    nlohmann::ordered_json shipped;
    // Shared by all steps of a test, so each loop clears it first; otherwise the counts of exactly
    // one would include messages of the case before.
    testing_support::LogCapture log;
};

TEST_F(SpoiledLevelFilesTest, OutOfRangeLevelValuesPlayAtTheirDefaultWithOneErrorNamingFileAndKey) {
    // Each row spoils one key and gives the value the loaded level must then hold. The numbers
    // here are out of range but still readable: a speedOfBallShot of 1000000000 comes back as 7,
    // while 7.5 for the same key refuses the whole file in a later test. speedOfBallInPath is more
    // lenient, as text, a fraction and a list all come back as 0.
    const struct {
        const char* key;
        nlohmann::ordered_json value;
        // A double, so that one comparison serves both the whole-number and the fractional keys.
        double played;
    } cases[] = {
        {"speedOfBallInPath", -5, 0},
        {"speedOfBallInPath", "fast", 0},
        {"speedOfBallInPath", 17.5, 0},
        {"speedOfBallInPath", nlohmann::ordered_json::array({20}), 0},
        {"timeToCompleteLevel", -30.0, 0},
        {"timeToCompleteLevel", 1e30, 0},
        {"speedOfBallShot", 0, 7},
        {"speedOfBallShot", 1000000000, 7},
        {"timeForInsertingBalls", -10, 100},
        {"timeForInsertingBalls", 0, 100},
        {"numberOfBallOnStartInit", 2147483647, 10},
        {"numberOfBallOnStartInit", -1, 10},
        {"chakraSpeedIncrease", 1e9, 0},
        {"dragonflyToCollect", 100000, 3},
        {"stoneCount", 2000000000, 0},
        {"startBombCount", -4, 0},
        {"mineAverageShow", 1e20, 0},
        {"percentageForEndingSpeedUp", -1.0, 0},
        {"SnowBallHoleLevel", 9, 0},
    };
    const std::string file = LevelFiles::LevelResource(kLevel);
    for (const auto& c : cases) {
        log.Clear();
        // A fresh copy for each row keeps one bad key in the file at a time, which is what makes a
        // total of exactly one error a fair demand.
        nlohmann::ordered_json spoiled = shipped;
        spoiled[c.key] = c.value;
        engine::Resources::SetOverride(file, spoiled.dump());
        const auto level = WLevel::LoadLevel(kLevel);
        ASSERT_TRUE(level.has_value()) << c.key << " " << c.value;
        // Going back through json lets the row's key pick the field, so the table needs no member
        // pointer per row.
        const nlohmann::ordered_json back = level->ToJson();
        EXPECT_DOUBLE_EQ(back[c.key].get<double>(), c.played) << c.key << " " << c.value;
        // The closing " is " ties the match to the whole key, so a longer key that begins with the
        // same letters can not satisfy it.
        EXPECT_EQ(ErrorsNaming(file + ": " + c.key + " is "), 1) << c.key << " " << c.value;
        // The total is checked as well, so a mended value that sets off a complaint about some
        // other key fails here.
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << c.key << " " << c.value;
    }
}

TEST_F(SpoiledLevelFilesTest, AFileOfHugeNumbersPlaysOnDefaultsAndTheShippedFileNeedsNoMending) {
    const std::string file = LevelFiles::LevelResource(kLevel);
    // The shipped level goes through the same parse and dump as the spoiled ones. No errors here
    // means that an error in another case comes from its spoiled value and not from rewriting the
    // file.
    engine::Resources::SetOverride(file, shipped.dump());
    ASSERT_TRUE(WLevel::LoadLevel(kLevel).has_value());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0) << "the shipped level is in range";

    nlohmann::ordered_json spoiled = shipped;
    // Walks the top-level keys only and changes them in place; lists, objects, strings and
    // booleans stay as shipped.
    for (auto& [key, value] : spoiled.items()) {
        // 2000000000 still fits a 32-bit int and 3e38 still fits a float, whose limit is about
        // 3.4e38. The values are therefore judged by range and replaced, where 1e39 would refuse
        // the file. The two index keys are kept, so the file still says which level and path it
        // belongs to.
        if (value.is_number_integer() && key != "levelIndex" && key != "pathIndex") value = 2000000000;
        else if (value.is_number_float()) value = 3e38;
    }
    engine::Resources::SetOverride(file, spoiled.dump());
    const auto level = WLevel::LoadLevel(kLevel);
    ASSERT_TRUE(level.has_value());
    EXPECT_GT(level->speedOfBallInPath, 23) << "a fast path speed is kept for the loader to cap at 23";
    EXPECT_EQ(level->speedOfBallShot, 7);
    EXPECT_EQ(level->timeForInsertingBalls, 100);
    EXPECT_EQ(level->numberOfBallOnStartInit, 10);
    EXPECT_EQ(level->timeToCompleteLevel, 0.0f);
    // A lower bound, because the exact count depends on how many numeric keys the shipped level
    // holds.
    EXPECT_GE(log.Count(engine::LogType::Error), 10);
}

TEST_F(SpoiledLevelFilesTest, ListsThatDoNotFitAreLeftOutOrRefuseTheLevel) {
    const std::string file = LevelFiles::LevelResource(kLevel);
    // A bad list has one of two outcomes, given by plays: the level loads without it, or the level
    // is refused. Only the ball factors refuse here. Some messages stop at "holds", so the test
    // does not depend on how a large fraction is printed.
    const struct {
        const char* key;
        nlohmann::ordered_json value;
        bool plays;
        const char* message;
    } cases[] = {
        {"freezeAveragePercents", {5, -1, 0, 0}, true, "freezeAveragePercents holds -1"},
        {"freezeAveragePercents", {1, 2, 3, 4, 5}, true, "freezeAveragePercents holds 5 values"},
        {"vaduvorHealth", {7, 0}, true, "vaduvorHealth holds 0"},
        {"flowerAppearanceTimeInLevel", {8, 1e12}, true, "flowerAppearanceTimeInLevel holds"},
        {"powerUpArray", {{"slow", {5, 10, 1e9}}}, true, "powerUpArray.slow holds"},
        {"randomesFactorForBallsInPath", {1, 2000000000}, false, "randomesFactorForBallsInPath ends with 2000000000"},
    };
    for (const auto& c : cases) {
        log.Clear();
        nlohmann::ordered_json spoiled = shipped;
        spoiled[c.key] = c.value;
        engine::Resources::SetOverride(file, spoiled.dump());
        const auto level = WLevel::LoadLevel(kLevel);
        EXPECT_EQ(level.has_value(), c.plays) << c.key;
        EXPECT_EQ(ErrorsNaming(c.message), 1) << c.key;
        EXPECT_TRUE(log.Contains(file)) << c.key;
    }
}

TEST_F(SpoiledLevelFilesTest, AChapterEntryThatCannotBePlayedRefusesOnlyItsLevel) {
    const std::string chapter = LevelFiles::ChapterResource(1);
    const auto text = engine::Resources::TryLoadText(chapter);
    ASSERT_TRUE(text.has_value());
    const nlohmann::ordered_json entries = nlohmann::ordered_json::parse(*text);
    // The cases index entry 5 and erase from positions 3 and 5, which is only valid on a list at
    // least that long.
    ASSERT_GE(entries.size(), 20u);

    // Each row changes a copy of the chapter in place. An entry with a wrong type is reported just
    // like an absent one, as "has no entry", while a readable entry with bad contents gets its own
    // reason. Cutting from index 5 leaves levels 1 to 5, so the level before can still be checked.
    const struct {
        const char* what;
        std::function<void(nlohmann::ordered_json&)> spoil;
        const char* reason;
    } cases[] = {
        {"a wrong type", [](auto& e) { e[kLevel - 1]["scoreStars"] = "many"; }, "has no entry"},
        {"too few entries", [](auto& e) { e.erase(e.begin() + (kLevel - 1), e.end()); }, "has no entry"},
        {"no star scores", [](auto& e) { e[kLevel - 1].erase("scoreStars"); }, "scoreStars are not three rising"},
        {"falling star scores", [](auto& e) { e[kLevel - 1]["scoreStars"] = {9000, 5000, 1000}; }, "scoreStars"},
        {"two star scores", [](auto& e) { e[kLevel - 1]["scoreStars"] = {1000, 5000}; }, "scoreStars"},
        {"no level type", [](auto& e) { e[kLevel - 1]["levelType"] = 0; }, "level type 0"},
        {"an unknown level type", [](auto& e) { e[kLevel - 1]["levelType"] = 77; }, "level type 77"},
    };
    for (const auto& c : cases) {
        // The class-wide level data is dropped before each override, so the answer comes from this
        // case's chapter and not from entries read for the case before.
        WMetaData::ResetStatics();
        log.Clear();
        nlohmann::ordered_json spoiled = entries;
        c.spoil(spoiled);
        engine::Resources::SetOverride(chapter, spoiled.dump());
        EXPECT_NE(WMetaData::LevelDataProblem(kLevel).find(c.reason), std::string::npos)
            << c.what << ": " << WMetaData::LevelDataProblem(kLevel);
        // An empty string means the level can be played. Level 5 shares the file with the spoiled
        // entry, so this shows that one bad entry does not take its neighbours with it.
        EXPECT_EQ(WMetaData::LevelDataProblem(kLevel - 1), "") << c.what << ": the level before still plays";
    }
    // The level type is asked for every frame: a missing entry is logged once.
    WMetaData::ResetStatics();
    log.Clear();
    nlohmann::ordered_json shortened = entries;
    // Keeps the entries of levels 1 to 3, so level 6 has none.
    shortened.erase(shortened.begin() + 3, shortened.end());
    engine::Resources::SetOverride(chapter, shortened.dump());
    WMetaData::currentLevel = kLevel;
    // Two questions per frame over 100 frames must add up to one message. The answers stay NONE
    // and not hard throughout, so a caller gets a usable value even without an entry.
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(WMetaData::GetCurrentLevelType(), LevelType::NONE);
        EXPECT_FALSE(WMetaData::IsHardLevel());
    }
    EXPECT_EQ(ErrorsNaming("No level data for level 6"), 1);
}

// A number of the wrong kind (a fraction where a whole number belongs, one past a float's range,
// one a parser reads as infinite) refuses its file with an error naming the file and the key,
// before any of it is used.
TEST_F(SpoiledLevelFilesTest, NumbersOfTheWrongKindRefuseTheirFileByNameAndKey) {
    const std::string file = LevelFiles::LevelResource(kLevel);
    // These values fail on kind, before any range is looked at. 1e12 is held as a fractional
    // number and so is not whole, 10000000000 is whole but too large for a 32-bit int, and 1e39
    // fits a double but not a float. For lists the message gives the position too, counted from 0.
    const struct {
        const char* key;
        nlohmann::ordered_json value;
        const char* message;
    } levelCases[] = {
        {"speedOfBallShot", 7.5, "\"speedOfBallShot\" must be a whole number"},
        {"numberOfBallOnStartInit", 1e12, "\"numberOfBallOnStartInit\" must be a whole number"},
        {"timeToCompleteLevel", 1e39, "\"timeToCompleteLevel\" must be a finite number"},
        {"typeOfballs", {1, 2.5}, "\"typeOfballs[1]\" must be a whole number"},
        {"randomesFactorForBallsInPath", {1, 10000000000LL}, "\"randomesFactorForBallsInPath[1]\" is out of range"},
        {"freezeAveragePercents", {5, 1e39}, "\"freezeAveragePercents[1]\" must be a finite number"},
        {"vaduvorHealth", {3, "strong"}, "\"vaduvorHealth[1]\" must be a whole number"},
        {"powerUpArray", {{"slow", {5, 1e300}}}, "\"powerUpArray.slow[1]\" must be a finite number"},
    };
    for (const auto& c : levelCases) {
        log.Clear();
        nlohmann::ordered_json spoiled = shipped;
        spoiled[c.key] = c.value;
        engine::Resources::SetOverride(file, spoiled.dump());
        EXPECT_FALSE(WLevel::LoadLevel(kLevel).has_value()) << c.key;
        EXPECT_EQ(ErrorsNaming(c.message), 1) << c.key;
        EXPECT_EQ(ErrorsNaming(file), 1) << c.key;
    }
    // A number too large for a double does not parse.
    log.Clear();
    // Edited as text, because a json number can not hold 1e400 and so could not be dumped.
    std::string text = shipped.dump();
    const std::string key = "\"chakraSpeedIncrease\":";
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos);
    // The result reads "chakraSpeedIncrease":1e400,"unused": followed by the old value, so the
    // number is the only thing wrong with the file. The search relies on dump writing no space
    // after the colon.
    text.insert(at + key.size(), "1e400,\"unused\":");
    engine::Resources::SetOverride(file, text);
    EXPECT_FALSE(WLevel::LoadLevel(kLevel).has_value());
    EXPECT_EQ(ErrorsNaming("Can not parse level file " + file), 1);

    // A chapter entry's star scores: the entry is left out with the file named, and the level
    // that would start from it is refused with the file named again.
    const std::string chapter = LevelFiles::ChapterResource(1);
    const auto chapterText = engine::Resources::TryLoadText(chapter);
    ASSERT_TRUE(chapterText.has_value());
    const nlohmann::ordered_json entries = nlohmann::ordered_json::parse(*chapterText);
    const std::pair<nlohmann::ordered_json, const char*> stars[] = {
        {{1000.5, 2000, 3000}, "\"scoreStars[0]\" must be a whole number"},
        {{1000, 2000, 1000000000000000LL}, "\"scoreStars[2]\" is out of range"},
        {{1000, 2000, -1e300}, "\"scoreStars[2]\" must be a whole number"},
    };
    for (const auto& [value, message] : stars) {
        WMetaData::ResetStatics();
        log.Clear();
        nlohmann::ordered_json spoiled = entries;
        spoiled[kLevel - 1]["scoreStars"] = value;
        engine::Resources::SetOverride(chapter, spoiled.dump());
        // Asked once and kept, since the counts below expect the bad entry to be logged a single
        // time.
        const std::string problem = WMetaData::LevelDataProblem(kLevel);
        EXPECT_NE(problem.find(chapter), std::string::npos) << problem;
        EXPECT_EQ(ErrorsNaming(message), 1) << message;
        EXPECT_EQ(ErrorsNaming(chapter), 1) << message;
    }
    engine::Resources::ClearOverrides();

    // A decoration file: a place or size past the screen many times over, or a fraction for an
    // order, leaves the level without decorations, with the file named.
    const std::string decorations = LevelFiles::BridgesResource(3);
    // Builds a file with one valid decoration and replaces a single number in it: the order
    // itself, or the x of the position, scale or rotation.
    const auto decoration = [](const char* key, nlohmann::ordered_json value) {
        nlohmann::ordered_json d = {{"position", {{"x", 1}, {"y", 2}, {"z", 1}}},
                                    {"scale", {{"x", 1}, {"y", 1}, {"z", 1}}},
                                    {"rotation", {{"x", 0}, {"y", 0}, {"z", 45}}},
                                    {"name", "Bridge3"},
                                    {"layer", "BallOver"},
                                    {"order", 1}};
        // Made a std::string first, since comparing two char pointers would compare addresses and
        // not text.
        if (std::string(key) == "order") d["order"] = value;
        else d[key]["x"] = value;
        return nlohmann::ordered_json{{"Paths", {{{"ptId", 7}, {"adns", {d}}}}}};
    };
    // A number of the wrong kind is reported under its own key, "x", while one that is finite but
    // too large is reported under the group that holds it: 1e39 names "x" and 5000 names
    // "position".
    const std::pair<nlohmann::ordered_json, const char*> decorationCases[] = {
        {decoration("position", 1e39), "\"x\" must be a finite number"},
        {decoration("position", 5000), "\"position\" holds 5000"},
        {decoration("scale", -2e6), "\"scale\" holds"},
        {decoration("rotation", 1e7), "\"rotation\" holds"},
        {decoration("order", 1.5), "\"order\" must be a whole number"},
        {decoration("order", 100000), "\"order\" is 100000"},
    };
    for (const auto& [value, message] : decorationCases) {
        log.Clear();
        engine::Resources::SetOverride(decorations, value.dump());
        EXPECT_FALSE(WMetaData::LoadAddonsData(8, true).has_value()) << message;
        EXPECT_EQ(ErrorsNaming(message), 1) << message;
        EXPECT_EQ(ErrorsNaming(decorations), 1) << message;
    }
}

// A complete path file with one path, one shooter and one flower, in which only the points vary.
// The shooter stands at 683, 384, the middle of a 1366 by 768 area, so a refusal is due to the
// points unless a case changes something else.
nlohmann::ordered_json PathOf(std::vector<std::pair<double, double>> points) {
    nlohmann::ordered_json path = nlohmann::ordered_json::array();
    for (auto [x, y] : points) path.push_back({{"x", x}, {"y", y}});
    return {{"paths", {{{"points", path}}}}, {"shooterPositions", {{{"x", 683}, {"y", 384}}}},
            {"flowerCoordinates", {{{"x", 100}, {"y", 700}}}}};
}

TEST_F(SpoiledLevelFilesTest, PathFilesOutsideThePlayAreaOrWithoutLengthAreRefusedBeforeSampling) {
    // Every load of this index below comes after an override for its file, so no shipped path
    // takes part.
    const int index = 9100;
    const std::string file = LevelFiles::PathResource(index);
    std::vector<std::pair<double, double>> many;
    // Five rows of 1000 points, from 100, 100 to 1099, 500. They stay inside the area, and their
    // straight-line length is about 9000, under the limit of 10000, so only the count is at fault.
    for (int i = 0; i < 5000; ++i) many.push_back({100 + (i % 1000), 100 + (i / 1000) * 100});
    // The path itself is good here, so the refusal can only come from the shooter's place.
    nlohmann::ordered_json farShooter = PathOf({{100, 100}, {600, 300}, {1200, 600}});
    farShooter["shooterPositions"] = {{{"x", 1e7}, {"y", 384}}};
    // Each text breaks one rule. The "too long" path runs the diagonal of 1366 by 768 seven times,
    // about 1567 each and 10970 in all, with only 8 points. The oversized file is a good path
    // behind 307200 spaces, which json allows, so its size alone refuses it.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"far outside", PathOf({{100, 100}, {1e7, -1e7}, {1200, 600}}).dump(), "paths[0].points[1]"},
        {"just outside", PathOf({{100, 100}, {600, 300}, {1200, 1100}}).dump(), "lies outside the play area"},
        {"two points", PathOf({{100, 100}, {1200, 600}}).dump(), "holds 2 points, fewer than 3"},
        {"no length", PathOf({{500, 300}, {500, 300}, {500, 300.5}}).dump(), "pixels long, shorter than"},
        {"too many points", PathOf(many).dump(), "holds 5000 points, more than 400"},
        {"too long", PathOf({{0, 0}, {1366, 768}, {0, 0}, {1366, 768}, {0, 0}, {1366, 768}, {0, 0}, {1366, 768}}).dump(),
         "longer than 10000"},
        {"a far shooter", farShooter.dump(), "shooterPositions[0]"},
        {"an oversized file", std::string(300 * 1024, ' ') + PathOf({{100, 100}, {600, 300}, {1200, 600}}).dump(),
         "more than 262144"},
    };
    for (const auto& c : cases) {
        log.Clear();
        engine::Resources::SetOverride(file, c.text);
        EXPECT_FALSE(WMetaData::LoadLevelElements(index).has_value()) << c.what;
        EXPECT_EQ(ErrorsNaming(c.message), 1) << c.what;
        EXPECT_EQ(ErrorsNaming(file + " can not be played"), 1) << c.what;
    }
    // A path that passes every check of its points but samples into places that are not
    // numbers (found by the path fuzz target) is refused before the level starts.
    {
        std::ifstream in(std::string(TAMRIK_SOURCE_DIR) + "/tests/fuzz-regressions/path/samples-into-not-a-number.json");
        // The extra parentheses around the first iterator keep this line from being read as the
        // declaration of a function.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened also reads as empty, so a moved or missing input stops
        // the test here.
        ASSERT_FALSE(text.empty());
        log.Clear();
        engine::Resources::SetOverride(file, text);
        const auto read = WMetaData::LoadLevelElements(index);
        ASSERT_TRUE(read.has_value()) << "its points pass every check";
        // Loading checks the points and sampling checks the places computed from them. This file
        // passes the first and fails the second, so a caller needs both before starting a level.
        EXPECT_FALSE(WMetaData::SampleLevelPaths(index, *read).has_value());
        EXPECT_EQ(ErrorsNaming(file + " can not be played: paths[0] samples into a place that is not a number"), 1);
    }
    // A path in the area with some length loads, and samples to a path of real length.
    engine::Resources::SetOverride(file, PathOf({{100, 100}, {650, 320}, {1200, 600}}).dump());
    const auto ok = WMetaData::LoadLevelElements(index);
    ASSERT_TRUE(ok.has_value());
    const PathSamples samples = WMetaData::SampleBallPath(ok->paths[0]);
    EXPECT_GT(samples.size(), 10u);
}

}  // namespace
