// The locator, the event hub, the crash reporter's breadcrumbs, the push front and the
// session flags.
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/EndLevelData.h"
#include "app/HelperLocator.h"
#include "engine/SettingsStore.h"
#include "ShellTest.h"

namespace app_shell_test {
namespace {

using namespace tamrik;

using ServicesTest = ShellTest;

// Addresses are compared, not contents: what one caller stores through an accessor is seen by the
// next caller only if both get the same object. The factory is the opposite, since its result
// belongs to whoever asked and the locator does not know of it.
TEST_F(ServicesTest, EveryAccessorHandsOutOneObjectAndTheFactoryANewOneEachTime) {
    // The slots that layers above the shell define are checked with them (tests/startup).
    EXPECT_EQ(&HelperLocator::SessionDataHelper(), &HelperLocator::SessionDataHelper());
    EXPECT_EQ(&HelperLocator::PushNotificationHelper(), &HelperLocator::PushNotificationHelper());
    EXPECT_EQ(&HelperLocator::GetCrashReportHelper(), &HelperLocator::GetCrashReportHelper());
    EXPECT_EQ(&HelperLocator::GetNotificationCenter(), &HelperLocator::GetNotificationCenter());
    EXPECT_EQ(&HelperLocator::GetITournamentHelper(), &HelperLocator::GetITournamentHelper());
    EXPECT_EQ(&HelperLocator::CoinStoreHelper(), &HelperLocator::CoinStoreHelper());
    EXPECT_EQ(&HelperLocator::TimeCheatHelper(), &HelperLocator::TimeCheatHelper());
    EXPECT_EQ(&HelperLocator::MapInitializeHelper(), &HelperLocator::MapInitializeHelper());
    EXPECT_EQ(&HelperLocator::GetPersistedFriendsHelper(), &HelperLocator::GetPersistedFriendsHelper());
    EXPECT_EQ(&HelperLocator::GetIFacebookImageHelper(), &HelperLocator::GetIFacebookImageHelper());

    // Both objects stay alive in a and b while they are compared. If the first were freed before
    // the second was made, the second could be given the same address and the inequality would
    // fail by chance.
    auto a = HelperFactory::GetSessionDataHelper();
    auto b = HelperFactory::GetSessionDataHelper();
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a.get(), &HelperLocator::SessionDataHelper());
    EXPECT_NE(HelperFactory::GetNotificationCenter().get(), &HelperLocator::GetNotificationCenter());
}

TEST_F(ServicesTest, AHelperWhoseConstructionNeedsAnotherMakesThatOneToo) {
    // The clock-cheat helper reports through the crash reporter it is given when made.
    TimeCheatHelper& cheat = HelperLocator::TimeCheatHelper();
    // The reporter is asked for only after the cheat helper, so it was the helper's construction
    // that had to make it. Swapping the two lines would still pass but would no longer show that.
    CrashReportHelper& crash = HelperLocator::GetCrashReportHelper();
    EXPECT_EQ(cheat.crashReport(), &crash) << "made with the locator's own crash reporter";
    EXPECT_FALSE(crash.started()) << "the locator makes helpers, it does not start them";
}

// ---- Event hub ------------------------------------------------------------------------------

TEST_F(ServicesTest, RaisingWithoutObserversDoesNothingAndDuplicatesAreCalledAndRemovedOneByOne) {
    NotificationCenter& hub = HelperLocator::GetNotificationCenter();
    // With no observers, getting past these two calls without a throw is the whole check.
    hub.TriggerInboxUpdated();
    hub.TriggerLevelStarted(LevelProgressType::Default, 3, false);

    int calls = 0;
    // Only the address of key counts, as the identity both observers are added under; the test
    // never reads its value.
    int key = 0;
    hub.OnInboxUpdated.Add(&key, [&] { ++calls; });
    hub.OnInboxUpdated.Add(&key, [&] { ++calls; });
    hub.TriggerInboxUpdated();
    EXPECT_EQ(calls, 2);
    // One call takes out one of the two entries held under the key. The count therefore goes from
    // 2 to 3 with the entry that is left, and stays at 3 once the second call has removed that one
    // too.
    hub.OnInboxUpdated.RemoveKey(&key);
    hub.TriggerInboxUpdated();
    EXPECT_EQ(calls, 3);
    hub.OnInboxUpdated.RemoveKey(&key);
    hub.TriggerInboxUpdated();
    EXPECT_EQ(calls, 3);
    // Removing an observer that is not there changes nothing.
    EXPECT_FALSE(hub.OnInboxUpdated.RemoveKey(&key));
}

TEST_F(ServicesTest, ObserversRunInTheOrderAddedWithTheTriggersArguments) {
    NotificationCenter& hub = HelperLocator::GetNotificationCenter();
    std::vector<std::string> seen;
    // Each observer puts its own number before the arguments, so the single comparison below
    // checks the order of the calls and also that from and to arrive unswapped.
    hub.OnSceneLoadingStarted.Add([&](const std::string& from, const std::string& to) { seen.push_back("1:" + from + ">" + to); });
    hub.OnSceneLoadingStarted.Add([&](const std::string& from, const std::string& to) { seen.push_back("2:" + from + ">" + to); });
    hub.SceneLoadingStarted("NewMapScene", "GamePlayScene");
    EXPECT_EQ(seen, (std::vector<std::string>{"1:NewMapScene>GamePlayScene", "2:NewMapScene>GamePlayScene"}));

    int started = 0, stopped = 0;
    hub.OnGamePlayStarted.Add([&] { ++started; });
    hub.OnGamePlayStoped.Add([&] { ++stopped; });
    hub.TriggerGamePlayStateChanged(true);
    hub.TriggerGamePlayStateChanged(false);
    // The repeated false raises the event again: the trigger does not compare with the state given
    // before, hence two stops for one start. Observers have to put up with a stop that follows a
    // stop.
    hub.TriggerGamePlayStateChanged(false);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 2);
}

