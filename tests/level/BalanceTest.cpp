// Easing after failed tries, hardening after a run of passes, the stored fail counts and the
// pass counter.
#include <gtest/gtest.h>

#include "app/PindleGame.h"
#include "core/LogManager.h"
#include "core/CoreLinks.h"
#include "data/LevelHelper.h"
#include "data/PlayerData.h"
#include "engine/SettingsStore.h"
#include "level/LevelLinks.h"
#include "level/WLevelBalanceSystem.h"
#include "level/WMetaData.h"
#include "support/EngineTest.h"

using namespace tamrik;

namespace {

// Fixture whose table, progress values and record list are given afresh for each test. The balance
// system keeps its state in statics, so a test states the progress, the fails and the pass counter
// it depends on, calls the system and compares the level with a freshly built one.
class BalanceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The progress values each test gives.
        WLevelBalanceSystem::SetProgress(&WLevelBalanceSystem::PlainProgress());
        // CoreLinks holds only a pointer to this member, so nothing may go through the link once
        // the fixture is gone. Each test has its own fixture object and so starts with an empty
        // table.
        CoreLinks::SetProperties(&m_table);
        // The game object is shared by the tests, so records left from an earlier one would be
        // counted by BalanceEvents.
        PindleGame::instance().ClearRecords();
        LogManager::SetLogToConsole(true);
    }
    void TearDown() override {
        EngineTest::TearDown();
    }

    // The next level of the map with a power-up whose longest wait shows every easing step.
    static WLevel NextLevel(int levelIndex, int difficulty) {
        // Each call builds the same level from scratch. Comparing ToJson of a balanced level with
        // that of a new one therefore shows whether any field written there was touched.
        WLevel l;
        l.levelIndex = levelIndex;
        l.levelDifficulty = difficulty;
        l.speedOfBallInPath = 18;
        l.chakraSpeedIncrease = 1.0f;
        l.timeForInsertingBalls = 200;
        // Fourteen entries, twelve of them ones, so a change made by thinning shows in the size:
        // one thinning leaves twelve.
        l.randomesFactorForBallsInPath = std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3};
        // The map has to exist before the next line dereferences the member. The middle value, 60,
        // is the longest wait that FurtherSteps reads back.
        l.powerUpArray = PowerUpMap{};
        (*l.powerUpArray)["reverse"] = {8.0f, 60.0f, 5.0f};
        return l;
    }
    // Puts a count straight into the static map. Marking the fails as loaded matters: otherwise
    // the next lookup would turn to the stored settings instead of relying on this map.
    void Fails(int level, int count) {
        WLevelBalanceSystem::levelFails[level] = count;
        WLevelBalanceSystem::failsLoaded = true;
    }
    // Steps taken: the first lowers the longest wait by 2, each further step by 2 more.
    static int FurtherSteps(const WLevel& l) { return int((58.0f - l.powerUpArray->at("reverse")[1]) / 2.0f); }
    // Collects the first value of each LevelBalance record, in the order recorded. Other records
    // are passed over, so they can not disturb a comparison.
    std::vector<std::string> BalanceEvents() {
        std::vector<std::string> out;
        for (const auto& r : PindleGame::instance().records())
            if (r.name == "LevelBalance") out.push_back(r.values.begin()->second);
        return out;
    }

    MemoryPropertyTable m_table;
};

