// The four level file formats: absent keys, kinds of values, resource names, and what a
// missing or broken file does.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "core/LogManager.h"
#include "engine/Resources.h"
#include "level/LevelFiles.h"
#include "level/WPathsAddonsDataList.h"
#include "level/WLevel.h"
#include "level/WMetaData.h"
#include "support/EngineTest.h"
#include "engine/StaticState.h"

using namespace tamrik;

namespace {

// Feeds JSON text to the level, chapter, path and decoration loaders and checks what comes out,
// what is refused and which line reaches the log. Most tests put text under a resource name with
// Resources::SetOverride and then call the loader that reads that name; one writes real files
// below a temporary root instead. The overrides, the level table in WMetaData and its currentLevel
// are static, so one test could leak into the next without the resets in SetUp and TearDown. A
// missing file and a broken one both come back as an empty result, so the captured log is what
// tells them apart.
class LevelFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs here as well as in TearDown, so a test in this fixture does not depend on static
        // state left by some other test in the same process.
        engine::StaticState::ResetAll();
        LogManager::SetLogToConsole(true);  // so the capture sees the game's lines
    }
    void TearDown() override {
        // Several tests reuse names such as LevelData/Chapters/chapter1, so an override left in
        // place would be read by the next test as if it were the game's file.
        engine::Resources::ClearOverrides();
        engine::StaticState::ResetAll();
        LogManager::SetLogToConsole(false);
    }
    // GoogleTest builds a new fixture object for each test, so lines do not carry over between
    // tests. Within a test they pile up, hence the Clear calls before a check that an earlier step
    // could already satisfy.
    testing_support::LogCapture log;
};

TEST_F(LevelFilesTest, ResourceNamesFromNumbers) {
    EXPECT_EQ(LevelFiles::LevelResource(17), "LevelData/Levels/level17");
    EXPECT_EQ(LevelFiles::ChapterResource(3), "LevelData/Chapters/chapter3");
    EXPECT_EQ(LevelFiles::PathResource(120), "LevelData/Paths/path120");
    // Five decoration sets serve all the backgrounds in turn. The pairs fit ((n - 1) % 5) + 1:
    // background 7 gives 6 % 5 + 1 = 2 and 117 gives 116 % 5 + 1 = 2. For 0 the remainder of -1 is
    // -1 in C++, which gives 0, a set that has no file.
    const std::pair<int, int> decoration[] = {{1, 1}, {5, 5}, {6, 1}, {7, 2}, {117, 2}, {0, 0}};
    for (auto [background, k] : decoration) EXPECT_EQ(LevelFiles::DecorationIndex(background), k) << background;
    // These three names go through DecorationIndex, so background 7 lands on set 2 in each of
    // them.
    EXPECT_EQ(LevelFiles::BridgesResource(7), "GameData/BridgesData/Background2");
    EXPECT_EQ(LevelFiles::AddonsResource(7), "GameData/AddonsData/Background2");
    EXPECT_EQ(LevelFiles::BackgroundSpriteResource(7), "GameData/GameBackground/Background2");
    // Addon sprites keep the whole background number in their folder.
    EXPECT_EQ(LevelFiles::AddonSpriteResource(7, "tree"), "GameData/AddonsImage/Chapter7/tree");
}

// Plain fields fall back to zero or false, while optional ones stay empty, so code that reads a
// level can tell a list that was not given from one that was given.
TEST_F(LevelFilesTest, AbsentKeysKeepTheirDefaults) {
    const WLevel l = WLevel::FromJsonText(R"({"levelIndex": 4, "typeOfballs": [1, 3]})");
    EXPECT_EQ(l.levelIndex, 4);
    EXPECT_EQ(l.speedOfBallInPath, 0);
    EXPECT_EQ(l.timeToCompleteLevel, 0.0f);
    EXPECT_FALSE(l.powerUpArray.has_value());
    EXPECT_FALSE(l.freezeAveragePercents.has_value());
    EXPECT_FALSE(l.vaduvorPositionUsed.has_value());
    EXPECT_FALSE(l.vaduvorJumpOnEveryHit);
    ASSERT_TRUE(l.typeOfballs.has_value());
    // Colours are stored in the file as numbers: the 3 at position 1 of the list reads back as
    // green.
    EXPECT_EQ(l.typeOfballs->at(1), WBallType::green);
    // Null reads as absent.
    EXPECT_FALSE(WLevel::FromJsonText(R"({"freezeAveragePercents": null})").freezeAveragePercents.has_value());
}

