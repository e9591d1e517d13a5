// A league level opened as the game opens one: the league's modifiers apply, the balancing
// eases it after failed tries kept under its league key, and a failure is counted there.
#include <nlohmann/json.hpp>

#include "LevelPlayTest.h"
#include "app/PindleGame.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "data/WPlayerPrefs.h"
#include "map/MapManager.h"

namespace level_play_test {

namespace {

class LeagueLevelTest : public LevelPlayTest {
protected:
    // League 3, the player's seventh league level next (score 7); the list's seventh entry is
    // level 12 with 2 moves and 4 balls added.
    static ChampionsLeagueHelper& JoinLeague() {
        UserIdHelper::Instance().SetUserId(77);
        EXPECT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(2340, 1000, 3));
        ChampionsLeagueHelper& league = *ChampionsLeagueHelper::Instance();
        league.JoinChampionsLeague(nullptr);
        pb::ClStatusResponseMessage reply;
        reply.set_status(int32_t(ClStatusType::CONNECTED));
        reply.set_clid(3);
        reply.set_duration(86400);
        reply.set_levels("6,1,1#7,1,1#8,1,1#9,1,1#10,1,1#11,1,1#12,2,4");
        reply.mutable_leaderboard()->set_groupid(9);
        pb::ClMember* me = reply.mutable_leaderboard()->add_members();
        me->set_id("77");
        me->set_score(7);
        league.UpdateStatusFromBackend(reply);
        return league;
    }
    // Opens a level as the map does and runs until its scene (a new one) plays. The scene that
    // played before is known by reference, not by address: a new scene may take the memory of
    // the destroyed one.
    void Open(int level, bool replay, const std::string& source) {
        const engine::Ref<WMain> old = WMain::Instance();
        MapManager::OpenSelectedLevel(level, replay, source);
        ASSERT_TRUE(host().RunUntil(
            [old] { return !old && WMain::Instance() && WMain::Instance()->gameIsStarted; }, 600));
    }
    void OpenLeagueLevel(int level) { Open(level, false, "league"); }
    static std::vector<std::string> BalanceEvents() {
        std::vector<std::string> out;
        for (const auto& r : PindleGame::instance().records())
            if (r.name == "LevelBalance") out.push_back(r.values.begin()->second);
        return out;
    }
};

TEST_F(LeagueLevelTest, ALeagueLevelIsEasedByItsOwnFailsAndCountsItsFailuresUnderTheLeagueKey) {
    ChampionsLeagueHelper& league = JoinLeague();
    ASSERT_EQ(league.LevelNo(), 7);
    ASSERT_EQ(league.Level(), 12);
    const std::string leagueKey = std::to_string(-(3 + 7 * 10000));
    // Level 12 itself was failed often as a map level, long ago: that count is not the league's.
    WPlayerPrefs::SetUserLevelPlayed(R"({"12":40})");

    OpenLeagueLevel(league.Level());
    const int plainSpeed = Main()->currentLevel.speedOfBallInPath;
    EXPECT_EQ(WMetaData::isLevelEasier, 0);
    EXPECT_TRUE(BalanceEvents().empty()) << "no fails under the league key yet";
    WLevelBalanceSystem::SetLevelFail(WMetaData::currentLevel, true);
    const nlohmann::json stored = nlohmann::json::parse(WPlayerPrefs::GetUserLevelPlayed());
    EXPECT_EQ(stored.value(leagueKey, 0), 1) << stored.dump();
    EXPECT_EQ(stored.value("12", 0), 40) << "the map level's own count is left alone";

    // After many failed tries of this league level the next start is easier.
    WPlayerPrefs::SetUserLevelPlayed(R"({")" + leagueKey + R"(":25})");
    WLevelBalanceSystem::ResetStatics();
    PindleGame::instance().ClearRecords();
    OpenLeagueLevel(league.Level());
    EXPECT_EQ(WMetaData::levelProgressType, LevelProgressType::League);
    EXPECT_GE(WMetaData::isLevelEasier, 1);
    ASSERT_EQ(BalanceEvents().size(), 1u);
    EXPECT_EQ(BalanceEvents()[0].rfind("12_LEVEL", 0), 0u) << BalanceEvents()[0];
    EXPECT_EQ(Main()->currentLevel.speedOfBallInPath, plainSpeed - 1) << "the first easing step slows the chain";
}

TEST_F(LeagueLevelTest, TheLeagueAddsItsMovesAndBallsToTheLevelItReplays) {
    ChampionsLeagueHelper& league = JoinLeague();
    OpenLeagueLevel(league.Level());
    const int leagueSpeed = Main()->currentLevel.speedOfBallInPath;
    const int leagueBalls = Main()->currentLevel.timeForInsertingBalls;
    const float leagueTime = Main()->currentLevel.timeToCompleteLevel;

    // The same level opened from the map, as a replay of a won level.
    Open(league.Level(), true, "Map");
    // Its 2 moves and one more for the league's stage.
    EXPECT_EQ(leagueSpeed, std::min(Main()->currentLevel.speedOfBallInPath + 3, 23));
    if (leagueTime > 0.0f) EXPECT_EQ(leagueTime, Main()->currentLevel.timeToCompleteLevel + 4.0f);
    else EXPECT_EQ(leagueBalls, Main()->currentLevel.timeForInsertingBalls + 4);
}

}  // namespace

}  // namespace level_play_test
