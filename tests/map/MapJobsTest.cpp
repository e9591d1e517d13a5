// The map's jobs run on the map scene: each one that shows a dialog completes when the dialog
// is cancelled, the ones with nothing to show complete at once, and the after-level list of a
// first win runs its jobs in order and lowers the map's touch block at the end.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "app/StartUp.h"
#include "content/DailyChallengeMapButton.h"
#include "content/StarChestMapButton.h"
#include "content/map/MapScene.h"
#include "core/LogManager.h"
#include "data/LevelHelper.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/Text.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/StaticState.h"
#include "engine/WallClock.h"
#include "engine/Time.h"
#include "level/LevelManager.h"
#include "map/MapJobLinks.h"
#include "map/MapJobList.h"
#include "map/MapLevelStop.h"
#include "map/MapManager.h"
#include "map/MapPage.h"
#include "map/MapPageManager.h"
#include "map/MapPlayer.h"
#include "map/MapTutorial.h"
#include "map/TournamentCelebration.h"
#include "meta/EventMapButtons.h"
#include "meta/FortuneWheelHelper.h"
#include "meta/MetaHelpers.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/Image.h"
#include "engine/render/ParticleSystem.h"
#include "meta/RewardFlights.h"
#include "meta/chests/ChestClaimPage.h"
#include "meta/chests/StarChestHelper.h"
#include "meta/chests/TreasureEventHelper.h"
#include "meta/daily/DailyChallengeHelper.h"
#include "meta/events/CrownRushEventManager.h"
#include "meta/events/EventCommands.h"
#include "meta/events/EventDataHelper.h"
#include "meta/events/EventManagers.h"
#include "meta/events/GeneralEventManager.h"
#include "data/InventoryHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/UserIdHelper.h"
#include "startup/GameLinks.h"  // the game's wiring, put back by every reset
#include "support/EngineTest.h"
#include "support/MapJobLinksFake.h"
#include "support/EventRows.h"
#include "ui/BasicJob.h"
#include "ui/DailyBonusHelper.h"
#include "ui/DialogManager.h"
#include "ui/DialogQueue.h"
#include "ui/MapCanvas.h"
#include "ui/RateUsLogicHelper.h"

namespace map_jobs_test {

using namespace tamrik;

class MapJobsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetGame();
        engine::Application::setInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        s_links.reset();
        engine::StaticState::ResetAll();
        EngineTest::TearDown();
    }
    // A fresh game: its state reset, its services and map scene back, and the test's own map
    // links over the game's.
    static void ResetGame() {
        s_links.reset();
        engine::StaticState::ResetAll();
        StartUp::InitServices();
        MapScene::Register();
        s_links = std::make_unique<testing_support::MapJobLinksFake>();
    }
    static void Reach(int reached) {
        for (int level = 1; level < reached; ++level) ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(level, 1000, 1));
    }
    // The map after a level was played with nothing to show on return.
    void OpenMap() {
        MapManager::GamePlaySceneShown = true;
        host().LoadScene(MapScene::kName);
        host().RunFrames(2);
        ASSERT_NE(MapManager::GetCurrentMapManager(), nullptr);
    }
    static MapPageManager* Pages() { return MapManager::GetCurrentMapManager()->CurrentMapPageManager.get(); }
    static DialogManager* Dialogs() { return DialogManager::Instance(); }
    static testing_support::MapJobLinksFake& Links() { return *s_links; }
    static inline std::unique_ptr<testing_support::MapJobLinksFake> s_links;
    static bool DialogUp() { return Dialogs()->ActiveDialog() && Dialogs()->ActiveDialog()->revealed(); }

    // Runs the job alone in a queue; `done` counts the queue's all-done calls.
    void Run(std::shared_ptr<BasicJob> job) {
        ASSERT_NE(job, nullptr);
        m_queue = std::make_unique<JobQueue>([this] { ++m_done; });
        m_queue->Queue(std::move(job));
        m_queue->Start();
    }
    MapJobArgs Args() const {
        MapJobArgs args;
        args.pages = Pages();
        args.level = 40;
        args.stars = 3;
        return args;
    }
    // Cancels the dialog on top once it has come up.
    void CancelTopDialog() {
        ASSERT_TRUE(host().RunUntil(DialogUp, 300)) << "no dialog came up";
        Dialogs()->ActiveDialog()->CancelClicked();
    }

    // The lines "Executing Job: ..." of the log, in order.
    std::vector<std::string> JobsRun() const {
        std::vector<std::string> ran;
        for (const std::string& line : m_log->messages())
            if (const size_t at = line.find("Executing Job: "); at != std::string::npos) ran.push_back(line.substr(at + 15));
        return ran;
    }
    // A star tournament the player has joined, a day before its end, with nothing to announce.
    static void JoinTournament() {
        zorbel::protobuf::message::EventData e;
        e.set_id(80);
        e.set_type(GeneralEventManager::STAR_TOURNAMENT);
        e.set_duration(86400);
        e.set_minlevel(1);
        e.set_maxlevel(10000);
        e.set_filter(15);
        e.set_version(1);
        e.set_data(R"({"rewards":[{"id":1,"amount":500,"rank":1}]})");
        EventDataHelper::Instance().UpdateEventsFromBackend({e});
        StarTournamentEventManager* t = GeneralEventManager::Instance().StarTournament();
        ASSERT_NE(t, nullptr);
        zorbel::protobuf::message::StStatusResponseMessage m;
        m.set_status(StatefulEventManager::StatusJoined);
        m.set_groupid(9);
        m.set_rank(1);
        t->UpdateFromBackend(m);
        t->ShouldShowClaimButton = t->ShouldShowInfoPopup = false;
    }
    // A treasure hunt on the map whose information the player has seen.
    static void StartTreasureHunt() {
        ASSERT_TRUE(TreasureEventHelper::CreateLocalTreasureIfDue());
        MetaHelpers::Treasure()->SetInfoDialogAsShown();
    }

    std::unique_ptr<JobQueue> m_queue;
    int m_done = 0;
};

using Arrange = std::function<void(testing_support::MapJobLinksFake&, MapPageManager&)>;

// Sets one of the links' state answers to answer a state made from the default one by `fill`.
template <class State>
void Answer(std::function<State()>& hook, std::type_identity_t<std::function<void(State&)>> fill) {
    hook = [fill] {
        State state;
        fill(state);
        return state;
    };
}

template <class State>
Arrange Answering(std::function<State()> testing_support::MapJobLinksFake::*hook, std::type_identity_t<std::function<void(State&)>> fill) {
    return [hook, fill](testing_support::MapJobLinksFake& links, MapPageManager&) { Answer(links.*hook, fill); };
}

struct CancelCase {
    const char* name;
    const char* dialog;  // the record the dialog manager keeps of it
    Arrange arrange;
    std::function<std::shared_ptr<BasicJob>(const MapJobArgs&)> make;
    // The league's info popup has no cancel: its one button is taken, and the dialog that
    // follows is cancelled.
    bool okFirst = false;
};

std::function<std::shared_ptr<BasicJob>(const MapJobArgs&)> Kind(MapJobKind kind) {
    return [kind](const MapJobArgs& args) { return MapJobList::Make(kind, args); };
}

std::function<std::shared_ptr<BasicJob>(const MapJobArgs&)> Facebook(FacebookDialogJobType type, const char* failure = "") {
    return [type, failure](const MapJobArgs&) { return MapJobList::MakeFacebookDialogJob(type, failure, nullptr, nullptr); };
}

