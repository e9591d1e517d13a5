// A player past the last map level meets a league season the back end runs, joins it and
// plays its levels: each won league level moves the league on and reaches the back end.
#include <gtest/gtest.h>

#include "LevelRun.h"
#include "app/SceneManager.h"
#include "app/ShellBackendLinks.h"
#include "backend/BackendTestFixture.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "level/WMetaData.h"
#include "meta/ChampionsLeagueCommands.h"
#include "meta/ChampionsLeagueHelper.h"
#include "ui/DialogManager.h"

using namespace tamrik;

namespace {

class LeagueJourneyTest : public backend_test::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // The game's own answers to the back end, league part included.
        BackendLinks::Set(&shellLinks);
        HeadlessLevel::RegisterScenes();
    }
    void TearDown() override {
        BackendLinks::Set(nullptr);
        BackendTest::TearDown();
    }
    void SendAndWait(CommandList batch) {
        const int before = server->RequestCount();
        BackendCaller::Instance().Send(std::move(batch));
        ASSERT_TRUE(RunUntil([&] { return server->RequestCount() > before; }));
        WaitForHttp();
    }
    // The shell's links with a cloud service that is up.
    struct Links : ShellBackendLinks {
        bool IsCloudServiceReady() override { return true; }
    } shellLinks;
};

TEST_F(LeagueJourneyTest, APlayerPastTheLastLevelJoinsTheLeagueAndPlaysItsLevels) {
    loopback::LeagueScript script;
    script.clId = 11;
    script.groupId = 6;
    script.levels = "6,1,1#7,1,1";
    server->SetLeague(script);
    // The first batch logs in.
    bool info = false;
    BackendCaller::Instance().Send(CommandList{std::make_shared<GetInfoCommand>([&](bool) { info = true; })});
    ASSERT_TRUE(RunUntil([&] { return info; }));
    const std::string me = std::to_string(UserIdHelper::Instance().UserId());
    ChampionsLeagueHelper::ResetStatics();
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(2340, 5000, 3));
    UserIdHelper::Instance().UpdateNickName("Zed");

    // The game-start batch asks for the league's status.
    CommandList start;
    BackendLinks::Get().AppendGameStartFeatureCommands(start, false, false);
    ASSERT_EQ(start.size(), 1u);
    SendAndWait(start);
    ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance();
    ASSERT_TRUE(RunUntil([&] { return league->CanJoin(); }));

    std::optional<pb::ClJoinResponseMessage> joined;
    SendAndWait({std::make_shared<CLJoinCommand>([&](bool ok, const pb::ClJoinResponseMessage* r) {
        if (ok && r) joined = *r;
    })});
    ASSERT_TRUE(RunUntil([&] { return joined.has_value(); }));
    ASSERT_EQ(joined->status(), pb::SUCCESS);
    league->JoinChampionsLeague(&joined->leaderboard());
    SendAndWait({league->CheckStatusCommandOnTime()});
    ASSERT_TRUE(RunUntil([&] { return league->LevelCount() == 2; }));
    ASSERT_TRUE(league->CanPlay());
    ASSERT_EQ(league->LeagueId(), 11);
    EXPECT_EQ(BackendLinks::Get().ChampionsLeagueId(), 11);

    host().SetFrameSeconds(0.02);
    for (int stage = 1; stage <= 2; ++stage) {
        ASSERT_EQ(league->LevelNo(), stage);
        const int level = league->Level();
        EXPECT_EQ(level, stage == 1 ? 6 : 7);
        WMetaData::levelProgressType = LevelProgressType::League;
        LevelRunOptions options;
        options.level = level;
        const LevelRunResult run = HeadlessLevel::Play(options, [this] { host().RunFrame(); });
        ASSERT_TRUE(run.won) << run.Line() << " " << run.unfinishedReason;
        EXPECT_EQ(WMetaData::levelProgressType, LevelProgressType::League);
        WaitForHttp();
        // The win moved the league on and its batch carried the progress to the server.
        EXPECT_EQ(league->Progress().Index, stage);
        EXPECT_TRUE(league->ShouldPlayLevelUnlock());
        EXPECT_TRUE(RunUntil([&] { return server->LeagueScore(me) == stage + 1; })) << "stage " << stage;
        EXPECT_TRUE(RunUntil([&] { return league->IsLevelsSynced(); }));
        EXPECT_EQ(LevelHelper::Instance().GetLevelEntity(level).Score, 0) << "league stages keep no map result";
        // The ended level's scene goes before the next one is played.
        SceneManager::LoadLevel(SceneName::GamePlay);
        ASSERT_TRUE(RunUntil([] { return DialogManager::Instance() && DialogManager::Instance()->levelEnd.empty(); }));
    }
    // The next start of the map sees the player ahead in the group.
    SendAndWait({league->CheckStatusCommandOnMapLoad()});
    EXPECT_EQ(league->Rank(), 1);
    EXPECT_EQ(league->LevelNo(), 3);
    EXPECT_EQ(league->Level(), 6) << "the list starts over at its next stage";
    EXPECT_EQ(league->StageNumber(), 1);

    // Unsynced progress goes with every batch that carries the league, except a game start
    // right after a level win's batch.
    league->IncreaseLevelIndex(1);
    auto names = [](const CommandList& batch) {
        std::vector<std::string> out;
        for (const CommandPtr& c : batch) out.push_back(c->TypeName());
        return out;
    };
    CommandList win, afterSync, startAfterWin, startFromMap;
    BackendLinks::Get().AppendLevelWinFeatureCommands(win);
    BackendLinks::Get().AppendAfterFullSyncCommands(afterSync);
    BackendLinks::Get().AppendGameStartFeatureCommands(startAfterWin, false, true);
    BackendLinks::Get().AppendGameStartFeatureCommands(startFromMap, true, false);
    EXPECT_EQ(names(win), (std::vector<std::string>{"CLSyncLevelCommand"}));
    EXPECT_EQ(names(afterSync), (std::vector<std::string>{"CLSyncLevelCommand", "CLGetStatusCommand"}));
    EXPECT_EQ(names(startAfterWin), (std::vector<std::string>{"CLGetStatusCommand"}));
    EXPECT_EQ(names(startFromMap), (std::vector<std::string>{"CLSyncLevelCommand", "CLGetStatusCommand"}));
    auto* upload = dynamic_cast<CLSyncLevelCommand*>(win[0].get());
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->Body().index(), 4);
    EXPECT_EQ(upload->Body().levelid(), 7);
    EXPECT_EQ(upload->Body().star(), 1);
    EXPECT_EQ(upload->Body().clid(), 11);
}

}  // namespace
