// The champions league: a season played through against the loopback back end, and the
// rules of its level list, progress, leaderboard, reset and map reloads.
#include <gtest/gtest.h>

#include "app/SceneManager.h"
#include "backend/BackendTestFixture.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "data/LevelHelper.h"
#include "data/OnceDAO.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/SimpleSyncPropertiesDAO.h"
#include "data/UserIdHelper.h"
#include "engine/GameObject.h"
#include "meta/ChampionsLeagueCommands.h"
#include "meta/ChampionsLeagueHelper.h"
#include "content/map/MapScene.h"
#include "data/InventoryHelper.h"
#include "engine/ui/Text.h"
#include "map/MapManager.h"
#include "meta/league/LeagueDialogs.h"
#include "ui/DialogManager.h"
#include "ui/MapPanels.h"

using namespace tamrik;

namespace {

// Drives the league helper in two ways: real commands sent to the loopback server, and hand-built
// replies passed straight to the helper. The results are then read twice, from the helper and from
// the property stores it writes, since a later instance must be able to carry on from the stores
// alone. The instance is shared static state that resets, claims and some replies replace, so the
// tests fetch it again through League() instead of holding it. Tests that write stored values do
// so before the first League() call, so that the instance starts from them.
std::optional<std::string> Simple(const std::string& key) { return SimpleDbPropertyDao::Instance().FindValueByKey(key); }
ChampionsLeagueHelper& League() { return *ChampionsLeagueHelper::Instance(); }

// Server, host, request waiting and log come from BackendTest; this fixture adds the league's own
// static state, which is dropped before and after the test so that no season leaks from one test
// into the next.
class ChampionsLeagueTest : public backend_test::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        ChampionsLeagueHelper::ResetStatics();
    }
    void TearDown() override {
        // The league instance goes first, while the back end and stores that the base fixture set
        // up are still there.
        ChampionsLeagueHelper::ResetStatics();
        BackendTest::TearDown();
    }
    // Sends one command and runs until its batch has been answered and applied.
    void SendAndWait(CommandPtr command) {
        // The count is taken before sending, so a request the server sees at once still counts as
        // new. The count only proves that the request arrived; WaitForHttp then covers the answer.
        // An ASSERT failing in here ends this helper, not the calling test.
        const int before = server->RequestCount();
        BackendCaller::Instance().Send(CommandList{std::move(command)});
        ASSERT_TRUE(RunUntil([&] { return server->RequestCount() > before; }));
        WaitForHttp();
    }
    // The first batch logs in: the league takes the user id of the account from then on.
    void LogIn() {
        // The callback writes to a local by reference, which works because RunUntil keeps this
        // frame alive until the callback has run.
        bool done = false;
        BackendCaller::Instance().Send(CommandList{std::make_shared<GetInfoCommand>([&](bool) { done = true; })});
        ASSERT_TRUE(RunUntil([&] { return done; }));
        ASSERT_GT(UserIdHelper::Instance().UserId(), 0);
        // An instance made before the login would have started without the account's id, so it is
        // dropped and the next League() call builds one that finds the id set.
        ChampionsLeagueHelper::ResetStatics();
    }
    // The id as text, the form used both for leaderboard members and as the ending of the keys
    // that keep a finished season's result, such as "ChampionsLeagueRank" + id.
    std::string Me() { return std::to_string(UserIdHelper::Instance().UserId()); }
    // Goes the whole way of a map load: command, server, reply, helper. A change made with
    // SetLeague shows in the helper only after this has run.
    void CheckStatus() { SendAndWait(League().CheckStatusCommandOnMapLoad()); }
    // Builds a reply without a server. It lists no members, so a test that adds none plays the
    // case of a player missing from the leaderboard.
    static pb::ClStatusResponseMessage Reply(ClStatusType status, int id, const std::string& levels = "") {
        pb::ClStatusResponseMessage r;
        r.set_status(int32_t(status));
        r.set_clid(id);
        r.set_duration(3600);
        r.set_levels(levels);
        return r;
    }
    // Sets the group to 4 on each call as well, so a test that wants another group has to set it
    // after its last AddMember.
    static void AddMember(pb::ClStatusResponseMessage& r, const std::string& id, int score, int64_t enter = 0) {
        pb::ClMember* m = r.mutable_leaderboard()->add_members();
        m->set_id(id);
        m->set_score(score);
        m->set_enterdate(enter);
        r.mutable_leaderboard()->set_groupid(4);
    }
};