TEST_F(MapJobsTest, EveryJobThatShowsADialogCompletesWhenItIsCancelled) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    using D = MapJobLinks::DailyChallenge;
    using T = MapJobLinks::Tournament;
    using Tr = MapJobLinks::Treasure;
    using L = MapJobLinks::League;
    const Arrange nothing = [](testing_support::MapJobLinksFake&, MapPageManager&) {};
    const std::vector<CancelCase> cases = {
        {"daily challenge", "DailyChallenge", Answering(&testing_support::MapJobLinksFake::DailyChallengeState, [](D& d) { d.openDialogAfterLevel = true; }),
         Kind(MapJobKind::DailyChallengeDialog)},
        {"crown info", "CrownInfo", [](testing_support::MapJobLinksFake& l, MapPageManager&) { l.CrownInfoDue = [] { return true; }; },
         Kind(MapJobKind::CrownStepUpAnimation)},
        {"tournament listing", "TournamentListing",
         Answering(&testing_support::MapJobLinksFake::TournamentState, [](T& t) { t.exists = t.infoPopup = true; }),
         Kind(MapJobKind::TournamentListingDialog)},
        {"tournament info", "TournamentInfo",
         Answering(&testing_support::MapJobLinksFake::TournamentState,
                   [](T& t) {
                       t.exists = true;
                       t.duration = 20000;
                       t.status = 1;
                   }),
         Kind(MapJobKind::TournamentInfoDialog)},
        {"treasure info", "TreasureChestDetail", Answering(&testing_support::MapJobLinksFake::TreasureState, [](Tr& t) { t.infoDialogDue = true; }),
         Kind(MapJobKind::TreasureDialog)},
        {"treasure claim in the arena", "TreasureChestDetail",
         Answering(&testing_support::MapJobLinksFake::TreasureState, [](Tr& t) { t.canClaim = t.claimInArena = true; }),
         Kind(MapJobKind::TreasureDialog)},
        {"league info", "LeagueInfo",
         [](testing_support::MapJobLinksFake& l, MapPageManager& pages) {
             pages.LeaguePage = engine::GameObject::Create("LeaguePageStandIn");
             Answer(l.LeagueState, [](L& league) {
                 league.canSee = league.canJoin = true;
                 league.closed = false;
             });
         },
         Kind(MapJobKind::LeagueInfoDialog), true},
        {"league listing", "LeagueListing",
         Answering(&testing_support::MapJobLinksFake::LeagueState,
                   [](L& league) {
                       league.canClaim = true;
                       league.closed = false;
                   }),
         Kind(MapJobKind::LeagueListingDialog)},
        {"news of the back end's wheel", "FortuneWheel",
         [](testing_support::MapJobLinksFake& l, MapPageManager&) {
             FortuneWheelHelper::Instance().Init(2, FortuneWheelHelper::CreateNewFortuneWheelPrizeData(), 0,
                                                      FortuneWheelData(0, 0), false);
             l.FortuneWheelNewsDue = [] { return true; };
         },
         Kind(MapJobKind::FortuneWheelNews)},
        {"news of the back end's challenge", "DailyChallenge",
         [](testing_support::MapJobLinksFake& l, MapPageManager&) { l.DailyChallengeNewsDue = [] { return true; }; },
         Kind(MapJobKind::DailyChallengeNews)},
        {"next pre-level", "Prelevel", nothing, Kind(MapJobKind::PreLevelDialog)},
        {"daily challenge tutorial on map start, then the pre-level", "Prelevel",
         [](testing_support::MapJobLinksFake& l, MapPageManager&) {
             Answer(l.DailyChallengeState, [](D& d) { d.tutorialDue = true; });
             l.ShowDailyChallengeTutorial = [](MapJobLinks::Done closed) {
                 closed();
                 return true;
             };
         },
         [](const MapJobArgs&) { return MapJobList::MakeDailyChallengeTutorialJob(DailyChallengeTutorialType::MapStart); }},
        {"connected", "FacebookSuccess", nothing, Facebook(FacebookDialogJobType::Connected)},
        {"disconnected", "FacebookLogout", nothing, Facebook(FacebookDialogJobType::Disconnected)},
        {"connect failed", "FacebookFailed", nothing, Facebook(FacebookDialogJobType::Failed, "Login")},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGame();
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        c.arrange(Links(), *Pages());
        m_done = 0;
        ASSERT_NO_FATAL_FAILURE(Run(c.make(Args())));
        if (c.okFirst) {
            ASSERT_TRUE(host().RunUntil(DialogUp, 300)) << "no dialog came up";
            Dialogs()->ActiveDialog()->OkClicked();
            host().RunFrames(30);
            if (m_done == 0) {
                ASSERT_NO_FATAL_FAILURE(CancelTopDialog());
            }
        } else {
            ASSERT_NO_FATAL_FAILURE(CancelTopDialog());
        }
        EXPECT_EQ(Dialogs()->CountOf(c.dialog), 1);
        ASSERT_TRUE(host().RunUntil([this] { return m_done > 0; }, 300)) << "the job did not complete";
        host().RunFrames(10);
        EXPECT_EQ(m_done, 1) << "completed once";
        EXPECT_EQ(MapManager::GetCurrentMapManager()->hardBlockCount(), 0);
    }
}

// A job with nothing due completes inside its own start, whatever its kind.
TEST_F(MapJobsTest, WithNothingDueEveryJobCompletesAtOnceAndShowsNothing) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    const std::vector<MapJobKind> quiet = {
        MapJobKind::MapSceneLoading,      MapJobKind::PushNotificationPrompt, MapJobKind::StarChestCollect,
        MapJobKind::TournamentStarCollect, MapJobKind::DailyChallengeMapCollect, MapJobKind::DailyChallengeDialog,
        MapJobKind::DailyChallengeTutorial, MapJobKind::CrownStepUpAnimation,  MapJobKind::RateUsDialog,
        MapJobKind::TournamentListingDialog, MapJobKind::TournamentInfoDialog, MapJobKind::TreasureMapIcon,
        MapJobKind::TreasureDialog,        MapJobKind::LeagueInfoDialog,      MapJobKind::LeagueListingDialog,
        MapJobKind::NewLevelsDialog,       MapJobKind::FacebookDialog,        MapJobKind::FortuneWheelNews,
        MapJobKind::DailyChallengeNews};
    for (MapJobKind kind : quiet) {
        m_done = 0;
        ASSERT_NO_FATAL_FAILURE(Run(MapJobList::Make(kind, Args())));
        EXPECT_EQ(m_done, 1) << MapJobName(kind);
    }
    host().RunFrames(5);
    EXPECT_EQ(Dialogs()->OpenDialogCount(), 0);
}

// The collect jobs hand their stars to the side-panel buttons and wait for the flight to end.
TEST_F(MapJobsTest, TheCollectJobsWaitForTheirFlights) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(40, 5000, 3));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    Pages()->AdjustCameraPositionToPlayer(40);
    host().RunFrames(2);
    MapJobLinks::Done land;
    size_t sent = 0;
    Links().SendStarsToStarChestButton = [&](const std::vector<engine::SpriteRenderer*>& stars, MapJobLinks::Done done) {
        sent = stars.size();
        land = std::move(done);
    };
    Links().StarChestRecord = [] { return MapJobLinks::StarRecord{2, 40, LevelProgressType::Default}; };
    ASSERT_NO_FATAL_FAILURE(Run(MapJobList::Make(MapJobKind::StarChestCollect, Args())));
    ASSERT_TRUE(host().RunUntil([&land] { return bool(land); }, 60)) << "the stars were not sent";
    EXPECT_EQ(sent, 2u) << "the stop's last two stars fly";
    host().RunFrames(5);
    EXPECT_EQ(m_done, 0) << "waits for the flight";
    land();
    ASSERT_TRUE(host().RunUntil([this] { return m_done == 1; }, 60));

    // A stop outside the live pages has no stars to send.
    land = nullptr;
    Links().StarChestRecord = [] { return MapJobLinks::StarRecord{3, 400, LevelProgressType::Default}; };
    m_done = 0;
    ASSERT_NO_FATAL_FAILURE(Run(MapJobList::Make(MapJobKind::StarChestCollect, Args())));
    ASSERT_TRUE(host().RunUntil([this] { return m_done == 1; }, 60));
    EXPECT_FALSE(land);

    // The tournament's stars go only while it runs, and the daily challenge's collect takes
    // longer when the reward waits.
    int tournamentStars = 0;
    Links().SendStarsToTournamentButton = [&tournamentStars](int stars, MapJobLinks::Done done) {
        tournamentStars = stars;
        done();
    };
    for (const bool running : {false, true}) {
        Answer(Links().TournamentState, [running](MapJobLinks::Tournament& t) {
            t.exists = true;
            t.running = running;
        });
        m_done = 0;
        ASSERT_NO_FATAL_FAILURE(Run(MapJobList::Make(MapJobKind::TournamentStarCollect, Args())));
        EXPECT_EQ(m_done, 1);
        EXPECT_EQ(tournamentStars, running ? 3 : 0);
    }
    float seconds = 0;
    bool cleared = false;
    Links().SendCollectToDailyChallengeButton = [&seconds](int, int, float duration, MapJobLinks::Done done) {
        seconds = duration;
        done();
    };
    Links().DailyChallengeCollectPlayed = [&cleared] { cleared = true; };
    for (const bool claimable : {false, true}) {
        Answer(Links().DailyChallengeState, [claimable](MapJobLinks::DailyChallenge& d) {
            d.type = 7;
            d.playCollect = true;
            d.claimable = claimable;
        });
        m_done = 0;
        ASSERT_NO_FATAL_FAILURE(Run(MapJobList::Make(MapJobKind::DailyChallengeMapCollect, Args())));
        EXPECT_EQ(m_done, 1);
        EXPECT_FLOAT_EQ(seconds, claimable ? 2.5f : 2.0f);
        EXPECT_TRUE(cleared);
    }
}