// Zero counts as not given, so an absent key and a written 0 both become 15. Each percentage is
// judged alone: in the second level the start keeps its 12.5 while the end is replaced.
TEST_F(LevelFilesTest, SpeedUpPercentagesDefaultToFifteen) {
    WLevel absent = WLevel::FromJsonText("{}");
    WLevel::FixSpeedUpParams(absent);
    EXPECT_EQ(absent.percentageForStartingSpeedUp, 15.0f);
    EXPECT_EQ(absent.percentageForEndingSpeedUp, 15.0f);
    WLevel given = WLevel::FromJsonText(R"({"percentageForStartingSpeedUp": 12.5, "percentageForEndingSpeedUp": 0})");
    WLevel::FixSpeedUpParams(given);
    EXPECT_EQ(given.percentageForStartingSpeedUp, 12.5f);
    EXPECT_EQ(given.percentageForEndingSpeedUp, 15.0f);
}

// An empty object is a present but empty map, which differs from the absent key in the defaults
// test. In the second text "stop" comes first although "reverse" sorts before it, so the map has
// to keep the order of the file and can not be a sorted one.
TEST_F(LevelFilesTest, PowerUpMapKeepsItsKeysAndOrder) {
    const WLevel empty = WLevel::FromJsonText(R"({"powerUpArray": {}})");
    ASSERT_TRUE(empty.powerUpArray.has_value());
    EXPECT_TRUE(empty.powerUpArray->empty());
    const WLevel l = WLevel::FromJsonText(R"({"powerUpArray": {"stop": [0, 0, 6], "reverse": [8, 20, 5.5]}})");
    ASSERT_EQ(l.powerUpArray->size(), 2u);
    EXPECT_EQ(l.powerUpArray->begin()->first, "stop");
    EXPECT_EQ(l.powerUpArray->at("reverse"), (std::vector<float>{8.0f, 20.0f, 5.5f}));
}

// FromJsonText throws instead of falling back to a default, and it does so for a wrong kind inside
// a list or map too, such as the "red" among numbers or the 1 and 0 among booleans. The last two
// cases are a top level that is not an object and text with its closing brace gone.
TEST_F(LevelFilesTest, ValuesOfTheWrongKindAreRefused) {
    const char* cases[] = {
        R"({"levelIndex": "seven"})",          R"({"levelIndex": 7.5})",         R"({"typeOfballs": 3})",
        R"({"typeOfballs": [1, "red"]})",      R"({"powerUpArray": [1, 2, 3]})", R"({"powerUpArray": {"slow": 4}})",
        R"({"vaduvorPositionUsed": [1, 0]})",  R"({"timeToCompleteLevel": true})", R"([1, 2])",
        R"({"levelIndex": 1)",
    };
    for (const char* text : cases) EXPECT_ANY_THROW(WLevel::FromJsonText(text)) << text;
    // A whole number written as a float is still a whole number.
    EXPECT_EQ(WLevel::FromJsonText(R"({"levelIndex": 7.0})").levelIndex, 7);
}