TEST_F(ChampionsLeagueTest, ASeasonRunsFromClosedThroughJoinAndClaimToReset) {
    LogIn();
    // Level 2340 is high enough to join, while 2339 is not, as a later test shows. The same number
    // comes back below as the stored ChampionsMinLevel.
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(2340, 5000, 3));
    UserIdHelper::Instance().UpdateNickName("Zed");

    loopback::LeagueScript script;
    script.status = pb::CLOSED;
    script.clId = 5;
    script.groupId = 4;
    // Entries are parted by '#' and hold level, moves and balls: the first one is level 1201 with
    // 3 moves and 5 balls.
    script.levels = "1201,3,5#1533,2,5";
    server->SetLeague(script);
    CheckStatus();
    EXPECT_EQ(League().Status(), ClStatusType::CLOSED);
    // A closed league leaves no status in the store, so a missing key and CLOSED mean the same to
    // the next instance.
    EXPECT_FALSE(Simple("ChampionsLeagueStatus"));

    script.status = pb::OPEN;
    server->SetLeague(script);
    CheckStatus();
    EXPECT_EQ(League().Status(), ClStatusType::OPEN);
    EXPECT_TRUE(League().CanJoin());
    EXPECT_EQ(Simple("ChampionsLeagueStatus"), "OPEN");
    EXPECT_EQ(Simple("ChampionsLeagueId"), "5");
    EXPECT_EQ(Simple("ChampionsMinLevel"), "2340");
    EXPECT_EQ(Simple("ChampionsLeagueLevels"), "1201,3,5#1533,2,5");
    EXPECT_GT(League().Duration(), 0);

    // Another player entered first and is a level ahead.
    server->AddLeagueMember("900001", "Ann", 2, 0);
    // The reply is copied out because it is read after the callback has returned. A failing ASSERT
    // inside the lambda leaves only the lambda; joined then stays empty and the wait below fails
    // the test.
    std::optional<pb::ClJoinResponseMessage> joined;
    SendAndWait(std::make_shared<CLJoinCommand>([&](bool ok, const pb::ClJoinResponseMessage* r) {
        ASSERT_TRUE(ok && r) << "join ok=" << ok;
        joined = *r;
    }));
    ASSERT_TRUE(RunUntil([&] { return joined.has_value(); }));
    ASSERT_EQ(joined->status(), pb::SUCCESS);
    // The command only hands over the reply. The player becomes CONNECTED when the leaderboard is
    // passed to the helper here.
    League().JoinChampionsLeague(&joined->leaderboard());
    EXPECT_EQ(League().Status(), ClStatusType::CONNECTED);
    EXPECT_EQ(Simple("ChampionsLeagueStatus"), "CONNECTED");
    EXPECT_EQ(League().GroupId(), 4);
    // The score is one above the level index, so a new player at index 0 has score 1 and stands
    // behind Ann's 2.
    EXPECT_EQ(League().Rank(), 2);
    EXPECT_EQ(OnceDAO::Instance().FindValueByKey("ChampionsLeagueRank"), 2);
    CheckStatus();
    EXPECT_EQ(League().LeagueId(), 5);
    EXPECT_TRUE(League().CanPlay());
    EXPECT_EQ(League().Level(), 1201);
    EXPECT_EQ(League().MoveCount(), 3);

    // Two league levels won: the upload moves the player to the top (score 3, entered later).
    League().IncreaseLevelIndex(3);
    League().IncreaseLevelIndex(2);
    EXPECT_FALSE(League().IsLevelsSynced());
    // Stored as index and unsynced stars: two wins take the index from 0 to 2, and 3 + 2 stars
    // make 5.
    EXPECT_EQ(SimpleSyncPropertiesDAO::Instance().FindValueByKey("ChampionsLeagueLevelIndex"), "2:5");
    CommandPtr sync = League().SyncLevelCommandIfNeeded();
    ASSERT_TRUE(sync);
    SendAndWait(sync);
    EXPECT_TRUE(League().IsLevelsSynced());
    EXPECT_EQ(League().TotalStarCountSinceLevelSync(), 0);
    // Index 2 was uploaded, which the server holds as score 3.
    EXPECT_EQ(server->LeagueScore(Me()), 3);
    EXPECT_FALSE(League().SyncLevelCommandIfNeeded()) << "nothing left to upload";
    // The new place is read after a fresh status reply with the leaderboard: 3 against Ann's 2
    // gives rank 1, while the index stays at 2.
    CheckStatus();
    EXPECT_EQ(League().Rank(), 1);
    EXPECT_EQ(League().Progress().Index, 2);

    script.status = pb::FINISHED;
    server->SetLeague(script);
    CheckStatus();
    EXPECT_EQ(League().Status(), ClStatusType::FINISHED);
    EXPECT_TRUE(League().CanClaim());
    ASSERT_TRUE(League().GetRewards());
    // The script names no rewards, so this is the amount the loopback server gives by itself to
    // the first place.
    EXPECT_EQ(League().GetRewards()->rewards.at(0).amount, 500);

    bool claimed = false;
    // The claim reply and the clean-up are separate steps: the command reports success, and
    // RewardsClaimed then clears the season's keys.
    SendAndWait(std::make_shared<CLClaimCommand>([&](bool ok) { claimed = ok; }));
    ASSERT_TRUE(RunUntil([&] { return claimed; }));
    League().RewardsClaimed();
    for (const char* key : {"ChampionsLeagueId", "ChampionsMinLevel", "ChampionsLeagueEndTime", "ChampionsLeagueStatus",
                            "ChampionsLeagueGroup", "ChampionsLeagueLevels"})
        EXPECT_FALSE(Simple(key)) << key;
    EXPECT_FALSE(SimpleSyncPropertiesDAO::Instance().FindValueByKey("ChampionsLeagueLevelIndex"));
    // Group and rank survive under keys that end in the user's id. The season's own keys are gone,
    // so a new season cannot mix with the old result.
    EXPECT_EQ(Simple("ChampionsLeagueGroup" + Me()), "4");
    EXPECT_EQ(Simple("ChampionsLeagueRank" + Me()), "1");
    EXPECT_TRUE(Simple("ChampionsLeagueRewards")) << "a ranked season keeps its rewards";

    // A fresh instance: closed, with the kept result.
    EXPECT_EQ(League().Status(), ClStatusType::CLOSED);
    // With the season's group key deleted, the group and rank can only come from the per-user keys
    // checked above.
    EXPECT_EQ(League().GroupId(), 4);
    EXPECT_EQ(League().Rank(), 1);
    EXPECT_EQ(League().LevelCount(), 0);
    EXPECT_TRUE(League().ShouldShowRankAfterChampionsLeague());
    CheckStatus();
    EXPECT_EQ(League().Status(), ClStatusType::CLOSED) << "the server closes a claimed season";
}