TEST_F(BalanceTest, EasingStepsFollowTheFailCountsOfEachDifficulty) {
    // One row per fail count: whether the level is eased, how many further steps follow the first,
    // and the ending of the event value. The number of further steps does not simply grow with the
    // fails: at difficulty 0, 31 fails give four and 30 give none.
    struct Case {
        int difficulty, fails;
        bool eased;
        int further;
        const char* suffix;
    };
    const Case cases[] = {
        {0, 4, false, 0, ""},        {0, 5, true, 0, "_LEVEL1"}, {0, 6, true, 0, "_LEVEL1"}, {0, 7, true, 1, "_LEVEL1"},
        {0, 11, true, 2, "_LEVEL1"}, {0, 31, true, 4, "_LEVEL1"}, {0, 30, true, 0, "_LEVEL1"},
        {1, 9, false, 0, ""},        {1, 15, true, 1, "_LEVEL2"}, {1, 16, true, 0, "_LEVEL2"}, {1, 18, true, 1, "_LEVEL2"},
        {2, 20, true, 1, "_LEVEL3"}, {2, 21, true, 0, "_LEVEL3"},
        {3, 27, true, 1, "_LEVEL4"}, {3, 28, true, 0, "_LEVEL4"}, {3, 19, false, 0, ""},
        {4, 35, true, 1, "_LEVEL5"}, {4, 40, true, 1, "_LEVEL5"}, {4, 24, false, 0, ""},
        {5, 99, false, 0, ""},
    };
    // With level 11 as the highest won, level 12 is the next one, and only then do the counts in
    // the table have an effect.
    WLevelBalanceSystem::PlainProgress().highestLevelUserWon = 11;
    for (const auto& c : cases) {
        // All cases share one test body, so the records of the previous case must go before the
        // events of this one are compared.
        PindleGame::instance().ClearRecords();
        Fails(12, c.fails);
        WLevel l = NextLevel(12, c.difficulty);
        WLevelBalanceSystem::GetBalancedLevel(l);
        const std::string name = "difficulty " + std::to_string(c.difficulty) + ", fails " + std::to_string(c.fails);
        if (!c.eased) {
            // A count that does not ease must leave the whole level as built and record no event
            // either.
            EXPECT_EQ(l.ToJson(), NextLevel(12, c.difficulty).ToJson()) << name;
            EXPECT_TRUE(BalanceEvents().empty()) << name;
            continue;
        }
        // The speed falls from 18 to 17 once, however many further steps follow; those show in the
        // longest wait instead.
        EXPECT_EQ(l.speedOfBallInPath, 17) << name;
        EXPECT_EQ(FurtherSteps(l), c.further) << name;
        EXPECT_EQ(BalanceEvents(), std::vector<std::string>{"12" + std::string(c.suffix)}) << name;
        // The flag tells the two strengths apart: 1 for the first step alone, 2 as soon as at
        // least one further step was taken.
        EXPECT_EQ(WMetaData::isLevelEasier, c.further ? 2 : 1) << name;
    }
}

TEST_F(BalanceTest, WithoutGivenValuesTheStoredProgressDecidesTheNextLevel) {
    // Null takes away the values given in SetUp, so the system reads the player's saved levels
    // instead. SetUp gives them again before the next test.
    WLevelBalanceSystem::SetProgress(nullptr);
    Fails(12, 5);
    WLevel before = NextLevel(12, 0);
    WLevelBalanceSystem::GetBalancedLevel(before);
    EXPECT_EQ(before.ToJson(), NextLevel(12, 0).ToJson()) << "nothing won yet: level 12 is not the next one";

    // Saving levels 1 to 11 makes 12 the next level. The same five fails that had no effect above
    // now ease it.
    for (int level = 1; level <= 11; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 1000, 2));
    WLevel next = NextLevel(12, 0);
    WLevelBalanceSystem::GetBalancedLevel(next);
    EXPECT_EQ(next.speedOfBallInPath, 17);
    WLevelBalanceSystem::SetLevelFail(12, true);
    EXPECT_EQ(WLevelBalanceSystem::GetNUmberOfFailsForLevel(12), 6);

    // A level opened as a league level is balanced by its league key, whatever its number.
    struct LeagueLink : ILevelMeta {
        std::optional<LeagueLevel> League() override { return LeagueLevel{1, 1, 0, 2, 3}; }
    } link;
    LevelLinks::SetMeta(&link);
    WMetaData::levelProgressType = LevelProgressType::League;
    // The key is built from the last two league values, 2 and 3: -(2 * 10000 + 3) = -20003. Being
    // negative, it can not collide with the count of an ordinary level.
    Fails(-20003, 5);
    WLevel league = NextLevel(40, 0);
    WLevelBalanceSystem::GetBalancedLevel(league);
    EXPECT_EQ(league.speedOfBallInPath, 17);
    WMetaData::levelProgressType = LevelProgressType::Default;
    // The link is a local object, so the global pointer to it has to be cleared before the
    // function returns, and the progress type is static and must go back as well.
    LevelLinks::SetMeta(nullptr);
}