// Fills fields with values that mostly differ from their defaults, so a key lost on the way out or
// back shows up as a changed value. startRocketCount is left alone on purpose for the round trip
// test, which expects it to be written all the same.
WLevel FullLevel() {
    WLevel l;
    l.levelIndex = 20;
    l.pathIndex = 211;
    l.backgroundIndex = 1;
    l.numberOfBallOnStartInit = 12;
    l.timeForInsertingBalls = 200;
    l.speedOfBallShot = 7;
    l.typeOfballs = std::vector<WBallType>{WBallType::red, WBallType::blue, WBallType::orange};
    l.randomesFactorForBallsInPath = std::vector<int>{1, 1, 2, 3};
    // The optional needs a map before the two lines below write through it, since dereferencing an
    // empty optional is undefined.
    l.powerUpArray = PowerUpMap{};
    (*l.powerUpArray)["reverse"] = {14.0f, 30.0f, 6.0f};
    (*l.powerUpArray)["plus5"] = {0.0f, 0.0f, 0.0f};
    l.timeToCompleteLevel = 0.0f;
    l.chakraSpeedIncrease = 1.1f;
    l.speedOfBallInPath = 17;
    l.freezeAveragePercents = std::vector<float>{10.0f, 5.0f, 0.5f, 0.0f};
    l.pearlAverageShow = 2.5f;
    l.flowerAppearanceTimeInLevel = std::vector<float>{12.0f, 24.0f, 8.0f};
    l.vaduvorJumpTime = 14;
    l.vaduvorHealth = std::vector<int>{3, 4, 3};
    l.vaduvorPositionUsed = std::vector<bool>{true, false, true};
    l.vaduvorJumpOnEveryHit = true;
    l.SnowBallHoleAverage = 0.1f;
    l.SnowBallHoleLevel = 2;
    l.levelDifficulty = 3;
    l.fireworkPercent = 2.0f;
    return l;
}

// The text form matters as much as the values: 1.1f widened to double would print as
// 1.100000023841858, so the writer has to shorten floats itself, and the shortened number still
// has to read back as exactly 1.1f.
TEST_F(LevelFilesTest, LevelSurvivesAWriteAndARead) {
    const WLevel original = FullLevel();
    // The searches below include the space after the colon, which nlohmann's dump writes only when
    // it is given an indent.
    const std::string text = original.ToJson().dump(2);
    // Floats are written in their shortest form.
    EXPECT_NE(text.find("\"chakraSpeedIncrease\": 1.1,"), std::string::npos) << text;
    // A field that still holds its default is written too, not skipped.
    EXPECT_NE(text.find("\"startRocketCount\": 0"), std::string::npos);
    const WLevel back = WLevel::FromJsonText(text);
    // Comparing the two JSON trees covers each key that ToJson writes, but a field it left out
    // would be missing from both sides. The direct comparisons after it check a few values on the
    // struct itself.
    EXPECT_EQ(back.ToJson(), original.ToJson());
    EXPECT_EQ(back.chakraSpeedIncrease, 1.1f);
    EXPECT_EQ(back.SnowBallHoleAverage, 0.1f);
    EXPECT_EQ(*back.vaduvorPositionUsed, (std::vector<bool>{true, false, true}));
}

// LoadLevel can give up at three stages, each with its own log line: the resource is not found,
// its text does not parse, or it parses but describes a level that can not be played. FromJsonText
// throws on bad text, while LoadLevel turns that into an empty result.
TEST_F(LevelFilesTest, LoadLevelReportsTheFileItCouldNotUse) {
    EXPECT_FALSE(WLevel::LoadLevel(987654).has_value());
    EXPECT_TRUE(log.Contains("LevelData/Levels/level987654 not found"));

    engine::Resources::SetOverride("LevelData/Levels/level987001", std::string(R"({"levelIndex": 1, "typeOf)"));
    EXPECT_FALSE(WLevel::LoadLevel(987001).has_value());
    EXPECT_TRUE(log.Contains("Can not parse level file LevelData/Levels/level987001"));

    // Each text is valid JSON and fails on one playing rule, paired with a part of the reason
    // logged for it. The last value of randomesFactorForBallsInPath is the upper limit for the
    // others: in [1, 4, 2] the 4 lies above 2, and in [0, 2] the 0 lies below 1.
    const std::pair<const char*, const char*> unplayable[] = {
        {R"({"typeOfballs": [2], "randomesFactorForBallsInPath": [1]})", "at least two colours"},
        {R"({"typeOfballs": [2, 9], "randomesFactorForBallsInPath": [1]})", "not a colour"},
        {R"({"typeOfballs": [2, 3]})", "randomesFactorForBallsInPath is missing"},
        {R"({"typeOfballs": [2, 3], "randomesFactorForBallsInPath": []})", "randomesFactorForBallsInPath is missing"},
        {R"({"typeOfballs": [2, 3], "randomesFactorForBallsInPath": [1, 4, 2]})", "outside 1 to its last value"},
        {R"({"typeOfballs": [2, 3], "randomesFactorForBallsInPath": [0, 2]})", "outside 1 to its last value"},
    };
    for (auto [text, reason] : unplayable) {
        // All the cases share one level number and some share a reason, so without this a line
        // from the round before could satisfy the checks.
        log.Clear();
        engine::Resources::SetOverride("LevelData/Levels/level987002", std::string(text));
        EXPECT_FALSE(WLevel::LoadLevel(987002).has_value()) << text;
        EXPECT_TRUE(log.Contains("level987002 can not be played")) << text;
        EXPECT_TRUE(log.Contains(reason)) << text;
    }

    // The smallest kind of level that passes: two colours and factors within 1 to 2. The other
    // keys may be absent.
    engine::Resources::SetOverride("LevelData/Levels/level987003",
                                   std::string(R"({"levelIndex": 5, "typeOfballs": [2, 3], "randomesFactorForBallsInPath": [1, 1, 2]})"));
    auto ok = WLevel::LoadLevel(987003);
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->levelIndex, 5);
}