// On the map, the claimed season's coins fly into the coin panel: the panel shows the old
// balance while they fly and the map's touches wait, and it ends on the new balance.
TEST_F(ChampionsLeagueTest, OnTheMapTheClaimedSeasonsCoinsLandOnTheCoinPanel) {
    LogIn();
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(2340, 5000, 3));
    UserIdHelper::Instance().UpdateNickName("Zed");
    loopback::LeagueScript script;
    script.status = pb::OPEN;
    script.clId = 5;
    script.groupId = 4;
    script.levels = "1201,3,5#1533,2,5";
    server->SetLeague(script);
    CheckStatus();
    ASSERT_TRUE(League().CanJoin());
    server->AddLeagueMember("900001", "Ann", 2, 0);
    std::optional<pb::ClJoinResponseMessage> joined;
    SendAndWait(std::make_shared<CLJoinCommand>([&](bool ok, const pb::ClJoinResponseMessage* r) {
        // A refused join leaves joined empty, so the wait that follows reports the failure.
        if (ok && r) joined = *r;
    }));
    ASSERT_TRUE(RunUntil([&] { return joined.has_value(); }));
    ASSERT_EQ(joined->status(), pb::SUCCESS);
    League().JoinChampionsLeague(&joined->leaderboard());
    CheckStatus();
    ASSERT_TRUE(League().CanPlay());
    // Two league levels won put the player first.
    League().IncreaseLevelIndex(3);
    League().IncreaseLevelIndex(2);
    CommandPtr sync = League().SyncLevelCommandIfNeeded();
    ASSERT_TRUE(sync);
    SendAndWait(sync);
    CheckStatus();
    script.status = pb::FINISHED;
    server->SetLeague(script);
    CheckStatus();
    ASSERT_TRUE(League().CanClaim());
    ASSERT_TRUE(League().GetRewards());
    // Taken from the helper before the claim, so the balances expected below follow the server's
    // amount. With the 500 coins seen in the season test, the panel would go from 40 to 540.
    const int reward = League().GetRewards()->rewards.at(0).amount;
    ASSERT_GT(reward, 0);

    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Coins, 40, false, false);
    MapScene::Register();
    host().LoadScene(MapScene::kName);
    host().RunFrames(2);
    ASSERT_NE(TopCoinPanelScript::Current(), nullptr);
    // Looks the panel up on each call, because the map reload replaces it and a kept pointer would
    // then point at a destroyed object.
    auto balance = [] { return TopCoinPanelScript::Current()->BalanceText->text(); };
    // The map shows the listing itself; here it is opened as its button opens it.
    DialogManager::Instance()->ShowLeagueListingDialog(nullptr, false);
    LeagueListingDialogScript* listing = nullptr;
    // The dialog is searched for again on each turn until it is revealed and offers the claim.
    // Clicking earlier would press a page that is not ready.
    ASSERT_TRUE(RunUntil([&] {
        engine::GameObject* go = engine::GameObject::Find("LeagueListingDialog");
        listing = go ? go->GetComponent<LeagueListingDialogScript>() : nullptr;
        return listing && listing->revealed() && listing->ClaimPanelShown();
    }));
    host().AdvanceSeconds(1.1);
    EXPECT_EQ(balance(), "40");
    listing->OnClaimClicked();
    // The inventory holds the new total first while the label still reads 40. The check needs
    // both, since a label that followed the inventory at once would spoil the flight.
    ASSERT_TRUE(RunUntil([&] { return InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins) == 40 + reward; }));
    host().AdvanceSeconds(1.1);
    EXPECT_EQ(balance(), "40") << "held until the coins land";
    EXPECT_TRUE(MapManager::GetCurrentMapManager()->IsTouchesCancelled()) << "the map waits for the coins";
    // The coins land before the claimed season's map reload (3 s after the reply).
    // Held by reference: a panel the reload built at the old one's address is not the same one.
    engine::Ref<TopCoinPanelScript> panel = TopCoinPanelScript::Current();
    EXPECT_TRUE(RunUntil([&] { return panel && TopCoinPanelScript::Current() == panel.get() && balance() == std::to_string(40 + reward); }));
    // The map comes back without the league page, its balance free and its touches on.
    host().AdvanceSeconds(4.0);
    ASSERT_NE(TopCoinPanelScript::Current(), nullptr);
    // A hold on the balance that outlived the reload would keep the label from following the
    // inventory, so none may remain.
    EXPECT_EQ(TopCoinPanelScript::Current()->BlockCount(), 0);
    EXPECT_EQ(balance(), std::to_string(40 + reward));
    ASSERT_NE(MapManager::GetCurrentMapManager(), nullptr);
    EXPECT_FALSE(MapManager::GetCurrentMapManager()->IsTouchesCancelled());
    EXPECT_FALSE(League().CanClaim());
}