// The tournament's information shows only with more than three hours left.
TEST_F(MapJobsTest, TheTournamentInfoNeedsMoreThanThreeHoursLeft) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    struct Case {
        int64_t secondsLeft;
        int status;
        int minLevel;
        bool shown;
    };
    for (const Case c : {Case{10800, 1, 0, false}, Case{10801, 1, 0, true}, Case{20000, 2, 0, false},
                         Case{20000, 0, 41, true}, Case{20000, 0, 42, false}}) {
        Answer(Links().TournamentState, [c](MapJobLinks::Tournament& t) {
            t.exists = true;
            t.duration = c.secondsLeft;
            t.status = c.status;
            t.minLevel = c.minLevel;
        });
        const int before = Dialogs()->CountOf("TournamentInfo");
        m_done = 0;
        ASSERT_NO_FATAL_FAILURE(Run(MapJobList::Make(MapJobKind::TournamentInfoDialog, Args())));
        EXPECT_EQ(Dialogs()->CountOf("TournamentInfo") - before, c.shown ? 1 : 0)
            << c.secondsLeft << " s left, status " << c.status << ", min level " << c.minLevel;
        if (c.shown) {
            ASSERT_NO_FATAL_FAILURE(CancelTopDialog());
        }
        ASSERT_TRUE(host().RunUntil([this] { return m_done == 1; }, 300));
        host().RunFrames(10);
    }
}

// OK on the tournament's information goes on to the next level's dialog; the job waits for it.
TEST_F(MapJobsTest, TournamentInfoOkOpensThePreLevelDialogAndCompletesWhenThatCloses) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    Answer(Links().TournamentState, [](MapJobLinks::Tournament& t) {
        t.exists = true;
        t.duration = 20000;
    });
    ASSERT_NO_FATAL_FAILURE(Run(MapJobList::Make(MapJobKind::TournamentInfoDialog, Args())));
    ASSERT_TRUE(host().RunUntil(DialogUp, 300));
    Dialogs()->ActiveDialog()->OkClicked();
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("Prelevel") == 1 && DialogUp(); }, 300));
    EXPECT_EQ(m_done, 0) << "still waiting for the pre-level dialog";
    Dialogs()->ActiveDialog()->CancelClicked();
    ASSERT_TRUE(host().RunUntil([this] { return m_done == 1; }, 300));
}

TEST_F(MapJobsTest, TheTreasureJobOnMapStartNeverShowsTheClaims) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    Answer(Links().TreasureState, [](MapJobLinks::Treasure& t) { t.canClaim = t.claimInArena = t.claimInLevel = true; });
    ASSERT_NO_FATAL_FAILURE(Run(MapJobList::MakeTreasureDialogJob(TreasureDialogType::MapStart)));
    EXPECT_EQ(m_done, 1);
    // After a level the same state claims in the level's page.
    Answer(Links().TreasureState, [](MapJobLinks::Treasure& t) { t.canClaim = t.claimInLevel = true; });
    m_done = 0;
    ASSERT_NO_FATAL_FAILURE(Run(MapJobList::MakeTreasureDialogJob(TreasureDialogType::AfterLevel)));
    host().RunFrames(5);
    EXPECT_EQ(Dialogs()->CountOf("TreasureClaim"), 1);
    EXPECT_EQ(Dialogs()->CountOf("TreasureChestDetail"), 0);
}

// The treasure hunt's chest stands on the stop of its target level, and on no other.
TEST_F(MapJobsTest, TheTreasureHuntsChestStandsOnItsTargetStopAlone) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    ASSERT_NO_FATAL_FAILURE(StartTreasureHunt());
    const int target = MetaHelpers::Treasure()->GetTargetLevel();
    ASSERT_GT(target, 0);
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    std::vector<int> chests;
    for (MapPage* page : Pages()->createdPages())
        for (const auto& stop : page->RouteStops)
            if (stop && stop->TreasureChest) chests.push_back(stop->Level);
    EXPECT_EQ(chests, std::vector<int>{target});
}

// No pre-level dialog after the last level's first win, nor while a full star chest waits.
TEST_F(MapJobsTest, ThePreLevelJobStaysQuietAfterTheLastLevelAndBeforeAFullChest) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    MapJobArgs last = Args();
    last.level = 2340;
    ASSERT_NO_FATAL_FAILURE(Run(MapJobList::Make(MapJobKind::PreLevelDialog, last)));
    EXPECT_EQ(m_done, 1);

    Links().StarChestRecord = [] { return MapJobLinks::StarRecord{2, 40, LevelProgressType::Default}; };
    Links().StarChestClaimable = [] { return true; };
    m_done = 0;
    ASSERT_NO_FATAL_FAILURE(Run(MapJobList::Make(MapJobKind::PreLevelDialog, Args())));
    EXPECT_EQ(m_done, 1);
    host().RunFrames(5);
    EXPECT_EQ(Dialogs()->CountOf("Prelevel"), 0);
}

// Confirming the rating without a connection shows the no-connection popup and counts nothing.
TEST_F(MapJobsTest, RateUsConfirmedOfflineShowsNoConnectionAndCompletesWhenItCloses) {
    ASSERT_NO_FATAL_FAILURE(Reach(10));  // highest won 9, a rating level
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    ASSERT_NO_FATAL_FAILURE(Run(MapJobList::Make(MapJobKind::RateUsDialog, Args())));
    ASSERT_TRUE(host().RunUntil(DialogUp, 300));
    EXPECT_EQ(Dialogs()->CountOf("RateUs"), 1);
    engine::Application::setInternetReachability(engine::NetworkReachability::NotReachable);
    Dialogs()->ActiveDialog()->OkClicked();
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("NoConnection") == 1 && DialogUp(); }, 300));
    EXPECT_EQ(m_done, 0);
    Dialogs()->ActiveDialog()->OkClicked();
    ASSERT_TRUE(host().RunUntil([this] { return m_done == 1; }, 300));
    EXPECT_EQ(RateUsLogicHelper::ConfirmedCount(), 0);
    EXPECT_EQ(RateUsLogicHelper::CancelCount(), 0);
}

TEST_F(MapJobsTest, TheWaitJobTakesItsSeconds) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    const double start = engine::Time::timeAsDouble();
    double ended = -1;
    m_queue = std::make_unique<JobQueue>([&ended] { ended = engine::Time::timeAsDouble(); });
    m_queue->Queue(MapJobList::MakeTimeIntervalJob(0.2f));
    m_queue->Start();
    ASSERT_TRUE(host().RunUntil([&ended] { return ended >= 0; }, 300));
    EXPECT_GE(ended - start, 0.2 - 1e-6);
}

// A dialog the manager refuses to open twice never answers the second job; that job goes on.
TEST_F(MapJobsTest, AJobWhoseDialogIsAlreadyUpCompletesAtOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    Dialogs()->ShowFacebookSuccessDialog(nullptr);
    ASSERT_EQ(Dialogs()->CountOf("FacebookSuccess"), 1);
    ASSERT_NO_FATAL_FAILURE(Run(MapJobList::MakeFacebookDialogJob(FacebookDialogJobType::Connected, "", nullptr, nullptr)));
    EXPECT_EQ(m_done, 1);
    EXPECT_EQ(Dialogs()->CountOf("FacebookSuccess"), 1);
}

// A dialog that fires both of its actions still moves the queue on by one job only.
TEST_F(MapJobsTest, AJobCompletesOnceWhenBothItsActionsFire) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    int ok = 0, cancel = 0;
    auto job = MapJobList::MakeFacebookDialogJob(FacebookDialogJobType::Failed, "", [&ok] { ++ok; }, [&cancel] { ++cancel; });
    int completions = 0;
    job->JobComplete.Add([&completions] { ++completions; });
    job->OnOkClicked();
    job->OnCancelClicked();
    job->OnOkClicked();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1);
}

// After a first win: the list's jobs run in order up to the next pre-level dialog, and once
// that dialog is closed the touch block is down again and the list is gone.
TEST_F(MapJobsTest, TheAfterLevelListOfAFirstWinRunsInOrderAndLowersTheTouchBlock) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    LogManager::SetLogToConsole(true);
    LevelManager::LastPlayedLevel = 40;
    LevelManager::LastPlayedLevelWon = true;
    LevelManager::LastPlayedLevelWonFirstTime = true;
    LevelManager::LastPlayedLevelStarsWon = 3;
    MapManager::GamePlaySceneShown = true;
    m_log->Clear();
    host().LoadScene(MapScene::kName);
    host().RunFrame();
    MapManager* map = MapManager::GetCurrentMapManager();
    ASSERT_NE(map, nullptr);
    EXPECT_GT(map->hardBlockCount(), 0) << "the list holds the touch block while it runs";
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("Prelevel") == 1; }, 900));
    std::vector<std::string> ran;
    for (const std::string& line : m_log->messages())
        if (const size_t at = line.find("Executing Job: "); at != std::string::npos) ran.push_back(line.substr(at + 15));
    const std::vector<std::string> expected = {
        "MapSceneLoadingJob",      "TimeIntervalJob",        "PushNotificationPromptJob", "StarChestCollectJob",
        "TournamentStarCollectJob", "DailyChallengeMapCollectJob", "DailyChallengeDialogJob", "CrownStepUpAnimationJob",
        "RateUsDialogJob",          "TournamentListingDialogJob", "TreasureMapIconJob",      "PlayerLevelUpAnimationJob",
        "TreasureDialogJob",        "LeagueInfoDialogJob",    "NewLevelsDialogJob",        "DailyChallengeTutorialJob",
        "PreLevelDialogJob"};
    EXPECT_EQ(ran, expected);
    ASSERT_TRUE(host().RunUntil(DialogUp, 300));
    Dialogs()->ActiveDialog()->CancelClicked();
    ASSERT_TRUE(host().RunUntil([] { return !Pages()->afterLevelQueue(); }, 300)) << "the list is dropped at its end";
    EXPECT_EQ(map->hardBlockCount(), 0);
    EXPECT_FALSE(map->IsTouchesCancelled());
    EXPECT_FALSE(DialogManager::IsBackButtonDisabled());
}