TEST_F(BalanceTest, OnlyTheNextLevelIsBalanced) {
    WLevelBalanceSystem::PlainProgress().highestLevelUserWon = 30;
    Fails(12, 50);
    // Fifty fails and twenty passes are both set, so neither easing nor hardening may reach a
    // level already won.
    m_table.UpdateOrCreateValueByKey("ConsecutivePassCounter", "20");
    WLevel replay = NextLevel(12, 0);
    WLevelBalanceSystem::GetBalancedLevel(replay);
    EXPECT_EQ(replay.ToJson(), NextLevel(12, 0).ToJson());

    // A league level is balanced under its league key whatever its number.
    WLevelBalanceSystem::PlainProgress().leagueLevel = true;
    WLevelBalanceSystem::PlainProgress().leagueId = 3;
    WLevelBalanceSystem::PlainProgress().leagueLevelNo = 2;
    // The counter goes back to 0 so that hardening can not step in; the speed of 17 then comes
    // from easing by the five league fails. The highest level won is still 30, which would make an
    // ordinary level 12 a replay.
    m_table.UpdateOrCreateValueByKey("ConsecutivePassCounter", "0");
    Fails(-20003, 5);
    WLevel league = NextLevel(12, 0);
    WLevelBalanceSystem::GetBalancedLevel(league);
    EXPECT_EQ(league.speedOfBallInPath, 17);
}

TEST_F(BalanceTest, HardeningAfterFivePassesFromLevelSixteen) {
    // Level 16 with a counter of 5 stays exactly as built, while level 17 with 7 is hardened
    // below.
    m_table.UpdateOrCreateValueByKey("ConsecutivePassCounter", "5");
    WLevelBalanceSystem::PlainProgress().highestLevelUserWon = 15;
    WLevel early = NextLevel(16, 0);
    WLevelBalanceSystem::GetBalancedLevel(early);
    EXPECT_EQ(early.ToJson(), NextLevel(16, 0).ToJson());

    m_table.UpdateOrCreateValueByKey("ConsecutivePassCounter", "7");
    WLevelBalanceSystem::PlainProgress().highestLevelUserWon = 16;
    Fails(17, 40);  // no easing on a hardened start
    WLevel l = NextLevel(17, 0);
    WLevelBalanceSystem::GetBalancedLevel(l);
    // Hardening at 7 passes takes the chakra increase from 1.0 to 0.85 and the insertion time from
    // 200 to 224. The speed and the power-up waits stay, which also shows that the forty fails
    // were not used.
    EXPECT_FLOAT_EQ(l.chakraSpeedIncrease, 0.85f);
    EXPECT_EQ(l.speedOfBallInPath, 18);
    EXPECT_EQ(l.timeForInsertingBalls, 224);
    EXPECT_EQ(l.powerUpArray->at("reverse")[1], 60.0f);

    // At 11 passes the ball speed rises too, from 18 to 19.
    m_table.UpdateOrCreateValueByKey("ConsecutivePassCounter", "11");
    WLevel fast = NextLevel(17, 0);
    fast.timeToCompleteLevel = 90.0f;  // a timed level keeps its insertion time
    WLevelBalanceSystem::GetBalancedLevel(fast);
    EXPECT_EQ(fast.speedOfBallInPath, 19);
    EXPECT_EQ(fast.timeForInsertingBalls, 200);

    m_table.UpdateOrCreateValueByKey("ConsecutivePassCounter", "not a number");
    WLevel unparsed = NextLevel(17, 0);
    // The forty fails set above would still count for level 17, so they are cleared. What remains
    // is the counter that can not be parsed, and it must not harden the level.
    WLevelBalanceSystem::levelFails.clear();
    WLevelBalanceSystem::GetBalancedLevel(unparsed);
    EXPECT_EQ(unparsed.ToJson(), NextLevel(17, 0).ToJson());
}