TEST_F(ChampionsLeagueTest, ARequestCarriesTheGroupOnlyInsideTheLeague) {
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(120, 100, 1));
    auto outside = std::make_shared<CLGetStatusCommand>(nullptr);
    // The message is built locally and nothing is sent, so the test can read the body directly.
    // Outside the league the group stays 0, and after a CONNECTED reply it is the leaderboard's 4.
    outside->CreateBackendGenericMessage();
    EXPECT_EQ(outside->Body().maxlevel(), 120);
    EXPECT_EQ(outside->Body().groupid(), 0);
    pb::ClStatusResponseMessage r = Reply(ClStatusType::CONNECTED, 2);
    AddMember(r, "1", 1);
    League().UpdateStatusFromBackend(r);
    auto inside = std::make_shared<CLGetStatusCommand>(nullptr);
    inside->CreateBackendGenericMessage();
    EXPECT_EQ(inside->Body().groupid(), 4);
}

TEST_F(ChampionsLeagueTest, TheLevelListGivesTheLevelToPlayWithItsStage) {
    // The list position is index % count, the stage index / count and the shown number index + 1.
    // With three entries, index 4 gives position 1 (level 1533), stage 1 and number 5. In the last
    // row two playable entries remain, so index 3 gives position 1 (level 44) and stage 1. Without
    // a list, level, moves and balls read 1 and the stage 0, but the number still follows the
    // index.
    struct Case {
        std::string levels;
        int index;
        int level, moves, balls, stage, levelNo;
    };
    const Case cases[] = {
        {"", 0, 1, 1, 1, 0, 1},                        // no list
        {"", 4, 1, 1, 1, 0, 5},
        {"1201,3,5#1533,2,5#877,1,4", 4, 1533, 2, 5, 1, 5},  // wraps over the list
        {"1201,3,5#1533,2,5#877,1,4", 2, 877, 1, 4, 0, 3},
        {"1201,3,5##x,1,1#5,6#44,7,8", 3, 44, 7, 8, 1, 4},  // unplayable entries are left out
    };
    for (const Case& c : cases) {
        // The old instance goes and the stores are written before League() is called, so each row
        // is read by an instance that starts from its own values.
        ChampionsLeagueHelper::ResetStatics();
        SimpleSyncPropertiesDAO::Instance().UpdateOrCreateValueByKey("ChampionsLeagueLevelIndex",
                                                                     std::to_string(c.index) + ":0", 1);
        // An empty text in the table stands for a missing key, not for a stored empty string.
        if (c.levels.empty()) SimpleDbPropertyDao::Instance().DeleteByKey("ChampionsLeagueLevels");
        else SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey("ChampionsLeagueLevels", c.levels);
        ChampionsLeagueHelper& l = League();
        EXPECT_EQ(l.Level(), c.level) << c.levels << " @" << c.index;
        EXPECT_EQ(l.MoveCount(), c.moves) << c.levels;
        EXPECT_EQ(l.BallCount(), c.balls) << c.levels;
        EXPECT_EQ(l.StageNumber(), c.stage) << c.levels;
        EXPECT_EQ(l.LevelNo(), c.levelNo) << c.levels;
    }
    EXPECT_EQ(ChampionsLeagueHelper::GetStageStringWithLevel(5), WLocalization::Get("Stage") + "5");
}