TEST_F(ServicesTest, AGuardedTriggerReportsAFailingObserverSkipsTheRestAndReturns) {
    NotificationCenter& hub = HelperLocator::GetNotificationCenter();
    bool secondCalled = false;
    // The throwing observer has to be added first. Observers run in the order added, so the second
    // one could run only if the trigger went on after the failure.
    hub.OnLevelWon.Add([](const EndLevelData&) { throw std::runtime_error("observer broke"); });
    hub.OnLevelWon.Add([&](const EndLevelData&) { secondCalled = true; });
    EXPECT_NO_THROW(hub.TriggerLevelWon(EndLevelData{}));
    EXPECT_FALSE(secondCalled);
    const auto& reports = HelperLocator::GetCrashReportHelper().exceptions();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].operation, "TriggerLevelWon");
    EXPECT_EQ(reports[0].message, "");
    // The exception's own text is kept in the stack trace field, while the message field holds the
    // trigger's fixed text, which is empty for this one.
    EXPECT_NE(reports[0].stackTrace.find("observer broke"), std::string::npos);
}

TEST_F(ServicesTest, EachGuardedTriggerReportsUnderItsOwnNameAndMessage) {
    struct Case {
        // Each case carries a function that adds a throwing observer and raises the matching
        // trigger, beside the operation and message the reporter must then hold.
        const char* operation;
        const char* message;
        const char* logLine;  // empty: no error line
        std::function<void(NotificationCenter&)> fail;
    };
    // The cases hold boom by reference and run it only in the loop below, so it has to be declared
    // before the vector and outlive it.
    const auto boom = [] { throw std::runtime_error("boom"); };
    const std::vector<Case> cases = {
        {"TriggerLevelStarted", "", "",
         [&](NotificationCenter& h) {
             h.OnLevelStarted.Add([&](LevelProgressType, int, bool) { boom(); });
             h.TriggerLevelStarted(LevelProgressType::Default, 1, false);
         }},
        {"TriggerLevelFailed", "", "",
         [&](NotificationCenter& h) {
             h.OnLevelFailed.Add([&](const EndLevelData&) { boom(); });
             h.TriggerLevelFailed(EndLevelData{});
         }},
        {"TriggerMapManagerAwake", "Map Manager Awake exception", "Map Manager Awake exception: boom",
         [&](NotificationCenter& h) {
             h.OnMapManagerAwake.Add([&] { boom(); });
             h.TriggerMapManagerAwake();
         }},
        {"TriggerBuyCoinsWillOpen", "Buy Coins observer exception", "Buy Coins observer exception: boom",
         [&](NotificationCenter& h) {
             h.OnBuyCoinsWillOpen.Add([&](const std::string&) { boom(); });
             h.TriggerBuyCoinsWillOpen("map");
         }},
        {"TriggerHollinLoginFinished", "MobileInit Observer Exception", "MobileInit Observer Exception: boom",
         [&](NotificationCenter& h) {
             h.OnHollinLoginFinished.Add([&](bool) { boom(); });
             h.TriggerHollinLoginFinished(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // The reporter would otherwise still hold the reports of earlier cases, and the expected
        // size of 1 would fail from the second case on. The hub is fetched after the reset so that
        // it belongs to the same fresh set of helpers as the reporter.
        HelperLocator::ResetStatics();
        // A line left by an earlier case must not satisfy the log check of this one.
        m_log->Clear();
        NotificationCenter& hub = HelperLocator::GetNotificationCenter();
        EXPECT_NO_THROW(c.fail(hub));
        const auto& reports = HelperLocator::GetCrashReportHelper().exceptions();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].operation, c.operation);
        EXPECT_EQ(reports[0].message, c.message);
        if (*c.logLine) {
            EXPECT_TRUE(Logged(c.logLine));
        }
    }
}

TEST_F(ServicesTest, AnUnguardedTriggerLetsTheFailureReachTheRaiser) {
    NotificationCenter& hub = HelperLocator::GetNotificationCenter();
    hub.OnPurchaseCompleted.Add([](const std::string&) { throw std::runtime_error("store broke"); });
    // The exception passes through the trigger with its type kept and leaves no report behind, so
    // whoever raises this event has to deal with a failing observer.
    EXPECT_THROW(hub.TriggerPurchaseCompleted("coins_1"), std::runtime_error);
    EXPECT_TRUE(HelperLocator::GetCrashReportHelper().exceptions().empty());
}

TEST_F(ServicesTest, TheFirstTimeSaveHappensOncePerProcessAndSavesTheSettings) {
    NotificationCenter& hub = HelperLocator::GetNotificationCenter();
    int raised = 0;
    engine::SettingsStore::SetInt("FirstSaveProbe", 7);
    // Any file written so far is deleted after the probe is set, so the file read at the end can
    // only come from the save that the trigger makes.
    std::remove(engine::SettingsStore::FilePath().c_str());
    hub.TriggerFirstTimeSave();  // no observer yet: the guard is set and the store saved all the same
    EXPECT_TRUE(HelperLocator::SessionDataHelper().IsFirstTimeSaveCalled);
    // This observer arrives after the first trigger used up the guard, so it gets no call: the
    // guard belongs to the process and not to each observer.
    hub.OnFirstTimeSave.Add([&] { ++raised; });
    hub.TriggerFirstTimeSave();
    EXPECT_EQ(raised, 0);

    // The file holds the value already, before any quit or pause writes it.
    std::ifstream file(engine::SettingsStore::FilePath());
    // The extra parentheses around the first iterator keep the line from being parsed as a
    // function declaration.
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("FirstSaveProbe"), std::string::npos);
}

