// The timed events against the loopback back end: the game-start batch asks for the event
// list and the tournament's status, a crown rush the server sends runs its stages through
// won levels, and the notification planner plans its reminders.

#include "backend/BackendTestFixture.h"
#include "engine/Application.h"
#include "data/LevelHelper.h"
#include "data/ResetManager.h"
#include "data/SimpleDbPropertyDao.h"
#include "engine/GameObject.h"
#include "level/LevelLinks.h"
#include "meta/MetaHelpers.h"
#include "meta/chests/ChestClaimPage.h"
#include "meta/chests/StarChestHelper.h"
#include "meta/chests/TreasureEventHelper.h"
#include "meta/events/CrownRushEventManager.h"
#include "meta/events/EventCommands.h"
#include "meta/events/EventDataHelper.h"
#include "meta/FortuneWheelHelper.h"
#include "meta/events/EventManagers.h"
#include "support/EventRows.h"
#include "support/RefusedWrites.h"
#include "support/Reminders.h"
#include "meta/events/GeneralEventManager.h"
#include "startup/GameLinks.h"
#include "ui/DialogManager.h"

namespace meta_test {
namespace {

namespace pb = zorbel::protobuf::message;
using tamrik::GeneralEventManager;

// The star tournament the server offers in these tests: id 700, a day long.
pb::EventData DayLongTournament() {
    pb::EventData tournament;
    tournament.set_id(700);
    tournament.set_type(GeneralEventManager::STAR_TOURNAMENT);
    tournament.set_duration(86400);
    tournament.set_filter(15);
    tournament.set_version(1);
    return tournament;
}

class EventsBackendTest : public backend_test::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        tamrik::GameLinks::Install();
        // The recording links stay in place for the road; the game's own build the batch.
        tamrik::BackendLinks::Set(&links);
        links.mapCurrent = true;
    }
    bool SendGameStartEvents() {
        tamrik::CommandList batch;
        tamrik::GameBackendLinks game;
        game.AppendGameStartFeatureCommands(batch, true, false);
        int done = 0;
        bool ok = false;
        // The league's commands come first; the events and the tournament's status end the batch.
        EXPECT_GE(batch.size(), 2u);
        const size_t at = batch.size() - 2;
        auto events = std::dynamic_pointer_cast<tamrik::GetEventsCommand>(batch.at(at));
        EXPECT_TRUE(events);
        EXPECT_TRUE(std::dynamic_pointer_cast<tamrik::StGetStatusCommand>(batch.at(at + 1)));
        auto wrapped = std::make_shared<tamrik::GetEventsCommand>([&](bool success) {
            ok = success;
            ++done;
        });
        batch[at] = wrapped;
        tamrik::BackendCaller::Instance().Send(batch);
        EXPECT_TRUE(RunUntil([&] { return done == 1; }));
        WaitForHttp();
        return ok;
    }
    static void Win(int level) {
        tamrik::LevelLinks::Meta().LevelStarted();
        ASSERT_TRUE(tamrik::LevelHelper::Instance().SaveOrUpdateLevel(level, 1000, 2));
        tamrik::LevelLinks::Meta().LevelWon(level, false);
    }
};

TEST_F(EventsBackendTest, ACrownRushFromTheServerRisesWithNewLevelsAndIsPlannedAsAReminder) {
    // Six hours before the end is ten in the morning, outside the quiet night hours.
    server->SetEvents({testing_support::EventRow(501, GeneralEventManager::CROWN_RUSH, 3 * 86400 + 6 * 3600)});
    LogIn();
    ASSERT_TRUE(SendGameStartEvents());
    tamrik::CrownRushEventManager* rush = GeneralEventManager::Instance().CrownRush();
    ASSERT_NE(rush, nullptr);
    EXPECT_EQ(rush->EventId, 501);
    EXPECT_EQ(tamrik::LevelLinks::Meta().StartItems().size(), 0u);
    Win(1);
    Win(2);
    EXPECT_EQ(rush->CrownStage(), 2);
    // The next level starts with two pairs of start items.
    EXPECT_EQ(tamrik::LevelLinks::Meta().StartItems().size(), 4u);
    // The server withdraws nothing while it keeps sending the event.
    ASSERT_TRUE(SendGameStartEvents());
    EXPECT_EQ(GeneralEventManager::Instance().CrownRush(), rush);

    const std::string plan = testing_support::PlannedRemindersOnFocusLoss(host(), dataDir());
    EXPECT_NE(plan.find("NotifCrown1DayLeft"), std::string::npos) << plan;
    EXPECT_NE(plan.find("NotifCrown6HoursLeft"), std::string::npos) << plan;
    engine::Application::SimulateFocus(true);
    host().RunFrames(1);
}