TEST_F(ChampionsLeagueTest, TheProgressTextReadsOnlyWhatItCan) {
    // The two parts are read apart from each other: "x:4" loses the index but keeps 4 stars, and
    // "7" has an index and no stars. Three parts are no progress at all, so both values are 0.
    const std::pair<std::optional<std::string>, std::pair<int, int>> cases[] = {
        {std::nullopt, {0, 0}}, {"", {0, 0}},   {"12:3", {12, 3}}, {"7", {7, 0}},
        {"1:2:3", {0, 0}},      {"x:4", {0, 4}}, {"5:y", {5, 0}},
    };
    for (const auto& [text, want] : cases) {
        const LeagueLevelProgress p = LeagueLevelProgress::Parse(text);
        EXPECT_EQ(p.Index, want.first) << text.value_or("(none)");
        EXPECT_EQ(p.Stars, want.second) << text.value_or("(none)");
    }
    EXPECT_EQ((LeagueLevelProgress{12, 3}.ToString()), "12:3");
    EXPECT_TRUE(League().IsLevelsSynced()) << "no stored progress counts as synced";
}

TEST_F(ChampionsLeagueTest, StoredValuesThatDoNotReadGiveTheDefaults) {
    // All the broken values are stored before the first League() call. Each one must fall back by
    // itself: -1 for the ids, CLOSED, no time left, and an empty level list that still yields
    // level 1.
    SimpleDbPropertyDao& store = SimpleDbPropertyDao::Instance();
    store.UpdateOrCreateValueByKey("ChampionsLeagueId", std::string("abc"));
    store.UpdateOrCreateValueByKey("ChampionsLeagueStatus", std::string("SOMETIMES"));
    store.UpdateOrCreateValueByKey("ChampionsLeagueEndTime", std::string("soon"));
    store.UpdateOrCreateValueByKey("ChampionsLeagueGroup", std::string("-3"));
    store.UpdateOrCreateValueByKey("ChampionsLeagueLevels", std::string("#,#"));
    SimpleSyncPropertiesDAO::Instance().UpdateOrCreateValueByKey("ChampionsLeagueLevelIndex", std::string("a:b"), 0);
    EXPECT_EQ(League().LeagueId(), -1);
    EXPECT_EQ(League().Status(), ClStatusType::CLOSED);
    EXPECT_EQ(League().Duration(), 0);
    EXPECT_EQ(League().GroupId(), -1) << "no positive group, and none kept";
    EXPECT_EQ(League().LevelCount(), 0);
    EXPECT_EQ(League().Level(), 1);
    EXPECT_EQ(League().LevelNo(), 1);
}