// A chapter covers twenty levels, so entry i of chapter c belongs to level (c - 1) * 20 + 1 + i.
// For chapter 3 the first entry is level 41, entry 3, the hard one, is level 44, and entry 19 is
// level 60.
TEST_F(LevelFilesTest, ChapterEntriesGoUnderTheirLevelNumbers) {
    std::string text = "[";
    for (int i = 0; i < 20; ++i)
        text += std::string(i ? "," : "") + R"({"levelName": "L)" + std::to_string(i) + R"(", "levelType": )" +
                (i == 19 ? "4" : "1") + R"(, "scoreStars": [1000, 5000, 9000], "hardLevel": )" + (i == 3 ? "true" : "false") + "}";
    text += "]";
    engine::Resources::SetOverride("LevelData/Chapters/chapter3", text);
    const auto table = WMetaData::DeserializeLevelsDataFromJSON(3);
    ASSERT_EQ(table.size(), 20u);
    EXPECT_EQ(table.begin()->first, 41);
    EXPECT_EQ(table.at(41).levelName, "L0");
    EXPECT_EQ(table.at(60).levelType, LevelType::VADUVOR);

    // From here on only currentLevel is set: the type and the hard flag are looked up by WMetaData
    // for that level.
    WMetaData::currentLevel = 60;
    EXPECT_EQ(WMetaData::GetCurrentLevelType(), LevelType::VADUVOR);
    WMetaData::currentLevel = 44;
    EXPECT_TRUE(WMetaData::IsHardLevel());
}

TEST_F(LevelFilesTest, BrokenChapterFilesLeaveNoEntries) {
    // Cut off text is not JSON at all, so even the complete first entry is lost. A single entry of
    // the wrong kind inside a readable list costs only that entry, as the last part of
    // UnchangedFilesAreNotReadAgain shows.
    engine::Resources::SetOverride("LevelData/Chapters/chapter116", std::string("[{\"levelType\": 1}, {\"levelType\": "));
    EXPECT_TRUE(WMetaData::DeserializeLevelsDataFromJSON(116).empty());
    EXPECT_TRUE(log.Contains("Can not parse chapter file LevelData/Chapters/chapter116"));

    // This parses, but the top level is an object where a list of entries is expected.
    engine::Resources::SetOverride("LevelData/Chapters/chapter115", std::string(R"({"levelType": 1})"));
    EXPECT_TRUE(WMetaData::DeserializeLevelsDataFromJSON(115).empty());
    EXPECT_TRUE(log.Contains("chapter115"));

    // Neither number has an override here, and both give an empty table instead of an exception.
    EXPECT_TRUE(WMetaData::DeserializeLevelsDataFromJSON(0).empty());
    EXPECT_TRUE(WMetaData::DeserializeLevelsDataFromJSON(500).empty());

    // A level without an entry has no type and is not hard, and the game goes on.
    WMetaData::currentLevel = 2291;
    // Level 2291 falls in chapter 115, which covers 2281 to 2300. An empty list is readable, so
    // the lookup gets past parsing and ends at the missing entry, which has a log line of its own.
    engine::Resources::SetOverride("LevelData/Chapters/chapter115", std::string("[]"));
    EXPECT_EQ(WMetaData::GetCurrentLevelType(), LevelType::NONE);
    EXPECT_FALSE(WMetaData::IsHardLevel());
    EXPECT_TRUE(log.Contains("No level data for level 2291"));
}