// While the after-level list runs, the map's dialog queue holds what others put in it, and
// takes no job whose kind the list holds; it lets the rest go once the list is over.
TEST_F(MapJobsTest, TheMapsDialogQueueWaitsForTheAfterLevelList) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    LevelManager::LastPlayedLevel = 40;
    LevelManager::LastPlayedLevelWon = true;
    LevelManager::LastPlayedLevelWonFirstTime = true;
    MapManager::GamePlaySceneShown = true;
    host().LoadScene(MapScene::kName);
    host().RunFrame();
    ASSERT_NE(Pages()->afterLevelQueue(), nullptr);
    DialogManager::EnqueueDialogIfMapScene(MapJobList::Make(MapJobKind::PreLevelDialog, Args()));
    DialogManager::EnqueueDialogIfMapScene(
        MapJobList::MakeFacebookDialogJob(FacebookDialogJobType::Connected, "", nullptr, nullptr));
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("Prelevel") == 1 && DialogUp(); }, 900));
    EXPECT_EQ(Dialogs()->CountOf("FacebookSuccess"), 0) << "held while the list runs";
    Dialogs()->ActiveDialog()->CancelClicked();
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("FacebookSuccess") == 1; }, 300));
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(Dialogs()->CountOf("Prelevel"), 1) << "the second pre-level job was refused";
}

// A popup of the start-up list and news queued meanwhile never stand over each other: the
// map's dialog queue waits for the start-up list too.
TEST_F(MapJobsTest, TheMapsDialogQueueWaitsForTheStartUpList) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    Answer(Links().TreasureState, [](MapJobLinks::Treasure& t) { t.infoDialogDue = true; });
    host().LoadScene(MapScene::kName);
    host().RunFrames(2);
    ASSERT_NE(MapManager::GetCurrentMapManager()->startUpQueue(), nullptr);
    ASSERT_NE(Dialogs()->GetDialogQueue(), nullptr);
    EXPECT_FALSE(Dialogs()->GetDialogQueue()->IsQueueActive());
    DialogManager::EnqueueDialogIfMapScene(MapJobList::Make(MapJobKind::PreLevelDialog, Args()));
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("TreasureChestDetail") == 1 && DialogUp(); }, 900));
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(Dialogs()->CountOf("Prelevel"), 0) << "held while the start-up list runs";
    Links().TreasureState = [] { return MapJobLinks::Treasure{}; };
    Dialogs()->ActiveDialog()->CancelClicked();
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("Prelevel") == 1; }, 300)) << "then it runs";
    EXPECT_EQ(MapManager::GetCurrentMapManager()->startUpQueue(), nullptr);
    EXPECT_TRUE(Dialogs()->GetDialogQueue()->IsQueueActive());
}

// A booster won in a popup leaves in a burst of sparks that goes when it lands.
TEST_F(MapJobsTest, ABoosterFlightToTheAvatarLeavesInASparkBurst) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    engine::ui::Canvas* canvas = engine::ui::UiFactory::CreateCanvas("Popup");
    engine::ui::Image* reward = engine::ui::UiFactory::CreateImage("Reward", canvas->transform(), "UI/Star", {0, 0}, {120, 120});
    int landed = 0;
    RewardFlights::FlyBoosterToAvatar(Dialogs(), engine::Sprites::Load("UI/Star"), reward->gameObject(), [&] { ++landed; });
    engine::GameObject* burst = engine::GameObject::Find("ClaimRewardParticle");
    ASSERT_NE(burst, nullptr);
    auto* sparks = burst->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    host().RunFrames(3);
    EXPECT_GT(sparks->particleCount(), 0);
    ASSERT_TRUE(host().RunUntil([&] { return landed == 1; }, 300));
    EXPECT_EQ(engine::GameObject::Find("ClaimRewardParticle"), nullptr) << "gone with the landing";
}

// The map going while its list runs (the walk under way) leaves nothing held on the next map.
TEST_F(MapJobsTest, AMapLeftDuringItsListLeavesNoBlockOnTheNext) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    LevelManager::LastPlayedLevel = 40;
    LevelManager::LastPlayedLevelWon = true;
    LevelManager::LastPlayedLevelWonFirstTime = true;
    MapManager::GamePlaySceneShown = true;
    host().LoadScene(MapScene::kName);
    host().RunFrame();
    MapPlayer* avatar = Pages()->CurrentMapPlayer.get();
    ASSERT_TRUE(host().RunUntil([avatar] { return avatar->State() == PlayerAvatarState::Moving; }, 300));
    host().LoadScene(MapScene::kName);
    host().RunFrames(30);
    MapManager* map = MapManager::GetCurrentMapManager();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->hardBlockCount(), 0);
    EXPECT_FALSE(DialogManager::IsBackButtonDisabled());
    EXPECT_FALSE(DialogManager::BackButtonDisabled);
    EXPECT_EQ(Dialogs()->CountOf("Prelevel"), 0) << "the old list's last job does not run on the new map";
}

// The first map after the start runs the start-up list, in its order, and holds nothing after.
TEST_F(MapJobsTest, TheFirstMapAfterTheStartRunsTheStartUpList) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    LogManager::SetLogToConsole(true);
    m_log->Clear();
    host().LoadScene(MapScene::kName);
    host().RunFrames(3);
    std::vector<std::string> ran;
    for (const std::string& line : m_log->messages())
        if (const size_t at = line.find("Executing Job: "); at != std::string::npos) ran.push_back(line.substr(at + 15));
    EXPECT_EQ(ran, (std::vector<std::string>{"MapSceneLoadingJob", "LeagueListingDialogJob", "LeagueInfoDialogJob",
                                             "TournamentInfoDialogJob", "TournamentListingDialogJob", "TreasureDialogJob",
                                             "CrownStepUpAnimationJob", "FortuneWheelNewsJob", "DailyChallengeNewsJob",
                                             "FacebookDialogJob", "NewLevelsDialogJob", "DailyChallengeTutorialJob"}));
    MapManager* map = MapManager::GetCurrentMapManager();
    EXPECT_EQ(map->hardBlockCount(), 0);
    EXPECT_EQ(map->startUpQueue(), nullptr) << "dropped once done";
    EXPECT_EQ(Dialogs()->OpenDialogCount(), 0) << "nothing due, nothing shown";
}

// The events reply lands after the start-up list ran: each new event is announced once, by
// the map's dialog queue, and the crown rush stores its new event only once its popup showed.
TEST_F(MapJobsTest, EventsThatArriveAfterTheStartUpAreAnnouncedOnceEach) {
    ASSERT_NO_FATAL_FAILURE(Reach(31));
    UserIdHelper::Instance().SetUserId(4242);
    host().LoadScene(MapScene::kName);
    host().RunFrames(3);
    ASSERT_EQ(MapManager::GetCurrentMapManager()->startUpQueue(), nullptr) << "the start-up list has run";
    auto reply = [] {
        zorbel::protobuf::message::GetEventsResponseMessage answer;
        *answer.add_events() = testing_support::EventRow(601, GeneralEventManager::CROWN_RUSH, 3 * 86400);
        zorbel::protobuf::message::EventData wheel = testing_support::EventRow(602, GeneralEventManager::FORTUNE_WHEEL, 86400);
        wheel.set_data(FortuneWheelHelper::PrizeTableToJson(FortuneWheelHelper::CreateNewFortuneWheelPrizeData()));
        *answer.add_events() = wheel;
        GetEventsCommand command;
        command.CreateBackendGenericMessage();
        GetEventsReply(&command, ReplyReason::None, answer).PerformSuccessOperation();
    };
    reply();
    CrownRushEventManager* crown = GeneralEventManager::Instance().CrownRush();
    ASSERT_NE(crown, nullptr);
    EXPECT_TRUE(crown->ShouldShowInfoPopupAutomatically);
    EXPECT_FALSE(SimpleDbPropertyDao::Instance().FindValueByKey(crown->StateKey())) << "not stored before it is shown";
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("CrownInfo") == 1 && DialogUp(); }, 300));
    EXPECT_EQ(SimpleDbPropertyDao::Instance().FindValueByKey(crown->StateKey()).value_or(""), "601:0");
    EXPECT_FALSE(crown->ShouldShowInfoPopupAutomatically);
    Dialogs()->ActiveDialog()->CancelClicked();
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("FortuneWheel") == 1 && DialogUp(); }, 300))
        << "then the back end's wheel";
    Dialogs()->ActiveDialog()->CancelClicked();
    host().AdvanceSeconds(2.0);
    // The same events again, and a new map: nothing is announced twice.
    reply();
    host().AdvanceSeconds(2.0);
    EXPECT_EQ(Dialogs()->CountOf("CrownInfo"), 1);
    EXPECT_EQ(Dialogs()->CountOf("FortuneWheel"), 1);
    EXPECT_EQ(Dialogs()->OpenDialogCount(), 0);
}