TEST_F(ChampionsLeagueTest, TheServersIndexWinsOnANewSeasonAndOnlyMovesForwardWithinOne) {
    UserIdHelper::Instance().SetUserId(42);
    // The user id was set by hand without a login, so the instance is dropped to have the next one
    // start with id 42.
    ChampionsLeagueHelper::ResetStatics();
    pb::ClStatusResponseMessage first = Reply(ClStatusType::CONNECTED, 7);
    AddMember(first, "42", 6);
    League().UpdateStatusFromBackend(first);
    // A listed score is one above the index, so 6 gives index 5. In the same way the scores 3, 13
    // and 2 below stand for the indexes 2, 12 and 1.
    EXPECT_EQ(League().Progress().Index, 5);
    for (int i = 0; i < 4; ++i) League().IncreaseLevelIndex(1);  // index 9, 4 unsynced stars

    // Same season, the server behind: the local progress stays, stars and all.
    pb::ClStatusResponseMessage behind = Reply(ClStatusType::CONNECTED, 7);
    AddMember(behind, "42", 3);
    League().UpdateStatusFromBackend(behind);
    EXPECT_EQ(League().Progress().Index, 9);
    EXPECT_EQ(League().TotalStarCountSinceLevelSync(), 4);
    EXPECT_FALSE(League().IsLevelsSynced());

    // Same season, the server ahead: its index, synced, stars 0.
    pb::ClStatusResponseMessage ahead = Reply(ClStatusType::CONNECTED, 7);
    AddMember(ahead, "42", 13);
    League().UpdateStatusFromBackend(ahead);
    EXPECT_EQ(League().Progress().Index, 12);
    EXPECT_EQ(League().TotalStarCountSinceLevelSync(), 0);
    EXPECT_TRUE(League().IsLevelsSynced());

    // A new season forces the server's index even when lower, and 0 when the player is not listed.
    pb::ClStatusResponseMessage next = Reply(ClStatusType::CONNECTED, 8);
    AddMember(next, "42", 2);
    League().UpdateStatusFromBackend(next);
    EXPECT_EQ(League().Progress().Index, 1);
    pb::ClStatusResponseMessage other = Reply(ClStatusType::CONNECTED, 9);
    AddMember(other, "43", 20);
    League().UpdateStatusFromBackend(other);
    EXPECT_EQ(League().Progress().Index, 0);
}

TEST_F(ChampionsLeagueTest, EqualScoresAreRankedByWhoEnteredFirst) {
    UserIdHelper::Instance().SetUserId(42);
    ChampionsLeagueHelper::ResetStatics();
    pb::ClStatusResponseMessage r = Reply(ClStatusType::CONNECTED, 7);
    // The higher score goes first, then the earlier entry: 11 leads with 9 points although it came
    // last, and 10 entered at 300, after the two at 200. 42 and 12 tie on both and come out in the
    // order they were added.
    AddMember(r, "10", 4, 300);
    AddMember(r, "42", 4, 200);
    AddMember(r, "11", 9, 900);
    AddMember(r, "12", 4, 200);
    League().UpdateStatusFromBackend(r);
    ASSERT_TRUE(League().Leaderboard());
    std::vector<std::string> order;
    for (const pb::ClMember& m : *League().Leaderboard()) order.push_back(m.id());
    EXPECT_EQ(order, (std::vector<std::string>{"11", "42", "12", "10"}));
    EXPECT_EQ(League().Rank(), 2);

    // A dialog's list re-ranks without touching the group or the progress.
    pb::ClLeaderboard board;
    board.set_groupid(99);
    // Here 42 has 1 point against 30, so it is second in this list too. Read as a status reply,
    // the list would have given group 99 and index 0; the helper must keep group 4 and index 3,
    // from the earlier score 4.
    for (auto [id, score] : {std::pair{"42", 1}, std::pair{"10", 30}}) {
        pb::ClMember* m = board.add_members();
        m->set_id(id);
        m->set_score(score);
    }
    League().UpdateLeaderboardFromDialog(&board);
    EXPECT_EQ(League().Rank(), 2);
    EXPECT_EQ(League().GroupId(), 4);
    EXPECT_EQ(League().Progress().Index, 3);
}