// The level type, asked for many times a frame, is the table's as it stands after each change.
TEST_F(LevelFilesTest, TheLevelTypeFollowsTheTable) {
    // Level 1 starts as DRAGONFLY and level 2 as DESTROY_ALL, so each change below leads to a type
    // other than the one read before it.
    engine::Resources::SetOverride("LevelData/Chapters/chapter1", std::string(R"([{"levelType": 3}, {"levelType": 1}])"));
    // Declared outside the cases because SetAllLevelsData takes a pointer, and the map has to
    // outlive the two reads that follow the call.
    const std::map<int, LevelData> other = {{2, LevelData{}}};
    // Each case is one way the answer can go stale. Level 2 gives DESTROY_ALL although chapter1 is
    // an empty list by then, because the first lookup already brought both entries of the chapter
    // into the table.
    const struct {
        const char* what;
        std::function<void()> change;
        LevelType after;
    } cases[] = {
        {"an entry changed in the table", [] { WMetaData::GetAllLevelsData()[1].levelType = LevelType::TIMED; },
         LevelType::TIMED},
        {"another level in play", [] { WMetaData::currentLevel = 2; }, LevelType::DESTROY_ALL},
        {"a table set without the level", [&] { WMetaData::SetAllLevelsData(&other); }, LevelType::NONE},
        {"the entry taken out of the table", [] { WMetaData::GetAllLevelsData().erase(1); }, LevelType::NONE},
        {"a reset",
         [] {
             // Setting the level again after the reset keeps the question the same, so the NONE
             // comes from the emptied table and chapter, not from another level number.
             WMetaData::ResetStatics();
             WMetaData::currentLevel = 1;
         },
         LevelType::NONE},
    };
    for (const auto& c : cases) {
        WMetaData::ResetStatics();
        WMetaData::currentLevel = 1;
        // Besides checking the start, this asks for the type once before the change, so anything
        // remembered from that lookup is in place when the table changes.
        ASSERT_EQ(WMetaData::GetCurrentLevelType(), LevelType::DRAGONFLY) << c.what;
        // A level missing from the table now reads its chapter again, and finds no entry there.
        engine::Resources::SetOverride("LevelData/Chapters/chapter1", std::string("[]"));
        c.change();
        EXPECT_EQ(WMetaData::GetCurrentLevelType(), c.after) << c.what;
        // Asked twice because the first read after a change may store its answer, and the stored
        // one has to be right as well.
        EXPECT_EQ(WMetaData::GetCurrentLevelType(), c.after) << c.what;
        // Puts the two entries back, or the ASSERT at the start of the next round would find no
        // DRAGONFLY.
        engine::Resources::SetOverride("LevelData/Chapters/chapter1", std::string(R"([{"levelType": 3}, {"levelType": 1}])"));
    }
}