TEST_F(EventsBackendTest, TheTreasureHuntAndAFullStarChestArePlannedAsReminders) {
    tamrik::UserIdHelper::Instance().SetUserId(9);
    ASSERT_TRUE(tamrik::LevelHelper::Instance().SaveOrUpdateLevel(10, 1000, 1));
    ASSERT_TRUE(tamrik::TreasureEventHelper::CreateLocalTreasureIfDue());
    tamrik::StarChestHelper* chest = tamrik::MetaHelpers::StarChest();
    ASSERT_NE(chest, nullptr);
    chest->Init();
    chest->AddStars(20, 11, tamrik::LevelProgressType::Default);
    const std::string plan = testing_support::PlannedRemindersOnFocusLoss(host(), dataDir());
    EXPECT_NE(plan.find("NotifTreasureEndingSoon"), std::string::npos) << plan;
    EXPECT_NE(plan.find("NotifStarChest"), std::string::npos) << plan;
    EXPECT_FALSE(chest->ShouldSetNotification());
    engine::Application::SimulateFocus(true);
    host().RunFrames(1);
}

TEST_F(EventsBackendTest, AnEmptyListWithdrawsTheServersEventAndKeepsTheDevicesOwn) {
    LogIn();
    // The server starts with its week-long crown rush.
    ASSERT_TRUE(SendGameStartEvents());
    ASSERT_NE(GeneralEventManager::Instance().CrownRush(), nullptr);
    pb::EventData offer;
    offer.set_id(-10);
    offer.set_type(GeneralEventManager::SPECIAL_PACKAGE);
    offer.set_duration(3600);
    offer.set_filter(15);
    offer.set_version(1);
    tamrik::EventDataHelper::Instance().UpdateLocalEventsFromBackend({offer});
    server->SetEvents({});
    ASSERT_TRUE(SendGameStartEvents());
    EXPECT_EQ(GeneralEventManager::Instance().CrownRush(), nullptr);
    EXPECT_NE(GeneralEventManager::Instance().SpecialPackage(), nullptr);
}

// A list that lands on a database refusing writes: each event that cannot be stored is
// logged by its id and not taken up, nothing stored is let go, the reply reaches no catch-all,
// and the next list is stored as usual.
TEST_F(EventsBackendTest, AListLandingOnADatabaseThatRefusesWritesLosesNothingAndTheNextListIsStored) {
    server->SetEvents({testing_support::EventRow(501, GeneralEventManager::CROWN_RUSH, 3 * 86400)});
    LogIn();
    ASSERT_TRUE(SendGameStartEvents());
    ASSERT_NE(GeneralEventManager::Instance().CrownRush(), nullptr);
    // The server withdraws the rush and offers a tournament.
    pb::EventData tournament = DayLongTournament();
    server->SetEvents({tournament});
    {
        testing_support::RefusedWrites refused;
        m_log->Clear();
        EXPECT_FALSE(SendGameStartEvents()) << "a list not stored is a failed request";
        EXPECT_TRUE(m_log->Contains("Storing event 700 failed"));
        EXPECT_FALSE(m_log->Contains("client can not handle it")) << "the reply handled its own failure";
        EXPECT_EQ(m_log->Count(engine::LogType::Exception), 0);
    }
    ASSERT_NE(GeneralEventManager::Instance().CrownRush(), nullptr);
    EXPECT_EQ(GeneralEventManager::Instance().CrownRush()->EventId, 501);
    EXPECT_TRUE(tamrik::EventDataHelper::Instance().Find(501));
    EXPECT_FALSE(tamrik::EventDataHelper::Instance().Find(700));
    EXPECT_EQ(GeneralEventManager::Instance().StarTournament(), nullptr);

    ASSERT_TRUE(SendGameStartEvents());
    EXPECT_EQ(GeneralEventManager::Instance().CrownRush(), nullptr);
    EXPECT_FALSE(tamrik::EventDataHelper::Instance().Find(501));
    ASSERT_NE(GeneralEventManager::Instance().StarTournament(), nullptr);
    EXPECT_EQ(GeneralEventManager::Instance().StarTournament()->EventId, 700);
}