TEST_F(ChampionsLeagueTest, AResetKeepsTheResultOfARankedSeasonOnly) {
    UserIdHelper::Instance().SetUserId(42);
    // Rank 7 is a season with a result, and 0 plays a player who is not on the leaderboard.
    for (int rank : {7, 0}) {
        ChampionsLeagueHelper::ResetStatics();
        // The kept keys of the round before are removed, or the unranked round would find the rank
        // and group of the ranked one.
        SimpleDbPropertyDao::Instance().DeleteByKey("ChampionsLeagueRank42");
        SimpleDbPropertyDao::Instance().DeleteByKey("ChampionsLeagueGroup42");
        OnceDAO::Instance().DeleteByKey("ChampionsLeagueRank");
        pb::ClStatusResponseMessage r = Reply(ClStatusType::FINISHED, 7, "1,1,1");
        r.set_rewards(R"({"rewards":[]})");
        r.mutable_leaderboard()->set_groupid(3);
        if (rank) {
            // Six members with 50 points stand before the player's 1, which makes place 7.
            for (int i = 0; i < rank - 1; ++i) AddMember(r, "9" + std::to_string(i), 50);
            AddMember(r, "42", 1);
            // AddMember has set the group to 4, so 3 is put back.
            r.mutable_leaderboard()->set_groupid(3);
        }
        League().UpdateStatusFromBackend(r);
        ASSERT_EQ(League().Rank(), rank ? 7 : -1);
        // Reset must find no rank here either, so the one in this store is removed as well.
        if (!rank) OnceDAO::Instance().DeleteByKey("ChampionsLeagueRank");
        League().Reset();
        EXPECT_EQ(Simple("ChampionsLeagueGroup42"), rank ? std::optional<std::string>("3") : std::nullopt);
        EXPECT_EQ(Simple("ChampionsLeagueRank42"), rank ? std::optional<std::string>("7") : std::nullopt);
        EXPECT_EQ(Simple("ChampionsLeagueRewards").has_value(), rank != 0);
        EXPECT_FALSE(Simple("ChampionsLeagueStatus"));
    }
}

TEST_F(ChampionsLeagueTest, BrokenRewardsReadAsNoneWithAWarning) {
    // The texts are an empty one, a cut-off one, an entry with nothing but an id, and an object
    // without a rewards list. None may throw or yield half a reward; the caller sees an empty
    // result.
    for (const char* text : {"", "{", R"({"rewards":[{"id":1}]})", R"({"other":1})"}) {
        SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey("ChampionsLeagueRewards", std::string(text));
        EXPECT_FALSE(League().GetRewards()) << text;
    }
    EXPECT_TRUE(m_log->Contains("Error parsing Error:"));
    SimpleDbPropertyDao::Instance().DeleteByKey("ChampionsLeagueRewards");
    EXPECT_FALSE(League().GetRewards());
}

TEST_F(ChampionsLeagueTest, JoiningAndClaimingNeedThePlayerPastTheLastLevel) {
    // One level below the 2340 that could join above. The open league can be seen and is checked
    // for, but not joined, while at the same level a finished one can be claimed.
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(2339, 100, 1));
    League().UpdateStatusFromBackend(Reply(ClStatusType::OPEN, 3));
    EXPECT_FALSE(League().CanJoin());
    EXPECT_TRUE(League().CanSee());
    EXPECT_FALSE(League().IsInChampionsLeague());
    EXPECT_TRUE(League().ShouldCheckChampionsLeague());
    League().UpdateStatusFromBackend(Reply(ClStatusType::FINISHED, 3));
    EXPECT_TRUE(League().CanClaim());
    // The flag alone ends the claim while the status is still FINISHED, and the results stay open
    // to view.
    League().DidClaim = true;
    EXPECT_FALSE(League().CanClaim());
    EXPECT_TRUE(League().CanSeeResults());
}

TEST_F(ChampionsLeagueTest, OneInstanceReloadsTheMapAtMostThreeTimes) {
    SceneManager::SetCurrentSceneName(SceneName::Map);
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(2334, 100, 1));
    League().ShouldUpdateMapScene();
    // Four seconds outlast the delay before a reload, so a count of 0 means that none was planned,
    // not that it was still waiting.
    host().AdvanceSeconds(4);
    EXPECT_EQ(League().MapReloadCount(), 0) << "below level 2335 nothing reloads";

    LevelHelper::ResetStatics();
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(2335, 100, 1));
    for (int i = 0; i < 5; ++i) {
        // The scene is named Map again on each turn, as the reload of the turn before has run by
        // then. Five requests are made and the count stops at 3.
        SceneManager::SetCurrentSceneName(SceneName::Map);
        League().ShouldUpdateMapScene();
        host().AdvanceSeconds(4);
    }
    EXPECT_EQ(League().MapReloadCount(), 3);
    League().Reset();
    SceneManager::SetCurrentSceneName(SceneName::Map);
    League().ShouldUpdateMapScene();
    host().AdvanceSeconds(4);
    EXPECT_EQ(League().MapReloadCount(), 1) << "a fresh instance counts afresh";
}