// Looking up level 21 reads chapter 2 and adds its entry beside the one from chapter 1; the size
// of 2 shows that the earlier entry is neither dropped nor replaced.
TEST_F(LevelFilesTest, TableGrowsChapterByChapter) {
    engine::Resources::SetOverride("LevelData/Chapters/chapter1", std::string(R"([{"levelType": 3}])"));
    engine::Resources::SetOverride("LevelData/Chapters/chapter2", std::string(R"([{"levelType": 2}])"));
    WMetaData::currentLevel = 1;
    EXPECT_EQ(WMetaData::GetCurrentLevelType(), LevelType::DRAGONFLY);
    WMetaData::currentLevel = 21;
    EXPECT_EQ(WMetaData::GetCurrentLevelType(), LevelType::TIMED);
    EXPECT_EQ(WMetaData::GetAllLevelsData().size(), 2u);
    // A table made from nothing by GetLevelType uses the chapter of the level asked for.
    WMetaData::ResetStatics();
    WMetaData::currentLevel = 21;
    EXPECT_EQ(WMetaData::GetLevelType(21), LevelType::TIMED);
    // No entry for level 1 means that chapter 1 was not read on the way to level 21.
    EXPECT_EQ(WMetaData::GetAllLevelsData().count(1), 0u);
}

// A path file may leave out coordinate lists, which then read as empty, but it needs at least one
// path. As with levels, missing, unreadable and unusable files each return nothing and log a
// different line.
TEST_F(LevelFilesTest, PathFiles) {
    engine::Resources::SetOverride("LevelData/Paths/path9001", std::string(R"({
        "pathDifficulty": 2,
        "paths": [{"points": [{"x": 10, "y": 20}, {"x": 300.5, "y": 40}, {"x": 500, "y": 400}]}],
        "shooterPositions": [{"x": 683, "y": 384}],
        "flowerCoordinates": [{"x": 100, "y": 700}]})"));
    auto e = WMetaData::LoadLevelElements(9001);
    ASSERT_TRUE(e.has_value());
    ASSERT_EQ(e->paths.size(), 1u);
    EXPECT_EQ(e->paths[0].points[1].x, 300.5f);
    EXPECT_TRUE(e->vaduvorCoordinates.empty());
    // Goes through text and back before comparing, so both the writer and the reader have to agree
    // on the key names.
    EXPECT_EQ(LevelElements::FromJson(nlohmann::ordered_json::parse(e->ToJson().dump())).ToJson(), e->ToJson());

    EXPECT_FALSE(WMetaData::LoadLevelElements(9002).has_value());
    EXPECT_TRUE(log.Contains("Path file LevelData/Paths/path9002 not found"));
    engine::Resources::SetOverride("LevelData/Paths/path9003", std::string(R"({"paths": [{"points": [{"x": "a"}]}]})"));
    EXPECT_FALSE(WMetaData::LoadLevelElements(9003).has_value());
    EXPECT_TRUE(log.Contains("Can not parse path file LevelData/Paths/path9003"));
    // Well formed JSON with the right kinds, refused only because there is nothing for balls to
    // roll along.
    engine::Resources::SetOverride("LevelData/Paths/path9004", std::string(R"({"paths": []})"));
    EXPECT_FALSE(WMetaData::LoadLevelElements(9004).has_value());
    EXPECT_TRUE(log.Contains("path9004 holds no path"));
}