// Replies of the back end, again and again, and later maps: each event the player was told of
// (and closed) is never announced again, whether the reply repeats it, changes its row, drops
// it and sends it back, or the game starts again; a tournament's claim the status answers
// raise shows once on the map it was raised on.
TEST_F(MapJobsTest, AnEventThePlayerWasToldOfIsNeverAnnouncedAgain) {
    ASSERT_NO_FATAL_FAILURE(Reach(31));
    UserIdHelper::Instance().SetUserId(4242);
    host().LoadScene(MapScene::kName);
    host().RunFrames(3);
    ASSERT_EQ(MapManager::GetCurrentMapManager()->startUpQueue(), nullptr) << "the start-up list has run";
    namespace pb = zorbel::protobuf::message;
    // One reply; `shorter` seconds off every duration make every row a changed one.
    auto reply = [](bool withTournament, int64_t shorter) {
        pb::GetEventsResponseMessage answer;
        if (withTournament) {
            pb::EventData tournament = testing_support::EventRow(701, GeneralEventManager::STAR_TOURNAMENT, 86400 - shorter);
            tournament.set_data(R"({"rewards":[{"id":1,"amount":500,"rank":1}]})");
            *answer.add_events() = tournament;
        }
        *answer.add_events() = testing_support::EventRow(601, GeneralEventManager::CROWN_RUSH, 3 * 86400 - shorter);
        pb::EventData wheel = testing_support::EventRow(602, GeneralEventManager::FORTUNE_WHEEL, 86400 - shorter);
        wheel.set_data(FortuneWheelHelper::PrizeTableToJson(FortuneWheelHelper::CreateNewFortuneWheelPrizeData()));
        *answer.add_events() = wheel;
        GetEventsCommand command;
        command.CreateBackendGenericMessage();
        GetEventsReply(&command, ReplyReason::None, answer).PerformSuccessOperation();
    };
    const std::vector<std::string> news = {"TournamentInfo", "CrownInfo", "FortuneWheel", "TournamentListing"};
    // What every map so far showed (a new map's dialog manager counts from nothing).
    std::vector<int> before(news.size(), 0);
    auto counts = [&news, &before] {
        std::vector<int> n = before;
        for (size_t i = 0; i < news.size(); ++i) n[i] += Dialogs()->CountOf(news[i]);
        return n;
    };
    auto newMap = [&] {
        before = counts();
        host().LoadScene(MapScene::kName);
        host().RunFrames(3);
    };
    // Closes every popup that comes up until none has come for two seconds.
    auto closeAll = [this] {
        for (int popups = 0; popups < 20; ++popups) {
            if (!host().RunUntil(DialogUp, 120)) return;
            Dialogs()->ActiveDialog()->CancelClicked();
            host().AdvanceSeconds(0.5);
        }
        ADD_FAILURE() << "the popups do not stop coming";
    };

    reply(true, 0);
    closeAll();
    ASSERT_EQ(counts(), (std::vector<int>{1, 1, 1, 0})) << "each new event told once";
    struct Step {
        const char* name;
        std::function<void()> run;
    } steps[] = {
        {"the same reply", [&] { reply(true, 0); }},
        {"every row changed", [&] { reply(true, 600); }},
        {"the tournament dropped", [&] { reply(false, 600); }},
        {"and sent back", [&] { reply(true, 1200); }},
        {"a later map", [&] {
             newMap();
             reply(true, 1800);
         }},
        {"a restart", [&] {
             GeneralEventManager::Instance().Init();
             MapManager::MapSceneShown = MapManager::GamePlaySceneShown = false;
             newMap();
             ASSERT_NE(GeneralEventManager::Instance().StarTournament(), nullptr);
             reply(true, 2400);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        closeAll();
        EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 0}));
    }

    // The status answers of a tournament the player joins and that then ends, each twice: the
    // joined standings and the claim are each shown once.
    UserIdHelper::Instance().UpdateNickName("Ayla");
    StarTournamentEventManager* tournament = GeneralEventManager::Instance().StarTournament();
    ASSERT_NE(tournament, nullptr);
    auto status = [] {
        pb::StStatusResponseMessage answer;
        answer.set_status(StatefulEventManager::StatusJoined);
        answer.set_groupid(9);
        answer.set_rank(1);
        pb::StMemberInfo* me = answer.add_members();
        me->set_userid(4242);
        me->set_nickname("Ayla");
        me->set_starcount(3);
        StGetStatusCommand command(9, true);
        command.CreateBackendGenericMessage();
        StGetStatusReply(&command, ReplyReason::None, answer).PerformSuccessOperation();
    };
    status();
    status();
    closeAll();
    EXPECT_EQ(counts()[3], 1) << "the joined standings, once";
    ASSERT_FALSE(tournament->ShouldShowClaimButton);
    if (!engine::WallClock::IsManual()) engine::WallClock::SetManual(engine::WallClock::UtcNowMicros());
    engine::WallClock::Advance(int64_t(86400) * 1000000);
    ASSERT_EQ(tournament->Duration(), 0);
    status();
    ASSERT_TRUE(tournament->ShouldShowClaimButton);
    status();
    closeAll();
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 2})) << "then the claim, once";
}

// A crown rush new to the player that nothing has shown yet is announced again after a restart.
TEST_F(MapJobsTest, ANewCrownRushNotYetShownIsStillNewAfterARestart) {
    UserIdHelper::Instance().SetUserId(4242);
    EventDataHelper::Instance().UpdateEventsFromBackend({testing_support::EventRow(601, GeneralEventManager::CROWN_RUSH, 86400)});
    ASSERT_TRUE(GeneralEventManager::Instance().CrownRush()->ShouldShowInfoPopupAutomatically);
    GeneralEventManager::Instance().Init();
    ASSERT_NE(GeneralEventManager::Instance().CrownRush(), nullptr);
    EXPECT_TRUE(GeneralEventManager::Instance().CrownRush()->ShouldShowInfoPopupAutomatically);
    // Once a level was played in it, it is no longer new.
    GeneralEventManager::Instance().CrownRush()->LevelStarted();
    GeneralEventManager::Instance().Init();
    EXPECT_FALSE(GeneralEventManager::Instance().CrownRush()->ShouldShowInfoPopupAutomatically);
}

// A loss runs its short list with the map's dialog queue held, and lets it go at the end.
TEST_F(MapJobsTest, TheListAfterALossRunsItsFourJobs) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    LogManager::SetLogToConsole(true);
    LevelManager::LastPlayedLevel = 41;
    LevelManager::LastPlayedLevelWon = false;
    MapManager::GamePlaySceneShown = true;
    m_log->Clear();
    host().LoadScene(MapScene::kName);
    host().RunFrames(3);
    ASSERT_EQ(Pages()->afterLevelQueue(), nullptr) << "nothing to show: the list ran through and went";
    std::vector<std::string> ran;
    for (const std::string& line : m_log->messages())
        if (const size_t at = line.find("Executing Job: "); at != std::string::npos) ran.push_back(line.substr(at + 15));
    EXPECT_EQ(ran, (std::vector<std::string>{"MapSceneLoadingJob", "TournamentListingDialogJob", "TournamentInfoDialogJob",
                                             "TreasureDialogJob"}));
    EXPECT_EQ(MapManager::GetCurrentMapManager()->hardBlockCount(), 0);
    EXPECT_EQ(Dialogs()->CountOf("Prelevel"), 0);
}

// Back on the map after a social-network connect, its result shows a moment later, once.
TEST_F(MapJobsTest, AConnectThatEndedShowsItsResultThroughTheMapsDialogQueue) {
    MapPageManager::ShowFacebookConnectedDialog = true;
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    EXPECT_FALSE(MapPageManager::ShowFacebookConnectedDialog);
    EXPECT_EQ(Dialogs()->CountOf("FacebookSuccess"), 0);
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("FacebookSuccess") == 1; }, 120));
    ASSERT_TRUE(host().RunUntil(DialogUp, 120));
    Dialogs()->ActiveDialog()->OkClicked();
    host().AdvanceSeconds(1.0);
    EXPECT_EQ(Dialogs()->CountOf("FacebookSuccess"), 1);
    EXPECT_EQ(Dialogs()->CountOf("FacebookLogout"), 0);
}