TEST_F(BalanceTest, EasingStepDetails) {
    WLevel l = NextLevel(5, 0);
    l.chakraSpeedIncrease = 0.5f;
    l.gummyAverageShow = 3.0f;  // below 5 it rises to 5
    l.SnowBallHoleAverage = 8.0f;
    l.GummyHoleAverage = 0.0f;
    (*l.powerUpArray)["reverse"] = {8.0f, 20.0f, 5.0f};
    (*l.powerUpArray)["stop"] = {0.0f, 0.0f, 6.0f};
    (*l.powerUpArray)["slow"] = {3.0f, 9.0f, 0.0f};
    // The flag marks a first step. Reverse goes from 8, 20, 5 to 7, 18, 6, while the stop and slow
    // rows, which hold zeros, stay as they are. A hole average of 0 also stays 0 instead of going
    // negative.
    WLevelBalanceSystem::EaseLevel(l, true);
    EXPECT_FLOAT_EQ(l.chakraSpeedIncrease, 0.75f);
    EXPECT_EQ(l.powerUpArray->at("reverse"), (std::vector<float>{7, 18, 6}));
    EXPECT_EQ(l.powerUpArray->at("stop"), (std::vector<float>{0, 0, 6}));
    EXPECT_EQ(l.powerUpArray->at("slow"), (std::vector<float>{3, 9, 0}));
    EXPECT_EQ(l.gummyAverageShow, 5.0f);
    EXPECT_EQ(l.SnowBallHoleAverage, 7.0f);
    EXPECT_EQ(l.GummyHoleAverage, 0.0f);
    EXPECT_EQ(l.randomesFactorForBallsInPath->size(), 14u);  // a first step keeps the runs
    // A further step is narrower: it lowers only the longest wait of reverse, 18 to 16, and thins
    // the runs from fourteen entries to twelve. Speed and chakra increase keep the values of the
    // first step.
    WLevelBalanceSystem::EaseLevel(l, false);
    EXPECT_EQ(l.powerUpArray->at("reverse"), (std::vector<float>{7, 16, 6}));
    EXPECT_FLOAT_EQ(l.chakraSpeedIncrease, 0.75f);
    EXPECT_EQ(l.speedOfBallInPath, 17);
    EXPECT_EQ(l.randomesFactorForBallsInPath->size(), 12u);

    WLevel strong = NextLevel(5, 0);
    WLevelBalanceSystem::EaseLevel(strong, true);
    EXPECT_FLOAT_EQ(strong.chakraSpeedIncrease, 1.2f);
    // A level without power-ups is eased all the same.
    strong.powerUpArray.reset();
    // EaseLevel does not remember earlier calls: a second first step lowers the speed again, 18 to
    // 17 to 16. Deciding how often to ease is left to the caller.
    WLevelBalanceSystem::EaseLevel(strong, true);
    EXPECT_EQ(strong.speedOfBallInPath, 16);
}

TEST_F(BalanceTest, ThinningSingleRuns) {
    using V = std::vector<int>;
    // Two of the seven ones are dropped and the other entries keep their order. With the flag set,
    // as on a first step, the list comes back unchanged.
    EXPECT_EQ(WLevelBalanceSystem::ThinSingleRuns(V{1, 1, 1, 1, 1, 1, 1, 2, 3}, false), (V{1, 1, 1, 1, 1, 2, 3}));
    EXPECT_EQ(WLevelBalanceSystem::ThinSingleRuns(V{1, 1, 1, 1, 1, 1, 1, 2, 3}, true), (V{1, 1, 1, 1, 1, 1, 1, 2, 3}));
    EXPECT_EQ(WLevelBalanceSystem::ThinSingleRuns(V{1, 2, 2, 3}, false), (V{2, 2, 3}));
    EXPECT_EQ(WLevelBalanceSystem::ThinSingleRuns(V{2, 3}, false), (V{2, 3}));
    EXPECT_EQ(WLevelBalanceSystem::ThinSingleRuns(V{}, false), V{});
    // The runs must never run out: a lone run of one stays.
    EXPECT_EQ(WLevelBalanceSystem::ThinSingleRuns(V{1}, false), V{1});
}