TEST_F(LevelFilesTest, DecorationFiles) {
    // Path 7 appears twice, first with one addon and then with none, so the addon count tells
    // which entry FindPath returned.
    engine::Resources::SetOverride("GameData/BridgesData/Background3", std::string(R"({"Paths": [
        {"ptId": 4, "adns": []},
        {"ptId": 7, "adns": [{"position": {"x": 1, "y": 2, "z": 1}, "scale": {"x": 1, "y": 1, "z": 1},
                              "rotation": {"x": 0, "y": 0, "z": 45}, "name": "Bridge3", "layer": "BallOver", "order": 1}]},
        {"ptId": 7, "adns": []}]})"));
    auto d = WMetaData::LoadAddonsData(8, true);  // background 8 uses decoration file 3
    ASSERT_TRUE(d.has_value());
    ASSERT_NE(d->FindPath(7), nullptr);
    ASSERT_EQ(d->FindPath(7)->adns.size(), 1u);  // the first entry of a path counts
    EXPECT_EQ(d->FindPath(7)->adns[0].rotation.z, 45.0f);
    EXPECT_EQ(d->FindPath(5), nullptr);

    // Background 0 has decoration file 0, which never exists.
    log.Clear();
    EXPECT_FALSE(WMetaData::LoadAddonsData(0, true).has_value());
    EXPECT_TRUE(log.Contains("ERROR, no addons data file found"));
    // Paths is an object here instead of a list. Background 4 keeps its own number, as 3 % 5 + 1 =
    // 4.
    engine::Resources::SetOverride("GameData/BridgesData/Background4", std::string(R"({"Paths": {"ptId": 1}})"));
    EXPECT_FALSE(WMetaData::LoadAddonsData(4, true).has_value());
    EXPECT_TRUE(log.Contains("Can not parse decoration file GameData/BridgesData/Background4"));

    // The shared form parses a file once while its text stays the same, and again once it
    // changes; a file that turns bad gives none, not what it held before.
    const auto first = WMetaData::SharedAddonsData(8, true);
    ASSERT_NE(first, nullptr);
    // Compares pointers, not contents: the second call has to hand out the very object that the
    // first one parsed.
    EXPECT_EQ(WMetaData::SharedAddonsData(8, true), first);
    engine::Resources::SetOverride("GameData/BridgesData/Background3", std::string(R"({"Paths": [{"ptId": 5, "adns": []}]})"));
    const auto changed = WMetaData::SharedAddonsData(8, true);
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(changed->FindPath(5), nullptr);
    EXPECT_EQ(changed->FindPath(7), nullptr);
    // Bad text after good text has to replace the remembered result with null, so callers do not
    // go on with decorations the file no longer holds.
    engine::Resources::SetOverride("GameData/BridgesData/Background3", std::string(R"({"Paths": 3})"));
    EXPECT_EQ(WMetaData::SharedAddonsData(8, true), nullptr);
}

// Shipped decoration and chapter files are read again only once their files change: the same
// file gives what it gave before, a file written anew (in place or replaced, whatever its
// size) gives its new content, and a chapter file with an entry that does not read is read
// (and its entry reported) each time.
TEST_F(LevelFilesTest, UnchangedFilesAreNotReadAgain) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    // No overrides are used in this test, so the loaders go to the disk below this root.
    engine::Resources::SetRoot(dir.path());
    fs::create_directories(dir.file("GameData/BridgesData"));
    fs::create_directories(dir.file("LevelData/Chapters"));
    // Writes the text to a second file and renames it over the real one, so the name switches from
    // old content to new in one step. The unnamed stream closes at the end of its statement, and
    // only then is the time set, since a later write would move it forward again. The rename keeps
    // that time, one minute in the past.
    auto write = [](const std::string& file, const std::string& text) {
        const std::string beside = file + ".new";
        std::ofstream(beside, std::ios::binary | std::ios::trunc) << text;
        fs::last_write_time(beside, fs::file_time_type::clock::now() - std::chrono::seconds(60));
        fs::rename(beside, file);
    };
    // Files on disk carry a .json ending that the resource names leave out.
    const std::string bridges = dir.file("GameData/BridgesData/Background3.json");
    write(bridges, R"({"Paths": [{"ptId": 7, "adns": []}]})");
    const auto first = WMetaData::SharedAddonsData(8, true);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->FindPath(7), nullptr);
    // Backgrounds 8 and 3 both use decoration set 3, so they share one parsed object and not just
    // equal contents.
    EXPECT_EQ(WMetaData::SharedAddonsData(3, true), first);
    // Only one digit differs, so the file keeps its length and a check of the size alone would
    // miss the change.
    write(bridges, R"({"Paths": [{"ptId": 5, "adns": []}]})");
    const auto changed = WMetaData::SharedAddonsData(8, true);
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(changed->FindPath(5), nullptr);
    EXPECT_EQ(changed->FindPath(7), nullptr);
    write(bridges, R"({"Paths": 3})");
    EXPECT_EQ(WMetaData::SharedAddonsData(8, true), nullptr);

    const std::string chapter = dir.file("LevelData/Chapters/chapter2.json");
    write(chapter, R"([{"levelType": 1, "scoreStars": [1, 2, 3]}])");
    // Chapter 2 starts at level 21. The same call is made twice, once for the fresh file and once
    // for the unchanged one, and both have to give the same entry.
    EXPECT_EQ(WMetaData::DeserializeLevelsDataFromJSON(2).at(21).levelType, LevelType::DESTROY_ALL);
    EXPECT_EQ(WMetaData::DeserializeLevelsDataFromJSON(2).at(21).levelType, LevelType::DESTROY_ALL);
    write(chapter, R"([{"levelType": 2, "scoreStars": [1, 2, 3]}, {"levelType": 3}])");
    const auto rewritten = WMetaData::DeserializeLevelsDataFromJSON(2);
    ASSERT_EQ(rewritten.size(), 2u);
    EXPECT_EQ(rewritten.at(21).levelType, LevelType::TIMED);
    EXPECT_EQ(rewritten.at(22).levelType, LevelType::DRAGONFLY);
    // The list itself is readable, so level 21 stays and only the entry with the wrong kind is
    // dropped.
    write(chapter, R"([{"levelType": 2}, {"levelType": "four"}])");
    for (int read = 0; read < 2; ++read) {
        // Clearing inside the loop means the second read has to log the bad entry itself, so a
        // remembered result given back in silence would fail.
        log.Clear();
        EXPECT_EQ(WMetaData::DeserializeLevelsDataFromJSON(2).size(), 1u);
        EXPECT_TRUE(log.Contains("the entry of level 22 is left out")) << read;
    }
}