// Code below the map queues the map's own jobs by name; they run through the dialog queue.
TEST_F(MapJobsTest, JobsQueuedByNameRunOnTheMapsDialogQueue) {
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    Answer(Links().TournamentState, [](MapJobLinks::Tournament& t) {
        t.exists = true;
        t.duration = 20000;
    });
    DialogManager::EnqueueMapJob(DialogManager::MapQueuedJob::TournamentInfo);
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("TournamentInfo") == 1 && DialogUp(); }, 300));
    Dialogs()->ActiveDialog()->CancelClicked();
    host().AdvanceSeconds(1.0);
    // The idle tutorial leads on to the next level's dialog.
    int tutorials = 0;
    Answer(Links().DailyChallengeState, [](MapJobLinks::DailyChallenge& d) { d.tutorialDue = true; });
    Links().ShowDailyChallengeTutorial = [&tutorials](MapJobLinks::Done closed) {
        ++tutorials;
        closed();
        return true;
    };
    DialogManager::EnqueueMapJob(DialogManager::MapQueuedJob::DailyChallengeTutorialOnIdle);
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("Prelevel") == 1; }, 300));
    EXPECT_EQ(tutorials, 1);
}

// The star chest tutorials: the first at highest won level 2, the opening one while the chest
// is full below level 19, done for good past 18.
TEST_F(MapJobsTest, TheStarChestTutorialFlagsFollowTheHighestWonLevel) {
    ASSERT_NO_FATAL_FAILURE(Reach(3));  // highest won 2
    EXPECT_TRUE(MapTutorial::ShouldDisplayStarChestStarTutorial());
    MapTutorial::CompleteStarChestStartTutorial();
    EXPECT_FALSE(MapTutorial::ShouldDisplayStarChestStarTutorial());
    EXPECT_TRUE(MapTutorial::IsDone(MapTutorial::KeyStarChestStartTutorial));

    ASSERT_NO_FATAL_FAILURE(Reach(20));  // highest won 19
    EXPECT_FALSE(MapTutorial::IsDone(MapTutorial::KeyStarChestOpenTutorial));
    EXPECT_FALSE(MapTutorial::ShouldDisplayStarChestOpenTutorial());
    EXPECT_TRUE(MapTutorial::IsDone(MapTutorial::KeyStarChestOpenTutorial)) << "marked done past level 18";
    EXPECT_FALSE(MapTutorial::ShouldDisplayStarChestOpenTutorial());
}

TEST_F(MapJobsTest, TheDailyBonusTutorialIsDoneForGoodPastLevel26) {
    ASSERT_NO_FATAL_FAILURE(Reach(27));  // highest won 26
    const bool bonus = DailyBonusHelper::Instance().IsDailyBonusAvailable();
    EXPECT_EQ(MapTutorial::ShouldDisplayDailyBonusTutorial(), bonus);
    EXPECT_FALSE(MapTutorial::IsDone(MapTutorial::KeyDailyBonusTutorial)) << "level 26 leaves the flag unset";
    ASSERT_NO_FATAL_FAILURE(Reach(28));
    EXPECT_FALSE(MapTutorial::ShouldDisplayDailyBonusTutorial());
    EXPECT_TRUE(MapTutorial::IsDone(MapTutorial::KeyDailyBonusTutorial));
}

TEST_F(MapJobsTest, TheHighlightFramesCornersFadeInTogether) {
    engine::GameObject* go = engine::GameObject::Create("Cell");
    auto* cell = go->AddComponent<TutorialCellDisplayer>();
    std::vector<engine::SpriteRenderer*> corners;
    for (const char* name : {"TopLeft", "TopRight", "BottomLeft", "BottomRight"}) {
        auto* r = engine::GameObject::Create(name, go->transform())->AddComponent<engine::SpriteRenderer>();
        r->setColor(engine::Color{0.2f, 0.4f, 0.6f, 1.0f});
        corners.push_back(r);
    }
    cell->TopLeft = corners[0];
    cell->TopRight = corners[1];
    cell->BottomLeft = corners[2];
    cell->BottomRight = corners[3];
    cell->FadeIn();
    for (auto* r : corners) EXPECT_EQ(r->color().a, 0.0f);
    host().AdvanceSeconds(0.15);
    for (auto* r : corners) {
        EXPECT_GT(r->color().a, 0.0f);
        EXPECT_LT(r->color().a, TutorialCellDisplayer::kCornerAlpha);
    }
    host().AdvanceSeconds(0.3);
    for (auto* r : corners) {
        EXPECT_NEAR(r->color().a, 160.0f / 255.0f, 1e-4f);
        EXPECT_EQ(r->color().r, 1.0f) << "white";
    }
}

// The overlay's second removal, while the first one fades, does nothing.
TEST_F(MapJobsTest, TheTutorialOverlayRemovesItselfOnce) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    engine::GameObject* go = engine::GameObject::Create("MapTutorialOverlay");
    auto* overlay = go->AddComponent<MapTutorial>();
    int removed = 0, hidden = 0;
    overlay->Init("Collect stars", {0, 0, 0}, [&removed] { ++removed; }, [&hidden] { ++hidden; }, 7.2f, 12.8f);
    overlay->FadeInBackground();
    overlay->OnClick();
    overlay->OnClick();
    overlay->Remove(false, 0.3f);
    overlay->BackgroundClicked();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(hidden, 0) << "a removing overlay hides nothing";
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(engine::GameObject::Find("MapTutorialOverlay"), nullptr);
}

// The celebration holds the map's touches while its 15 coins fly, counts the balance up once
// from the first landing, and gives everything back when the last one has landed.
TEST_F(MapJobsTest, TheTournamentCelebrationLandsItsCoinsAndGivesTheMapBack) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    std::vector<std::pair<int, int>> countUps;
    int pulses = 0, released = 0, done = 0;
    Links().CoinImagePosition = [] { return std::optional<engine::Vector3>(engine::Vector3{2.5f, 6.0f, 0}); };
    Links().AnimateBalanceFrom = [&countUps](int from, int to) { countUps.emplace_back(from, to); };
    Links().PulseCoinImage = [&pulses] { ++pulses; };
    Links().EnableUpdatingBalance = [&released] { ++released; };
    MapManager* map = MapManager::GetCurrentMapManager();
    Dialogs()->ShowTournamentCelebration(1, 350, 250, [&done] { ++done; });
    auto* overlay = engine::FindObjectOfType<CelebrationScript>();
    ASSERT_NE(overlay, nullptr);
    host().RunFrames(5);
    EXPECT_FALSE(map->Scrollable) << "the map takes no touches meanwhile";
    map->EnableAllTouches();
    host().RunFrame();
    EXPECT_FALSE(map->Scrollable) << "touches let in meanwhile are cancelled again";
    // The last coin travels 0.22 + 0.4 + 14 x 0.07 s.
    ASSERT_TRUE(host().RunUntil([&done] { return done > 0; }, 300));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(pulses, CelebrationScript::kCoinCount);
    EXPECT_EQ(countUps, (std::vector<std::pair<int, int>>{{100, 350}}));
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(map->Scrollable);
    host().RunFrames(2);
    EXPECT_EQ(engine::FindObjectOfType<CelebrationScript>(), nullptr);
}

TEST_F(MapJobsTest, TheBoosterRewardOverlayHoldsTheMapUntilItsAnimationEnds) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    int done = 0, released = 0;
    Links().EnableUpdatingBalance = [&released] { ++released; };
    MapManager* map = MapManager::GetCurrentMapManager();
    Dialogs()->ShowTournamentRewardCelebration([&done] { ++done; });
    auto* overlay = engine::FindObjectOfType<TournamentBoosterRewardCelebration>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(map->Scrollable);
    host().AdvanceSeconds(TournamentBoosterRewardCelebration::kEndSeconds - 0.2);
    EXPECT_EQ(done, 0);
    host().AdvanceSeconds(0.4);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(map->Scrollable);
    host().RunFrames(2);
    EXPECT_EQ(engine::FindObjectOfType<TournamentBoosterRewardCelebration>(), nullptr);
}

// The plain overlay shows its message over a dimmed map; its continue button removes it.
TEST_F(MapJobsTest, TheTutorialOverlaysContinueButtonRemovesIt) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    int removed = 0, hidden = 0;
    MapTutorial* t = MapTutorial::Create();
    t->Init("Collect stars to open the star chest!", {0, 1, 0}, [&removed] { ++removed; }, [&hidden] { ++hidden; }, 7.68f,
            13.65f);
    t->FadeInBackground();
    t->ShowDialog(true);
    t->ShowArrow({-2.5f, 4.5f, 0}, 0, 0.3f);
    host().AdvanceSeconds(0.5);
    EXPECT_NEAR(t->BlackBackground->color().a, MapTutorial::kBackdropAlpha, 1e-3f);
    EXPECT_NEAR(t->MessagePanel->transform()->localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(t->MessageText->text(), "Collect stars to open the star chest!");
    // A tap on the button is the panel's alone: the backdrop behind it does not hide it.
    const auto at = engine::ui::UiDriver::ScreenPointOf(t->ContinueButton.get());
    ASSERT_TRUE(at.has_value());
    engine::Input::QueuePointerDown(*at);
    host().RunFrame();
    engine::Input::QueuePointerUp(*at);
    host().RunFrame();
    host().AdvanceSeconds(0.5);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(engine::GameObject::Find("MapTutorial"), nullptr);

    // A tap beside the panel hides the overlay and removes it.
    removed = hidden = 0;
    MapTutorial* again = MapTutorial::Create();
    again->Init("Again", {0, 1, 0}, [&removed] { ++removed; }, [&hidden] { ++hidden; }, 7.68f, 13.65f);
    again->ShowDialog(true);
    host().AdvanceSeconds(0.5);
    engine::Input::QueuePointerDown({360.0f, 200.0f});
    host().RunFrame();
    engine::Input::QueuePointerUp({360.0f, 200.0f});
    host().RunFrame();
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(removed, 1);
}

