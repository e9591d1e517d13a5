// A player past the last map level against the loopback back end: joins the league from its
// info popup, plays a league level, sees the group's standings, and is paid when the season
// ends; joins a star tournament, wins a level, sees the stars in the standings and is paid
// once when the tournament is over.
#include <gtest/gtest.h>

#include <atomic>

#include "LevelRun.h"
#include "app/SceneManager.h"
#include "app/ShellBackendLinks.h"
#include "backend/BackendTestFixture.h"
#include "content/DialogLayer.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/UserIdHelper.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "engine/ui/Text.h"
#include "level/WMetaData.h"
#include "meta/ChampionsLeagueHelper.h"
#include "meta/MetaHelpers.h"
#include "meta/events/EventCommands.h"
#include "meta/events/GeneralEventManager.h"
#include "meta/league/LeagueDialogs.h"
#include "meta/tournament/TournamentDialogs.h"
#include "ui/DialogManager.h"

using namespace tamrik;

namespace {

class EventScreensJourneyTest : public backend_test::BackendTest {
protected:
    // The back end's calendar clock is the test's, moved only by AdvanceBothClocks, while the
    // game's also runs on with every frame: the game's clock is never behind the back end's,
    // so an event the back end has ended is over on the game's side as well.
    EventScreensJourneyTest() {
        serverOptions.clockMillis = [this] { return serverMillis.load(); };
    }
    // Moves both clocks on from where they stand (the game's keeps the time its frames ran).
    void AdvanceBothClocks(int64_t seconds) {
        engine::WallClock::Advance(seconds * 1000000);
        serverMillis += seconds * 1000;
    }
    std::atomic<int64_t> serverMillis{kStart / 1000};

    void SetUp() override {
        BackendTest::SetUp();
        BackendLinks::Set(&shellLinks);
        static MetaHelperMaker helpers;
        HelperFactory::SetEventHelperMaker(&helpers);
        HeadlessLevel::RegisterScenes();
        engine::SceneManager::RegisterScene("JourneyDialogs", [] {
            DialogLayer::AddToScene(engine::GameObject::Create("DialogRoot"), true);
        });
    }
    void TearDown() override {
        BackendLinks::Set(nullptr);
        BackendTest::TearDown();
    }
    void LogIn() {
        bool info = false;
        BackendCaller::Instance().Send(CommandList{std::make_shared<GetInfoCommand>([&](bool) { info = true; })});
        ASSERT_TRUE(RunUntil([&] { return info; }));
    }
    void SendAndWait(CommandList batch) {
        const int before = server->RequestCount();
        BackendCaller::Instance().Send(std::move(batch));
        ASSERT_TRUE(RunUntil([&] { return server->RequestCount() > before; }));
        WaitForHttp();
    }
    void ShowDialogs() {
        host().LoadScene("JourneyDialogs");
        host().RunFrames(2);
        ASSERT_NE(DialogManager::Instance(), nullptr);
    }
    template <class T>
    static T* Open(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        T* d = go ? go->GetComponent<T>() : nullptr;
        return d && d->isOpen() ? d : nullptr;
    }
    LevelRunResult PlayLevel(int level) {
        host().SetFrameSeconds(0.02);
        LevelRunOptions options;
        options.level = level;
        LevelRunResult run = HeadlessLevel::Play(options, [this] { host().RunFrame(); });
        WaitForHttp();
        return run;
    }
    struct Links : ShellBackendLinks {
        bool IsCloudServiceReady() override { return true; }
    } shellLinks;
};

TEST_F(EventScreensJourneyTest, APlayerJoinsTheLeagueFromItsPopupPlaysSeesTheStandingsAndIsPaidOnce) {
    loopback::LeagueScript script;
    script.clId = 11;
    script.groupId = 6;
    script.levels = "6,1,1#7,1,1";
    server->SetLeague(script);
    server->AddLeagueMember("900001", "<b>Rival</b>", 1, 0);
    LogIn();
    const int64_t me = UserIdHelper::Instance().UserId();
    ChampionsLeagueHelper::ResetStatics();
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(2340, 5000, 3));
    UserIdHelper::Instance().UpdateNickName("Zed");
    ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance();
    SendAndWait({league->CheckStatusCommandOnMapLoad()});
    ASSERT_TRUE(league->CanJoin());