// The older decoration records the editor reads: the last entry of a path counts, every field
// reads back as written, and a missing or broken file gives none with its error line.
TEST_F(LevelFilesTest, LegacyDecorationRecords) {
    LevelAddonData a;
    a.nme = "Tree";
    // The arguments are position, scale and rotation in that order. These values come through the
    // rounding unchanged, which is why they can be compared exactly further down.
    a.AssignRoundedParameters({1.5f, -2.0f, 0.5f}, {1.0f, 1.2f, 1.0f}, {0.0f, 0.0f, 30.0f});
    a.sprt = "Addons/Tree";
    a.lyr = "Background";
    a.ord = 3;
    WPathsAddonsDataList list;
    // Both records are for path 2 and differ in their sheet name. FindLastPath picks sheetB, the
    // opposite of FindPath in the newer format, where the first entry counts.
    list.Paths.push_back({2, "sheetA", {}});
    list.Paths.push_back({2, "sheetB", {a}});
    const WPathsAddonsDataList back = WPathsAddonsDataList::FromJsonText(list.ToJson().dump());
    ASSERT_NE(back.FindLastPath(2), nullptr);
    EXPECT_EQ(back.FindLastPath(2)->spNme, "sheetB");
    ASSERT_EQ(back.FindLastPath(2)->adns.size(), 1u);
    const LevelAddonData& r = back.FindLastPath(2)->adns[0];
    EXPECT_EQ(r.nme, "Tree");
    EXPECT_EQ(r.pos.x, 1.5f);
    EXPECT_EQ(r.scl.y, 1.2f);
    EXPECT_EQ(r.rot.z, 30.0f);
    EXPECT_EQ(r.sprt, "Addons/Tree");
    EXPECT_EQ(r.lyr, "Background");
    EXPECT_EQ(r.ord, 3);
    EXPECT_EQ(back.FindLastPath(9), nullptr);

    engine::Resources::SetOverride("GameAddons/AddonsData/NormalGame/background5", list.ToJson().dump());
    ASSERT_TRUE(WPathsAddonsDataList::Load(5).has_value());
    log.Clear();
    EXPECT_FALSE(WPathsAddonsDataList::Load(6).has_value());
    EXPECT_TRUE(log.Contains("ERROR, no addons data file found"));
    // The legacy loader uses the background number as it is: 7 reads background7, whereas the
    // newer format would turn it into set 2.
    engine::Resources::SetOverride("GameAddons/AddonsData/NormalGame/background7", std::string(R"({"Paths": 3})"));
    EXPECT_FALSE(WPathsAddonsDataList::Load(7).has_value());
    EXPECT_TRUE(log.Contains("does not read"));
}

}  // namespace