TEST_F(BalanceTest, FailCountsAreStoredAsCompactJson) {
    WLevelBalanceSystem::PlainProgress().highestLevelUserWon = 16;
    WLevelBalanceSystem::SetLevelFail(17, true);
    WLevelBalanceSystem::SetLevelFail(17, true);
    WLevelBalanceSystem::SetLevelFail(17, true);
    // Won or lost, only the next level is recorded. Three fails followed by a pass leave 3, and
    // level 12, already behind the player, gets no entry and reads as -1.
    WLevelBalanceSystem::SetLevelFail(17, false);  // a pass keeps the count
    WLevelBalanceSystem::SetLevelFail(12, true);   // not the next level: not recorded
    EXPECT_EQ(engine::SettingsStore::GetString("userLevelFail"), R"({"17":3})");
    EXPECT_EQ(WLevelBalanceSystem::GetNUmberOfFailsForLevel(17), 3);
    EXPECT_EQ(WLevelBalanceSystem::GetNUmberOfFailsForLevel(12), -1);

    WLevelBalanceSystem::PlainProgress().highestLevelUserWon = 17;
    WLevelBalanceSystem::SetLevelFail(18, false);  // won at the first try
    // A count of 0 means played without a fail, which differs from the -1 of a level that has no
    // entry.
    EXPECT_EQ(WLevelBalanceSystem::GetNUmberOfFailsForLevel(18), 0);

    WLevelBalanceSystem::PlainProgress().leagueLevel = true;
    WLevelBalanceSystem::PlainProgress().leagueId = 5;
    WLevelBalanceSystem::PlainProgress().leagueLevelNo = 3;
    // In league play the number passed in is ignored: league level 3 of league 5 is stored under
    // -(3 * 10000 + 5) = -30005. Keys are written in numeric order, and the total is 1 + 3 + 0 =
    // 4.
    WLevelBalanceSystem::SetLevelFail(999, true);
    EXPECT_EQ(engine::SettingsStore::GetString("userLevelFail"), R"({"-30005":1,"17":3,"18":0})");
    EXPECT_EQ(WLevelBalanceSystem::GetNUmberOfAllFails(), 4);
    EXPECT_EQ(WLevelBalanceSystem::FailsToText(), "-30005 - 1;17 - 3;18 - 0;");

    // A new run reads them back.
    Restart();
    WLevelBalanceSystem::levelFails.clear();
    // Emptying the map is not enough: the loaded flag must be down too, or the lookup would trust
    // the empty map and never read the settings.
    WLevelBalanceSystem::failsLoaded = false;
    WLevelBalanceSystem::PlainProgress().leagueLevel = false;
    EXPECT_EQ(WLevelBalanceSystem::GetNUmberOfFailsForLevel(17), 3);
}