    // The info popup joins on OK.
    ShowDialogs();
    bool joinedFlowDone = false;
    DialogManager::Instance()->ShowLeagueInfoDialog([&] { joinedFlowDone = true; });
    host().RunFrames(2);
    auto* info = Open<LeagueInfoDialogScript>("LeagueInfoDialog");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->TimeLeftText->text().empty());
    info->OkClicked();
    ASSERT_TRUE(RunUntil([&] { return joinedFlowDone && ChampionsLeagueHelper::Instance()->LevelCount() == 2; }));
    league = ChampionsLeagueHelper::Instance();
    ASSERT_TRUE(league->CanPlay());
    ASSERT_TRUE(server->LeagueScore(std::to_string(me)).has_value()) << "the server lists the player in the group";

    // One league level won moves the player ahead of the rival.
    WMetaData::levelProgressType = LevelProgressType::League;
    const LevelRunResult run = PlayLevel(league->Level());
    ASSERT_TRUE(run.won) << run.Line() << " " << run.unfinishedReason;
    ASSERT_TRUE(RunUntil([&] { return server->LeagueScore(std::to_string(me)) == 2; }));

    // The standings: the player first, the rival's name shown as the rival typed it.
    ShowDialogs();
    DialogManager::Instance()->ShowLeagueListingDialog(nullptr, false);
    LeagueListingDialogScript* listing = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        listing = Open<LeagueListingDialogScript>("LeagueListingDialog");
        return listing && listing->Entries().size() == 2;
    }));
    EXPECT_FALSE(listing->InitializedForClaim());
    EXPECT_EQ(listing->Entries()[0].MemberId, me);
    EXPECT_EQ(listing->Entries()[0].RewardAmount, 500);
    ASSERT_EQ(listing->Rows().Rows().size(), 2u);
    EXPECT_EQ(listing->Rows().Rows()[1]->NameText->text(), "<b>Rival</b>");
    EXPECT_EQ(league->Rank(), 1);

    // The season ends while the standings are open: a new popup offers the claim, once.
    engine::Ref<LeagueListingDialogScript> standings = listing;
    script.status = pb::FINISHED;
    server->SetLeague(script);
    SendAndWait({league->CheckStatusCommandOnTime()});
    ASSERT_TRUE(ChampionsLeagueHelper::Instance()->CanClaim());
    const int coins = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
    LeagueListingDialogScript* claim = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        claim = Open<LeagueListingDialogScript>("LeagueListingDialog");
        return claim && claim->InitializedForClaim() && claim->ClaimPanelShown();
    }));
    EXPECT_TRUE(!standings || !standings->isOpen()) << "the standings popup went";
    EXPECT_NE(standings.get(), claim);
    EXPECT_EQ(claim->ClaimRankText->text(), "# 1");
    claim->OnClaimClicked();
    claim->OnClaimClicked();
    claim->CancelClicked();
    ASSERT_TRUE(RunUntil([&] { return InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins) == coins + 500; }));
    WaitForHttp();
    host().AdvanceSeconds(1);
    EXPECT_EQ(server->Uploads(pb::CL_CLAIM_MSG).size(), 1u);
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins), coins + 500);
    EXPECT_FALSE(ChampionsLeagueHelper::Instance()->CanClaim());
    EXPECT_EQ(SimpleDbPropertyDao::Instance().FindValueByKey("LeagueEndEvt11" + std::to_string(me)), "1");
}

TEST_F(EventScreensJourneyTest, APlayerJoinsATournamentCollectsStarsAndIsPaidOnceWhenItEnds) {
    pb::EventData event;
    event.set_id(5);
    event.set_type(GeneralEventManager::STAR_TOURNAMENT);
    event.set_duration(7200);
    event.set_minlevel(1);
    event.set_maxlevel(10000);
    event.set_filter(15);
    event.set_version(1);
    event.set_data(R"({"rewards":[{"id":1,"amount":500,"rank":1},{"id":5,"amount":2,"rank":2}]})");
    server->SetEvents({event});
    loopback::TournamentScript script;
    pb::StMemberInfo rival;
    rival.set_userid(900002);
    rival.set_nickname("Rival");
    rival.set_starcount(0);
    script.others = {rival};
    server->SetTournament(script);
    LogIn();
    UserIdHelper::Instance().UpdateNickName("Zed");
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(2340, 5000, 3));

    bool events = false;
    SendAndWait({std::make_shared<GetEventsCommand>([&](bool ok) { events = ok; })});
    ASSERT_TRUE(events);
    StarTournamentEventManager* t = GeneralEventManager::Instance().StarTournament();
    ASSERT_NE(t, nullptr);
    SendAndWait({std::make_shared<StGetStatusCommand>(0, true)});
    ASSERT_EQ(t->Status(), StatefulEventManager::StatusJoined) << "the back end put the player into a group";

    // A won level's stars reach the back end with the level's upload.
    WMetaData::levelProgressType = LevelProgressType::Default;
    const LevelRunResult run = PlayLevel(6);
    ASSERT_TRUE(run.won) << run.Line() << " " << run.unfinishedReason;
    ASSERT_GT(run.stars, 0);
    ASSERT_TRUE(RunUntil([&] { return server->StoredLevel(UserIdHelper::Instance().UserId(), 6).has_value(); }));

    ShowDialogs();
    DialogManager::Instance()->ShowTournamentListingDialog(nullptr);
    StarTournamentListingDialogScript* standings = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        standings = Open<StarTournamentListingDialogScript>("TournamentListingDialog");
        return standings && standings->Entries().size() == 2 && standings->Entries()[0].StarScore > 0;
    }));
    EXPECT_EQ(standings->MyRank(), 1);
    // The back end counts the stars uploaded since the player joined, the won level's among them.
    EXPECT_GE(standings->Entries()[0].StarScore, run.stars);
    EXPECT_EQ(standings->Entries()[1].NickName, "Rival");
    standings->CancelClicked();
    host().AdvanceSeconds(1);

    // Over: the standings open in their claim layout and the claim pays once.
    AdvanceBothClocks(7200);
    const int coins = InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
    bool closed = false;
    DialogManager::Instance()->ShowTournamentListingDialog([&] { closed = true; });
    StarTournamentListingDialogScript* claim = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        claim = Open<StarTournamentListingDialogScript>("TournamentListingDialog");
        return claim && claim->ClaimPanelShown();
    }));
    EXPECT_TRUE(claim->InitializedForClaim());
    EXPECT_EQ(claim->StatusRequests(), 1) << "the claim layout asks once, when it has been revealed";
    claim->OnClaimButtonPressed();
    claim->OnClaimButtonPressed();
    ASSERT_TRUE(RunUntil([&] { return closed; }));
    EXPECT_EQ(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins), coins + 500);
    EXPECT_EQ(server->TournamentClaims(), 1);
    EXPECT_EQ(GeneralEventManager::Instance().StarTournament()->Status(), StatefulEventManager::StatusClaimed);
}

}  // namespace