// ---- Crash reporter, push, user id, session -------------------------------------------------

TEST_F(ServicesTest, BreadcrumbsForThisPlatformQueueAndLeaveAtMostTenASecond) {
    CrashReportHelper& crash = HelperLocator::GetCrashReportHelper();
    // A line for another platform is dropped when it is logged, not when the queue drains, so it
    // takes no place in the queue.
    crash.Log("ios only", OperatingSystemFilter::iOS);
    EXPECT_EQ(crash.queuedBreadcrumbs(), 0u);
    for (int i = 0; i < 15; ++i) crash.Log("line " + std::to_string(i), i % 2 ? OperatingSystemFilter::Android : OperatingSystemFilter::All);
    EXPECT_EQ(crash.queuedBreadcrumbs(), 15u);
    EXPECT_EQ(crash.breadcrumbQueue().front(), "line 0");

    crash.Init();
    crash.Init();  // a second start adds no second drain
    EXPECT_TRUE(crash.started());
    // Half a second at one line per 0.1 s takes about 5 of the 15 lines and leaves about 10. The
    // bounds below allow one line either way, as time moves in whole frames.
    host().AdvanceSeconds(0.5);
    const size_t left = crash.queuedBreadcrumbs();
    // One drain takes a line every 0.1 s (a second one would have halved the queue).
    EXPECT_GE(left, 9u);
    EXPECT_LE(left, 11u);
    // At most 11 lines are left, which need about 1.1 s at this rate, so two seconds empty the
    // queue with time to spare.
    host().AdvanceSeconds(2.0);
    EXPECT_EQ(crash.queuedBreadcrumbs(), 0u);
    EXPECT_TRUE(Logged("LoadingScreen > Game is in PROD mode."));
    EXPECT_TRUE(Logged("LoadingScreen > UserId 0 with CrmId  Starting game.."));
}