// With the game's own wiring: after a first win the won stars fly from the level's stop into
// the star chest button, then the tournament button counts them, the treasure button plays the
// step won, the avatar walks, and the next level's dialog opens; closing it gives the map back.
TEST_F(MapJobsTest, AfterAFirstWinTheStarsFlyIntoTheEventButtonsAndTheListGivesTheMapBack) {
    ASSERT_NO_FATAL_FAILURE(Reach(40));  // highest won 39
    ASSERT_NO_FATAL_FAILURE(JoinTournament());
    ASSERT_NO_FATAL_FAILURE(StartTreasureHunt());
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(40, 5000, 3));
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, 5, false, false);
    MetaHelpers::StarChest()->AddStars(3, 40, LevelProgressType::Default);
    LevelManager::LastPlayedLevel = 40;
    LevelManager::LastPlayedLevelWon = true;
    LevelManager::LastPlayedLevelWonFirstTime = true;
    LevelManager::LastPlayedLevelStarsWon = 3;
    LevelManager::LastPlayedLevelType = LevelProgressType::Default;
    MapManager::GamePlaySceneShown = true;
    LogManager::SetLogToConsole(true);
    m_log->Clear();
    host().LoadScene(MapScene::kName);
    host().RunFrame();
    MapManager* map = MapManager::GetCurrentMapManager();
    ASSERT_NE(map, nullptr);
    StarChestMapButton* chest = StarChestMapButton::Current();
    TournamentButtonScript* tournament = TournamentButtonScript::OnMap();
    TreasureEventMapButtonScript* treasure = TreasureEventMapButtonScript::OnMap();
    ASSERT_TRUE(chest && tournament && treasure);
    EXPECT_EQ(chest->StarText->text(), "5/20") << "the count from before the level until the stars land";

    ASSERT_TRUE(host().RunUntil([tournament] { return tournament->StarText->text() == "+3"; }, 900))
        << "the tournament's stars never came";
    EXPECT_EQ(chest->buttonArrivals(), 3) << "the chest's three stars landed before the tournament's turn";
    EXPECT_EQ(chest->StarText->text(), "8/20");
    EXPECT_TRUE(tournament->IsButtonVisible());
    EXPECT_GT(map->hardBlockCount(), 0) << "the touch block stays up while the list runs";

    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("Prelevel") == 1 && DialogUp(); }, 900))
        << "the next pre-level dialog did not open";
    EXPECT_EQ(treasure->PlayingState(), TreasureEventMapButtonScript::kCollect) << "the hunt's step was played";
    EXPECT_TRUE(m_log->Contains("[Star Collect] Playing star animation for level: 40 gainedStars 3"));
    const std::vector<std::string> ran = JobsRun();
    ASSERT_GE(ran.size(), 5u);
    EXPECT_EQ(ran.back(), "PreLevelDialogJob");
    const auto at = [&ran](const char* name) { return std::find(ran.begin(), ran.end(), name) - ran.begin(); };
    EXPECT_LT(at("StarChestCollectJob"), at("TournamentStarCollectJob"));
    EXPECT_LT(at("TournamentStarCollectJob"), at("TreasureMapIconJob"));
    EXPECT_EQ(Dialogs()->OpenDialogCount(), 1) << "no other dialog on the way";

    Dialogs()->ActiveDialog()->CancelClicked();
    ASSERT_TRUE(host().RunUntil([] { return !Pages()->afterLevelQueue(); }, 300));
    EXPECT_EQ(map->hardBlockCount(), 0);
    EXPECT_FALSE(map->IsTouchesCancelled());
    EXPECT_FALSE(DialogManager::IsBackButtonDisabled());
    EXPECT_FALSE(DialogManager::BackButtonDisabled);
}