TEST_F(ChampionsLeagueTest, AStatusReplyReloadsTheMapWhenItsLeaguePageMustAppearOrGo) {
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(2340, 100, 1));
    // A reload is due when the page and the status disagree: OPEN without a page, or CLOSED with
    // one. A CLOSED reply to a timed check leaves the page alone, whereas a timed OPEN still
    // reloads.
    struct Case {
        ClStatusType reply;
        bool pageShown, onTime, reloads;
    };
    const Case cases[] = {
        {ClStatusType::OPEN, false, false, true},   {ClStatusType::OPEN, false, true, true},
        {ClStatusType::OPEN, true, false, false},   {ClStatusType::CLOSED, true, false, true},
        {ClStatusType::CLOSED, true, true, false},  {ClStatusType::CLOSED, false, false, false},
        {ClStatusType::CONNECTED, false, false, false},
    };
    for (const Case& c : cases) {
        ChampionsLeagueHelper::ResetStatics();
        SceneManager::SetCurrentSceneName(SceneName::Map);
        // Only an object with the page's name is made, which is enough for the helper to take the
        // page as shown.
        engine::GameObject* page = c.pageShown ? engine::GameObject::Create(ChampionsLeagueHelper::LeaguePageName) : nullptr;
        // Held as a command holds the instance its reply goes to: a CLOSED reply drops it.
        const std::shared_ptr<ChampionsLeagueHelper> receiver = League().shared_from_this();
        const pb::ClStatusResponseMessage reply = Reply(c.reply, 3);
        receiver->OnStatusReply(true, &reply, c.onTime);
        host().AdvanceSeconds(4);
        // Counted on the held receiver, because after a CLOSED reply League() would give another
        // instance with a count of its own.
        EXPECT_EQ(receiver->MapReloadCount(), c.reloads ? 1 : 0)
            << int(c.reply) << " page " << c.pageShown << " timed " << c.onTime;
        // Destruction takes effect with a frame, so one is run before the next row looks for a
        // page.
        if (page) engine::Object::Destroy(page);
        host().RunFrames(1);
    }
    // A failed request changes nothing, whatever it carries.
    ChampionsLeagueHelper::ResetStatics();
    League().UpdateStatusFromBackend(Reply(ClStatusType::CONNECTED, 3));
    const pb::ClStatusResponseMessage closed = Reply(ClStatusType::CLOSED, 3);
    League().OnStatusReply(false, &closed, false);
    EXPECT_EQ(League().Status(), ClStatusType::CONNECTED);
    EXPECT_EQ(Simple("ChampionsLeagueStatus"), "CONNECTED");
}

TEST_F(ChampionsLeagueTest, AClaimCountsAsDoneOnlyWhenTheServerAnsweredIt) {
    LogIn();
    // The optional tells three states apart: no callback yet, a refusal and a success. A plain
    // bool could not show that the callback had run with false.
    std::optional<bool> claimed;
    // The fault is spent on the next request, so the second claim below is answered normally.
    server->PushFault({loopback::Fault::Kind::MissingId, 0, 0});
    SendAndWait(std::make_shared<CLClaimCommand>([&](bool ok) { claimed = ok; }));
    ASSERT_TRUE(RunUntil([&] { return claimed.has_value(); }));
    EXPECT_FALSE(*claimed) << "reached, answer missing: nothing confirmed the claim";

    claimed.reset();
    SendAndWait(std::make_shared<CLClaimCommand>([&](bool ok) { claimed = ok; }));
    ASSERT_TRUE(RunUntil([&] { return claimed.has_value(); }));
    EXPECT_TRUE(*claimed) << "answered";

    claimed.reset();
    engine::HttpClient::Shutdown();
    server->Stop();
    // Sent directly, as SendAndWait waits for the server's request count to grow and a stopped
    // server counts nothing. The callback must still come, with false.
    BackendCaller::Instance().Send(CommandList{std::make_shared<CLClaimCommand>([&](bool ok) { claimed = ok; })});
    ASSERT_TRUE(RunUntil([&] { return claimed.has_value(); }, 15));
    EXPECT_FALSE(*claimed) << "the server was not reached";
}

}  // namespace