TEST_F(ServicesTest, TheReporterIgnoresWhatNoServiceTakesAndNeverThrows) {
    CrashReportHelper& crash = HelperLocator::GetCrashReportHelper();
    EXPECT_NO_THROW(crash.RecordCustomException("Op", "message", "trace"));
    EXPECT_NO_THROW(crash.SetKeyValue("k", "v", OperatingSystemFilter::All));
    EXPECT_NO_THROW(crash.SendCustomEvent("event", {{"a", "b"}}));
    EXPECT_NO_THROW(crash.ThrowNonFatal(OperatingSystemFilter::All));
    // Even this call comes back to its caller, which lets the test go on to check that none of the
    // calls left a breadcrumb.
    EXPECT_NO_THROW(crash.Crash(OperatingSystemFilter::All));
    EXPECT_EQ(crash.queuedBreadcrumbs(), 0u);
}

TEST_F(ServicesTest, ThePushFrontOnlyConfirmsSupport) {
    PushNotificationHelper& push = HelperLocator::PushNotificationHelper();
    EXPECT_FALSE(push.started());
    push.Init();
    EXPECT_TRUE(push.started());
    EXPECT_TRUE(Logged("Push Notification is supported"));
    bool prompted = false;
    push.PromptForPushNotification([&] { prompted = true; });
    push.SendMaxEpisodeReached(42);
    // The frames give a postponed callback its chance to run. It stays unrun, so a caller must not
    // make its own progress depend on the prompt's answer.
    host().RunFrames(3);
    EXPECT_FALSE(prompted);
}

TEST_F(ServicesTest, TheSessionObservesTheLoginAndClearsTheTicketFlagOnSuccessOnly) {
    SessionDataHelper& session = HelperLocator::SessionDataHelper();
    session.Init();
    session.Init();
    session.ForceSendTicket = true;
    // The failed login has to come first. After a successful one the flag would already be false,
    // and the failure could no longer show that it leaves the flag alone.
    HelperLocator::GetNotificationCenter().TriggerHollinLoginFinished(false);
    EXPECT_TRUE(session.ForceSendTicket);
    HelperLocator::GetNotificationCenter().TriggerHollinLoginFinished(true);
    EXPECT_FALSE(session.ForceSendTicket);
}

}  // namespace
}  // namespace app_shell_test