// Each of the buttons' animations hands its end on when the button goes before it has ended,
// and at once when the map has no such button, so no list waits for ever.
TEST_F(MapJobsTest, AButtonAnimationEndsWhenItsButtonGoesOrIsMissing) {
    ASSERT_NO_FATAL_FAILURE(Reach(40));
    ASSERT_NO_FATAL_FAILURE(JoinTournament());
    ASSERT_NO_FATAL_FAILURE(StartTreasureHunt());
    ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(40, 5000, 3));
    struct Case {
        const char* name;
        engine::Ref<engine::Component> MapCanvas::*slot;
        std::function<void(testing_support::MapJobLinksFake&, MapJobLinks::Done)> play;
    };
    const std::vector<Case> cases = {
        {"star chest", &MapCanvas::StarChestMapButton,
         [](testing_support::MapJobLinksFake& l, MapJobLinks::Done done) {
             RouteStop* stop = Pages()->GetLevelStopForLevel(40);
             ASSERT_TRUE(stop && stop->CurrentMapLevelStop);
             l.SendStarsToStarChestButton(stop->CurrentMapLevelStop->GetActiveStarRenderers(3), std::move(done));
         }},
        {"tournament", &MapCanvas::TournamentButton,
         [](testing_support::MapJobLinksFake& l, MapJobLinks::Done done) { l.SendStarsToTournamentButton(3, std::move(done)); }},
        {"treasure", &MapCanvas::TreasureButton,
         [](testing_support::MapJobLinksFake& l, MapJobLinks::Done done) { l.PlayLevelWinForTreasureButton(std::move(done)); }},
        {"daily challenge", &MapCanvas::DailyChallengeMapButton,
         [](testing_support::MapJobLinksFake& l, MapJobLinks::Done done) { l.SendCollectToDailyChallengeButton(7, 1, 2.0f, std::move(done)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        Pages()->AdjustCameraPositionToPlayer(40);
        host().AdvanceSeconds(1.1);  // the event buttons' first refresh
        MapCanvas* canvas = MapCanvas::Current();
        ASSERT_NE(canvas, nullptr);
        engine::Ref<engine::Component> button = canvas->*c.slot;
        ASSERT_TRUE(button && button->gameObject()->activeInHierarchy()) << "the button stands on the map";
        int done = 0;
        ASSERT_NO_FATAL_FAILURE(c.play(Links(), [&done] { ++done; }));
        host().RunFrames(5);
        EXPECT_EQ(done, 0) << "still playing";
        engine::Object::Destroy(button->gameObject());
        host().RunFrames(3);
        EXPECT_EQ(done, 1) << "ended with its button";

        canvas->*c.slot = nullptr;
        done = 0;
        ASSERT_NO_FATAL_FAILURE(c.play(Links(), [&done] { ++done; }));
        EXPECT_EQ(done, 1) << "no button: over at once";
        host().RunFrames(3);
        EXPECT_EQ(done, 1);
    }
    // A tutorial needs its button: without one the links report nothing shown.
    MapCanvas::Current()->StarChestMapButton = nullptr;
    MapCanvas::Current()->DailyChallengeMapButton = nullptr;
    EXPECT_FALSE(Links().ShowStarChestTutorial([] {}));
    EXPECT_FALSE(Links().ShowStarChestFirstTutorial([] {}));
    EXPECT_FALSE(Links().ShowDailyChallengeTutorial([] {}));
}

// Stars won on a stop that shows none of them still count into the chest: the button counts
// up without a flight, drops the level's record, and ends.
TEST_F(MapJobsTest, StarsWithNothingToFlyStillReachTheChestsCount) {
    ASSERT_NO_FATAL_FAILURE(Reach(11));
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, 4, false, false);
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    StarChestMapButton* chest = StarChestMapButton::Current();
    ASSERT_TRUE(chest && chest->gameObject()->activeInHierarchy());
    MetaHelpers::StarChest()->AddStars(2, 10, LevelProgressType::Default);
    int done = 0;
    Links().SendStarsToStarChestButton({}, [&done] { ++done; });
    ASSERT_TRUE(host().RunUntil([&done] { return done > 0; }, 120));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(MetaHelpers::StarChest()->Dto.StarCount, 0) << "the record is used up";
    EXPECT_EQ(chest->buttonArrivals(), 0);
    EXPECT_EQ(chest->StarText->text(), "6/20");
}

// The star chest's tutorials after the stars have landed lift the button, and the collect job
// waits until the player is done: the first one until it is closed, the opening one (a full
// chest) until the chest's page opened by the tap has closed.
TEST_F(MapJobsTest, TheStarChestJobWaitsForItsTutorialToClose) {
    struct Case {
        const char* name;
        int highestWon;
        int chestStars;  // the chest's stars before the level's two
        const char* flag;
        engine::Ref<engine::GameObject> StarChestMapButton::*tutorial;
        std::function<void(StarChestMapButton&)> close;
    };
    const std::vector<Case> cases = {
        {"first", 2, 0, MapTutorial::KeyStarChestStartTutorial, &StarChestMapButton::FirstTutorialGO,
         [](StarChestMapButton& chest) { chest.OnCloseFirstTutorialClicked(); }},
        {"opening", 10, 18, MapTutorial::KeyStarChestOpenTutorial, &StarChestMapButton::TutorialGO,
         [this](StarChestMapButton& chest) {
             chest.OnButtonClicked();
             ASSERT_TRUE(StarChestClaimPageScript::IsOpen()) << "the tap opens the chest's page";
             host().RunFrames(30);
             EXPECT_EQ(m_done, 0) << "waits for the page";
             auto* page = engine::FindObjectOfType<StarChestClaimPageScript>();
             ASSERT_NE(page, nullptr);
             page->CloseDialog();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetGame();
        ASSERT_NO_FATAL_FAILURE(Reach(c.highestWon + 1));
        ASSERT_TRUE(LevelHelper::Instance().SaveOrUpdateLevel(c.highestWon, 5000, 3));
        InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, c.chestStars, false, false);
        ASSERT_NO_FATAL_FAILURE(OpenMap());
        Pages()->AdjustCameraPositionToPlayer(c.highestWon);
        host().RunFrames(2);
        StarChestMapButton* chest = StarChestMapButton::Current();
        ASSERT_TRUE(chest && chest->gameObject()->activeInHierarchy());
        // The level's two stars, as its win records them for the chest.
        MetaHelpers::StarChest()->AddStars(2, c.highestWon, LevelProgressType::Default);
        m_done = 0;
        ASSERT_NO_FATAL_FAILURE(Run(MapJobList::Make(MapJobKind::StarChestCollect, Args())));
        engine::Ref<engine::GameObject> shown = (*chest).*c.tutorial;
        ASSERT_TRUE(host().RunUntil([shown] { return shown && shown->activeSelf(); }, 600)) << "no tutorial";
        EXPECT_EQ(chest->buttonArrivals(), 2) << "after the stars landed";
        EXPECT_TRUE(chest->lifted());
        EXPECT_TRUE(chest->TutorialDim->activeSelf()) << "the map is dimmed under the button";
        EXPECT_TRUE(MapTutorial::IsDone(c.flag));
        host().RunFrames(30);
        EXPECT_EQ(m_done, 0) << "waits for the player";
        ASSERT_NO_FATAL_FAILURE(c.close(*chest));
        ASSERT_TRUE(host().RunUntil([this] { return m_done == 1; }, 120));
        EXPECT_FALSE(chest->lifted());
        EXPECT_FALSE(chest->TutorialDim->activeSelf());
        EXPECT_FALSE(DialogManager::BackButtonDisabled);
    }
    // A map left while a tutorial is up leaves the back key free.
    StarChestMapButton::Current()->ShowFirstTutorial([] {});
    ASSERT_TRUE(DialogManager::BackButtonDisabled);
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    EXPECT_FALSE(DialogManager::BackButtonDisabled);
}

// The wheel's tutorial: the overlay holds the map's touches and lifts the button; the first
// tap on the wheel closes it for good and opens the wheel. The wheel's helper of this edition
// never asks for it.
TEST_F(MapJobsTest, TheWheelTutorialClosesForGoodAtTheFirstTapOfTheWheel) {
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    EXPECT_FALSE(Links().FortuneWheelTutorialDue());
    MapCanvas* canvas = MapCanvas::Current();
    ASSERT_NE(canvas, nullptr);
    // Every side button of the map reaches the canvas's facade.
    EXPECT_TRUE(canvas->StarChestMapButton && canvas->TournamentButton && canvas->TreasureButton &&
                canvas->DailyChallengeMapButton && canvas->LeagueButton);
    auto* league = dynamic_cast<LeagueButtonScript*>(canvas->LeagueButton.get());
    ASSERT_NE(league, nullptr);
    canvas->SetLeagueButtonVisible(false);
    EXPECT_FALSE(league->allowedVisible);
    auto* wheel = dynamic_cast<FortuneWheelMapButton*>(canvas->FortuneWheelGO.get());
    ASSERT_NE(wheel, nullptr) << "the wheel's button reaches the canvas";
    Links().ShowFortuneWheelTutorial();
    EXPECT_FALSE(canvas->IsFortuneWheelTutorialActive()) << "not asked for: nothing shows";

    MapManager* map = MapManager::GetCurrentMapManager();
    wheel->OpenTutorial();
    EXPECT_TRUE(canvas->IsFortuneWheelTutorialActive());
    EXPECT_FALSE(map->Scrollable) << "the map takes no touches meanwhile";
    EXPECT_TRUE(wheel->Canvas->overrideSorting());
    EXPECT_EQ(wheel->Canvas->sortingLayerName(), "VeryFront");
    EXPECT_TRUE(wheel->CanvasGroup->ignoreParentGroups());

    // A wheel with its eight prizes runs, so the tap opens its popup.
    FortuneWheelHelper::Instance().Init(2, FortuneWheelHelper::CreateNewFortuneWheelPrizeData(), 0,
                                             FortuneWheelData(0, 0), false);
    wheel->OnButtonClicked();
    EXPECT_FALSE(canvas->IsFortuneWheelTutorialActive());
    EXPECT_TRUE(map->Scrollable);
    EXPECT_FALSE(wheel->Canvas->overrideSorting());
    EXPECT_FALSE(wheel->CanvasGroup->ignoreParentGroups());
    EXPECT_TRUE(host().RunUntil([] { return Dialogs()->OpenDialogCount() > 0; }, 120)) << "the wheel opens";
    wheel->OpenTutorial();
    EXPECT_FALSE(canvas->IsFortuneWheelTutorialActive()) << "gone for this visit";
}

// The daily challenge's tutorial while the map is idle: the button asks for it once it shows,
// the tutorial lifts the button until the player taps it, the challenge popup opened by that
// tap leads on to the next level's dialog, and the tutorial never comes again.
TEST_F(MapJobsTest, TheIdleDailyChallengeTutorialLeadsThroughItsPopupToTheNextLevel) {
    // Noon, far from the day's end, when a new challenge may start.
    struct ClockGuard {
        bool manual = engine::WallClock::IsManual();
        int64_t now = engine::WallClock::UtcNowMicros();
        int32_t offset = engine::WallClock::LocalOffsetSeconds();
        ~ClockGuard() {
            if (!manual) {
                engine::WallClock::UseSystem();
                return;
            }
            engine::WallClock::SetManual(now);
            engine::WallClock::SetManualLocalOffset(offset);
        }
    } guard;
    engine::WallClock::SetManual((1767484800LL + 12 * 3600) * 1000000);
    engine::WallClock::SetManualLocalOffset(0);
    ASSERT_NO_FATAL_FAILURE(Reach(41));
    DailyChallengeHelper* daily = MetaHelpers::DailyChallenge();
    ASSERT_NE(daily, nullptr);
    ASSERT_TRUE(daily->ShouldCreateNewDailyChallenge());
    ASSERT_TRUE(daily->ShouldShowTutorial());
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    DailyChallengeMapButton* button = DailyChallengeMapButton::Instance();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(host().RunUntil([button] { return button->tutorialShown(); }, 300)) << "the idle tutorial did not show";
    EXPECT_TRUE(DialogManager::IsBackButtonDisabled());
    EXPECT_FALSE(daily->ShouldShowTutorial()) << "recorded as shown";
    host().AdvanceSeconds(2.0);
    EXPECT_EQ(Dialogs()->OpenDialogCount(), 0) << "the tutorial waits for the player";

    button->OnMapButtonClick();
    EXPECT_FALSE(button->tutorialShown());
    EXPECT_FALSE(DialogManager::IsBackButtonDisabled());
    ASSERT_NO_FATAL_FAILURE(CancelTopDialog());
    EXPECT_EQ(Dialogs()->CountOf("DailyChallenge"), 1);
    ASSERT_TRUE(host().RunUntil([] { return Dialogs()->CountOf("Prelevel") == 1 && DialogUp(); }, 300))
        << "the next level's dialog follows";
    Dialogs()->ActiveDialog()->CancelClicked();
    host().AdvanceSeconds(3.0);
    EXPECT_FALSE(button->tutorialShown()) << "once only";
    EXPECT_EQ(Dialogs()->CountOf("Prelevel"), 1);

    // Back from a level that made progress the button holds the bar from before it; when the
    // challenge's popup is not due after the level, its job lets the button go at once.
    daily->ShouldPlayMapButtonCollectAnimation = true;
    ASSERT_NO_FATAL_FAILURE(OpenMap());
    button = DailyChallengeMapButton::Instance();
    ASSERT_TRUE(button && button->waitingForCollect());
    daily->ShouldPlayMapButtonCollectAnimation = false;
    m_done = 0;
    ASSERT_NO_FATAL_FAILURE(Run(MapJobList::Make(MapJobKind::DailyChallengeDialog, Args())));
    EXPECT_EQ(m_done, 1);
    EXPECT_FALSE(button->waitingForCollect());
}

}  // namespace map_jobs_test