TEST_F(BalanceTest, UnreadableFailHistoryIsKeptAsideAndPlayGoesOn) {
    // The closing brace is missing, so the text fails to parse as a whole and not even the entry
    // for level 12 is used. The raw text is copied to a second key, so a later save can not
    // destroy it.
    engine::SettingsStore::SetString("userLevelFail", "{\"12\": 4, \"x\": 1, \"13\": \"many\"");
    WLevelBalanceSystem::PlainProgress().highestLevelUserWon = 11;
    WLevel l = NextLevel(12, 0);
    WLevelBalanceSystem::GetBalancedLevel(l);
    EXPECT_EQ(l.ToJson(), NextLevel(12, 0).ToJson());
    EXPECT_TRUE(m_log->Contains("can not be read"));
    EXPECT_EQ(engine::SettingsStore::GetString("userLevelFail_unreadable"), "{\"12\": 4, \"x\": 1, \"13\": \"many\"");

    // Entries that do not fit are skipped, the rest kept.
    WLevelBalanceSystem::ResetStatics();
    engine::SettingsStore::SetString("userLevelFail", R"({"12": 6, "x": 1, "13": "many"})");
    // This text parses, so entries are judged one by one: the key x is no number and the value of
    // 13 is no number, which leaves only level 12.
    EXPECT_EQ(WLevelBalanceSystem::GetNUmberOfFailsForLevel(12), 6);
    EXPECT_EQ(WLevelBalanceSystem::GetNUmberOfFailsForLevel(13), -1);
}

TEST_F(BalanceTest, ConsecutivePassCounter) {
    // With no entry in the table yet, counting starts from 0 and the first pass stores 1.
    WLevelBalanceSystem::AddConsecutivePassCount();
    EXPECT_EQ(m_table.FindValueByKey("ConsecutivePassCounter"), "1");
    m_table.UpdateOrCreateValueByKey("ConsecutivePassCounter", "4");
    WLevelBalanceSystem::AddConsecutivePassCount();
    EXPECT_EQ(m_table.FindValueByKey("ConsecutivePassCounter"), "5");
    // Reaching 5 records nothing; the event comes with the sixth pass and carries the new count as
    // text.
    EXPECT_TRUE(PindleGame::instance().records().empty());
    WLevelBalanceSystem::AddConsecutivePassCount();
    EXPECT_EQ(m_table.FindValueByKey("ConsecutivePassCounter"), "6");
    ASSERT_EQ(PindleGame::instance().records().size(), 1u);
    EXPECT_EQ(PindleGame::instance().records()[0].name, "ConsecutivePass");
    EXPECT_EQ(PindleGame::instance().records()[0].values.begin()->second, "6");
    m_table.UpdateOrCreateValueByKey("ConsecutivePassCounter", "garbage");
    // Text that is no number counts as 0, so the next pass stores 1 instead of failing.
    WLevelBalanceSystem::AddConsecutivePassCount();
    EXPECT_EQ(m_table.FindValueByKey("ConsecutivePassCounter"), "1");
    WLevelBalanceSystem::ResetConsecutivePassCounter();
    EXPECT_EQ(m_table.FindValueByKey("ConsecutivePassCounter"), "0");
}

TEST_F(BalanceTest, SmallHelpers) {
    PowerUpMap m;
    m["reverse"] = {8, 20, 5.5f};
    m["slow"] = {0, 0, 0};
    // Entries follow each other with no separator, and whole numbers are written without decimals.
    EXPECT_EQ(WLevelBalanceSystem::PowerUpsToText(m), "reverse:8,20,5.5slow:0,0,0");
    // Small increases are scaled more: 0.5 * 1.5 = 0.75, but 0.8 * 1.2 = 0.96. Without the flag,
    // or at zero, the value comes back unchanged.
    EXPECT_FLOAT_EQ(WLevelBalanceSystem::ScaleChakraIncrease(0.5f, true), 0.75f);
    EXPECT_FLOAT_EQ(WLevelBalanceSystem::ScaleChakraIncrease(0.8f, true), 0.96f);
    EXPECT_EQ(WLevelBalanceSystem::ScaleChakraIncrease(0.5f, false), 0.5f);
    EXPECT_EQ(WLevelBalanceSystem::ScaleChakraIncrease(0.0f, true), 0.0f);
    EXPECT_EQ(WLevelBalanceSystem::DecrementIfSet(4, true), 3);
    // Zero stays zero, so a count that is not set never becomes -1.
    EXPECT_EQ(WLevelBalanceSystem::DecrementIfSet(0, true), 0);
    EXPECT_EQ(WLevelBalanceSystem::DecrementIfSet(4, false), 4);
}

}  // namespace