TEST_F(EventsBackendTest, TheTournamentsStatusAndClaimGoThroughTheServer) {
    pb::EventData tournament = DayLongTournament();
    tournament.set_data("{\"rewards\":[{\"id\":1,\"amount\":300,\"rank\":1}]}");
    server->SetEvents({tournament});
    LogIn();
    ASSERT_TRUE(SendGameStartEvents());
    ASSERT_TRUE(RunUntil([] {
        auto* t = GeneralEventManager::Instance().StarTournament();
        return t && t->Status() == tamrik::StatefulEventManager::StatusOpen;
    }));
    // Joined on the next status request with the group.
    ASSERT_TRUE(SendGameStartEvents());
    ASSERT_TRUE(RunUntil([] {
        auto* t = GeneralEventManager::Instance().StarTournament();
        return t && t->Status() == tamrik::StatefulEventManager::StatusJoined;
    }));
    auto* t = GeneralEventManager::Instance().StarTournament();
    EXPECT_TRUE(t->ShouldShowInfoPopup);
    int result = -1;
    t->ClaimRewards([&](bool ok) { result = ok; });
    ASSERT_TRUE(RunUntil([&] { return result != -1; }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(GeneralEventManager::Instance().StarTournament()->Status(), tamrik::StatefulEventManager::StatusClaimed);
    EXPECT_EQ(server->Uploads(pb::ST_CLAIM_MSG).size(), 1u);
}

TEST_F(EventsBackendTest, AListAnsweredAfterAPauseOrResumeStoresNothing) {
    LogIn();
    int result = -1;
    const int before = server->RequestCount();
    tamrik::BackendCaller::Instance().Send({std::make_shared<tamrik::GetEventsCommand>([&](bool ok) { result = ok; })});
    // Answered after the app lost and regained focus.
    ASSERT_TRUE(RunUntil([&] { return server->RequestCount() > before; }));
    ++links.focus;
    ASSERT_TRUE(RunUntil([&] { return result != -1; }));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(tamrik::EventDataHelper::Instance().GetAllEvents().empty());
}

TEST_F(EventsBackendTest, TheGameStartBatchStartsTheDevicesOwnEventsByLevel) {
    struct {
        int highestWon;
        bool treasure, daily, wheel;
    } cases[] = {{7, false, false, false}, {8, true, false, false}, {24, true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highestWon);
        GeneralEventManager::Instance().Reset();
        tamrik::SimpleDbPropertyDao::Instance().RemoveKey("KeyLastShowMapTreasure");
        ASSERT_TRUE(tamrik::LevelHelper::Instance().SaveOrUpdateLevel(c.highestWon, 1000, 1));
        tamrik::CommandList batch;
        tamrik::GameBackendLinks().AppendGameStartFeatureCommands(batch, true, false);
        // From the map the league asks for its status first; the events and the tournament follow.
        ASSERT_EQ(batch.size(), 3u);
        EXPECT_EQ(batch[0]->TypeName(), "CLGetStatusCommand");
        EXPECT_EQ(batch[1]->TypeName(), "GetEventsCommand");
        EXPECT_EQ(batch[2]->TypeName(), "StGetStatusCommand");
        EXPECT_EQ(GeneralEventManager::Instance().MapTreasure() != nullptr, c.treasure);
        EXPECT_EQ(GeneralEventManager::Instance().DailyChallenge() != nullptr, c.daily);
        // The device's own wheel starts the wheel's rules with the built-in table of eight.
        EXPECT_EQ(GeneralEventManager::Instance().FortuneWheel() != nullptr, c.wheel);
        if (c.wheel) {
            const tamrik::FortuneWheelHelper& rules = tamrik::FortuneWheelHelper::Instance();
            EXPECT_EQ(rules.Id, 2);
            ASSERT_TRUE(rules.Items);
            EXPECT_EQ(rules.Items->size(), 8u);
            ASSERT_TRUE(rules.wheelDuration);
            EXPECT_GT(rules.wheelDuration().value_or(0), 0);
        }
    }
}

TEST_F(EventsBackendTest, ALogoutClearsTheEventsAndTheSamePlayerGetsTheTournamentBack) {
    pb::EventData tournament = DayLongTournament();
    server->SetEvents({tournament});
    LogIn();
    const int64_t user = tamrik::UserIdHelper::Instance().UserId();
    ASSERT_TRUE(SendGameStartEvents());
    ASSERT_NE(GeneralEventManager::Instance().StarTournament(), nullptr);
    ASSERT_TRUE(tamrik::ResetManager::ResetAll());
    EXPECT_TRUE(tamrik::EventDataHelper::Instance().GetAllEvents().empty());
    EXPECT_EQ(GeneralEventManager::Instance().StarTournament(), nullptr);
    // The same account logs in again: its copy is back before the list is asked for.
    tamrik::UserIdHelper::Instance().SetUserId(user);
    tamrik::GetEventsCommand::PrepareEventsRequest();
    ASSERT_NE(GeneralEventManager::Instance().StarTournament(), nullptr);
    EXPECT_EQ(GeneralEventManager::Instance().StarTournament()->EventId, 700);
}

}  // namespace
// The game binary installs its links once, with no reset wiring: the game's own install puts
// the screens of the higher layers behind the dialog manager, so none shows its placeholder.
TEST(GameLinksTest, TheGamesInstallPutsEveryHigherScreenBehindTheDialogManager) {
    tamrik::DialogLinks::SetMap(nullptr);
    tamrik::DialogLinks::SetMeta(nullptr);
    tamrik::GameLinks::Install();
    EXPECT_NE(tamrik::DialogLinks::Meta(), nullptr) << "the meta layer's popups and pages";
    EXPECT_NE(tamrik::DialogLinks::Map(), nullptr) << "the map's overlays and jobs";
}

// Off the map the chest pages' rewards fly nowhere and the claim goes on at once; with no coin
// panel there is no balance to hold.
TEST(ChestClaimPageTest, OffTheMapTheRewardsFlyNowhereAndTheClaimGoesOn) {
    using tamrik::ChestClaimPage;
    int done = 0;
    ChestClaimPage::HoldCoinBalance(true);
    ChestClaimPage::FlyCoins(40, [&done] { ++done; }, 0);
    ChestClaimPage::FlyLives(2, [&done] { ++done; }, 0, 0);
    ChestClaimPage::HoldCoinBalance(false);
    EXPECT_EQ(done, 2);
}

}  // namespace meta_test
