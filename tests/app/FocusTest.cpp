// Focus loss, focus gain and quit: the analytics session, the lives and event clocks, the
// focus-in batch, the life owed after a crash, the real-time mark, and the local-notification
// planner behind the plugin's planned list (the timed events' own reminders are the start-up's).
#include <algorithm>

#include "ShellTestFixture.h"
#include "app/FocusListener.h"
#include "app/GameApplicationContext.h"
#include "app/PindleGame.h"
#include "app/ShellDataLink.h"
#include "core/audio/AudioManager.h"
#include "app/VersionUpgrade.h"
#include "core/DateTime.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/UserIdHelper.h"
#include "data/UserSettings.h"
#include "engine/Application.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "platform/DesktopPlugin.h"

using namespace tamrik;

namespace {

// Microseconds of a local (= UTC, offset 0) date and time.
int64_t At(int year, int month, int day, int hour, int minute = 0) {
    // Ticks are tenths of a microsecond, hence the division by 10: one second after the epoch is
    // 10,000,000 ticks and comes out as 1,000,000.
    return (DateTime(year, month, day, hour, minute).Ticks() - DateTime::UnixEpochTicks) / 10;
}

// Adds focus changes to the shell fixture. A test has to call FocusListener::Init, or create the
// planner's context, before a loss for these to react to it.
class FocusTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
    }
    void TearDown() override {
        ShellTest::TearDown();
    }
    // Runs one frame after the change so that the handlers have done their work when the caller
    // goes on to check.
    void LoseFocus() {
        engine::Application::SimulateFocus(false);
        host().RunFrames(1);
    }
    void GainFocus() {
        engine::Application::SimulateFocus(true);
        host().RunFrames(1);
    }
};

}  // namespace

TEST_F(FocusTest, APauseStopsTheSessionAndSavesTheClocksAResumeStartsItAndSendsTheFocusInBatch) {
    VyxAnalytics::Init();
    FocusListener::Init();
    // Puts the last delta sync more than 100 seconds back, since a recent one would hold the
    // focus-in batch.
    InventoryHelper::DeltaInventorySyncTimeStamp = -100;
    ASSERT_TRUE(VyxAnalytics::IsActive());
    LoseFocus();
    EXPECT_FALSE(VyxAnalytics::IsActive());
    EXPECT_EQ(meta.savedDurations, 1);
    EXPECT_TRUE(engine::SettingsStore::HasKey(FocusListener::KeyRealtimeSinceMark));
    GainFocus();
    EXPECT_TRUE(VyxAnalytics::IsActive());
    EXPECT_EQ(meta.checkedDurations, 1);
    EXPECT_EQ(backend.focusInBatches, 1);
    EXPECT_EQ(FocusListener::FocusCounter(), 2);
    EXPECT_NEAR(FocusListener::LastTimeFocused(), engine::Time::time(), 0.05f);
}

TEST_F(FocusTest, TheFocusInBatchWaitsForAServerTimeOnANewInstallAndForARecentDeltaSync) {
    FocusListener::Init();
    VersionUpgrade::Instance().IsNewInstall = true;
    // The old sync time leaves the install flag as the one reason to hold the batch back.
    InventoryHelper::DeltaInventorySyncTimeStamp = -100;
    LoseFocus();
    GainFocus();
    EXPECT_EQ(backend.focusInBatches, 0);
    EXPECT_TRUE(m_log->Contains("Prevented focus in commands because there is no recorded server time."));

    VersionUpgrade::Instance().IsNewInstall = false;
    // Two seconds since the sync still count as in progress, while the six seconds further down
    // let the batch through, so the limit lies between them.
    InventoryHelper::DeltaInventorySyncTimeStamp = engine::Time::realtimeSinceStartup() - 2;
    LoseFocus();
    GainFocus();
    EXPECT_EQ(backend.focusInBatches, 0);
    EXPECT_TRUE(m_log->Contains("Prevented focus in commands because delta sync is in progress."));

    InventoryHelper::DeltaInventorySyncTimeStamp = engine::Time::realtimeSinceStartup() - 6;
    LoseFocus();
    GainFocus();
    EXPECT_EQ(backend.focusInBatches, 1);
}

TEST_F(FocusTest, ASessionIdChangesOnlyAtAPauseMoreThanTenMinutesAfterThePreviousOne) {
    VyxAnalytics::Init();
    FocusListener::Init();
    host().AdvanceSeconds(11 * 60);
    LoseFocus();  // the first pause, 11 minutes after start-up
    // The id is taken after the first pause, which may itself have changed it; the later pauses
    // are compared with this one.
    const std::string first = VyxAnalytics::SessionId();
    GainFocus();
    // The gap runs from the previous pause: about 9 minutes here keep the id, and about 11 minutes
    // from this pause to the next one change it.
    host().AdvanceSeconds(9 * 60);
    LoseFocus();
    EXPECT_EQ(VyxAnalytics::SessionId(), first);
    GainFocus();
    host().AdvanceSeconds(11 * 60);
    LoseFocus();
    EXPECT_NE(VyxAnalytics::SessionId(), first);
}

TEST_F(FocusTest, ALifeOwedAfterACrashDuringPlayIsGivenBackOnceAndAPauseClearsTheDebt) {
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Life, 3, false, false);
    FocusListener::SetGamePlayCrash();
    EXPECT_EQ(engine::SettingsStore::GetInt(FocusListener::KeyGamePlayCrash), 1);
    // Three lives plus the one owed make the 4 expected below. The restore also removes the key,
    // so the second call has nothing to give back and the count stays at 4.
    FocusListener::RestoreGamePlayCrash();
    EXPECT_EQ(LifeStatusHelper::Instance().CurrentLifeData().LivesCount, 4);
    EXPECT_EQ(meta.interruptedLevelRestores, 1);
    EXPECT_FALSE(engine::SettingsStore::HasKey(FocusListener::KeyGamePlayCrash));
    FocusListener::RestoreGamePlayCrash();
    EXPECT_EQ(LifeStatusHelper::Instance().CurrentLifeData().LivesCount, 4);

    FocusListener::Init();
    FocusListener::SetGamePlayCrash();
    LoseFocus();
    EXPECT_FALSE(engine::SettingsStore::HasKey(FocusListener::KeyGamePlayCrash));
}

TEST_F(FocusTest, TheRealTimeMarkCountsOnlyTheTimeTheGameRuns) {
    FocusListener::Init();
    FocusListener::MarkTime();
    EXPECT_NEAR(FocusListener::RealtimeSinceMark(), 0.0f, 0.001f);
    host().AdvanceSeconds(30);
    EXPECT_NEAR(FocusListener::RealtimeSinceMark(), 30.0f, 0.1f);
    engine::Application::Quit();
    host().RunFrame();
    EXPECT_NEAR(engine::SettingsStore::GetFloat(FocusListener::KeyRealtimeSinceMark), 30.0f, 0.1f);

    // A new run: the mark goes on from where it stood.
    ResetShell();
    Restart();
    OpenDatabase();
    FocusListener::Init();
    host().AdvanceSeconds(5);
    // The saved 30 seconds plus the whole time since this start-up: with the clock at 5.1 the
    // expected value is 35 + 5.1 - 5 = 35.1. Start-up may take time of its own besides the 5
    // seconds added here.
    EXPECT_NEAR(FocusListener::RealtimeSinceMark(), 35.0f + engine::Time::realtimeSinceStartup() - 5.0f, 0.2f);
}

TEST_F(FocusTest, QuittingDrainsTheAnalyticsQueueAndStopsTheSession) {
    VyxAnalytics::Init();
    FocusListener::Init();
    // With analytics stopped the event can only wait in the queue or the cache, so its arrival at
    // the facade comes from the drain at quit.
    VyxAnalytics::StopAnalytics();
    EventSender::SendEventThreaded("LastWords", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    engine::Application::Quit();
    host().RunFrame();
    EXPECT_FALSE(EventSender::IsRunning());
    EXPECT_FALSE(VyxAnalytics::IsActive());
    EXPECT_EQ(facade.EventNames(), std::vector<std::string>{"LastWords"});
}

TEST_F(FocusTest, PlayerDataReachesTheShellThroughItsLink) {
    ShellDataLink::Install();
    IDataShell& shell = DataLinks::Shell();
    EXPECT_EQ(shell.PrivateFolder(), dataDir());
    shell.Event("SpendItem", "Coins_40");
    ASSERT_EQ(PindleGame::instance().records().size(), 1u);
    EXPECT_EQ(PindleGame::instance().records()[0].name, "SpendItem");
    host().AdvanceSeconds(3);
    // Marking after 3 seconds starts the count again, so the 2 seconds added below read as 2 and
    // not 5.
    shell.MarkTime();
    EXPECT_NEAR(FocusListener::RealtimeSinceMark(), 0.0f, 0.001f);
    host().AdvanceSeconds(2);
    EXPECT_NEAR(shell.RealtimeSinceMark(), 2.0f, 0.05f);
    // The sound switch is static, so its old value is put back at the end for the tests that
    // follow.
    const bool fx = AudioManager::FxEnabled;
    shell.SetFxEnabled(!fx);
    EXPECT_EQ(AudioManager::FxEnabled, !fx);
    shell.SetFxEnabled(fx);
}

// ---- the planner ----

namespace {

// Sets the conditions under which the come-back reminders are planned without any for lives: a
// user id, without which nothing is planned, and five lives, which count as full.
class PlannerTest : public FocusTest {
protected:
    void SetUp() override {
        FocusTest::SetUp();
        UserIdHelper::Instance().SetUserId(4242);
        InventoryHelper::Instance().SetItemAmount(InventoryItemType::Life, 5, false, false);
    }
    void SetLocalTime(int64_t micros) { engine::WallClock::SetManual(micros); }
    // Made on first use and kept for the test. Creating it cancels the planned notifications, so
    // the moment matters to a test that plants one first.
    GameApplicationContext& Context() {
        if (!m_context) {
            engine::GameObject* go = engine::GameObject::Create("GameAppContext");
            m_context = go->AddComponent<GameApplicationContext>();
        }
        return *m_context;
    }
    // The planned delays by id after a focus loss.
    std::map<int, int> PlanOnFocusLoss() {
        // The context has to exist before the loss, since it does the planning, and the list is
        // copied before the gain, which cancels it.
        Context();
        LoseFocus();
        std::map<int, int> out;
        for (const auto& n : Plugin().plannedNotifications()) out[n.id] = n.delaySeconds;
        GainFocus();
        return out;
    }
    platform::DesktopPlugin& Plugin() { return *static_cast<platform::DesktopPlugin*>(PindleGame::instance().plugin()); }
    // Counts log lines because they outlast a cancel and show a second planning of the same id as
    // 2; the map from PlanOnFocusLoss holds one entry per id.
    int Plans(int id) {
        int count = 0;
        for (const auto& line : m_log->messages())
            if (line.find("local notification " + std::to_string(id) + " planned") != std::string::npos) ++count;
        return count;
    }
    GameApplicationContext* m_context = nullptr;
};

}  // namespace

TEST_F(PlannerTest, NightMomentsMoveIntoTheNineOClockHour) {
    struct Case {
        int hour, minute;
        double delay;
        double expected;
    };
    // The hour of the target moment decides, not the current one, and whole hours are added so the
    // minutes stay. 08:59 moves by 3600 seconds to 09:59; 23:59 is left alone because the night
    // has not begun.
    const std::vector<Case> cases = {
        {22, 0, 3 * 3600 + 20 * 60, 3 * 3600 + 20 * 60 + 8 * 3600},  // 01:20 becomes 09:20
        {22, 0, 11 * 3600 + 5 * 60, 11 * 3600 + 5 * 60},             // 09:05 stays
        {3, 45, 0, 6 * 3600},                                         // 03:45 becomes 09:45
        {8, 59, 0, 3600},
        {23, 59, 0, 0},
    };
    for (const Case& c : cases) {
        SetLocalTime(At(2026, 3, 3, c.hour, c.minute));
        EXPECT_DOUBLE_EQ(GameApplicationContext::CheckAndPostponeNightByDelay(c.delay), c.expected)
            << c.hour << ":" << c.minute << " + " << c.delay;
    }
}

TEST_F(PlannerTest, GainingFocusCancelsEverythingAndLosingItPlansTheComeBackReminders) {
    SetLocalTime(At(2026, 3, 3, 22));
    // Planted so that the empty list below shows a cancel and not just a list that was never
    // filled.
    PindleGame::instance().CreateLocalNotification(60, std::nullopt, false, false, std::string("old"), 17);
    Context();  // being created counts as a focus gain
    EXPECT_TRUE(Plugin().plannedNotifications().empty());
    const auto plan = PlanOnFocusLoss();
    // A day from 22:00 is 22:00 (in the day window); a week likewise.
    EXPECT_EQ(plan.at(1), 86400);
    EXPECT_EQ(plan.at(4), 604800);
    EXPECT_EQ(plan.count(2), 0u);  // lives are full
    EXPECT_EQ(meta.eventPlans, 1) << "the timed events plan theirs after the lives";
    EXPECT_TRUE(Plugin().plannedNotifications().empty());  // the focus gain cancelled them

    // From 03:00 the whole-hour window moves on to 09:00.
    SetLocalTime(At(2026, 3, 3, 3));
    EXPECT_EQ(PlanOnFocusLoss().at(1), 86400 + 6 * 3600);
}

TEST_F(PlannerTest, NothingIsPlannedWithoutAUserIdOrWithNotificationsOff) {
    // An id of 0 counts as having none.
    UserIdHelper::Instance().SetUserId(0);
    EXPECT_TRUE(PlanOnFocusLoss().empty());
    UserIdHelper::Instance().SetUserId(4242);
    UserSettings::Instance().SetNotificationsEnabled(false);
    EXPECT_TRUE(PlanOnFocusLoss().empty());
    EXPECT_EQ(meta.eventPlans, 0) << "nor do the timed events";
    UserSettings::Instance().SetNotificationsEnabled(true);
    EXPECT_EQ(PlanOnFocusLoss().count(1), 1u);
    EXPECT_EQ(meta.eventPlans, 1);
}

TEST_F(PlannerTest, UnlimitedLivesReplaceTheLifeRemindersWithTheirOwn) {
    SetLocalTime(At(2026, 3, 3, 12));
    // With no lives left ids 2 and 3 would normally be planned, which gives their absence a
    // meaning.
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Life, 0, false, false);
    LifeStatusHelper::Instance().AddUnlimitedLife(2.0f);
    auto plan = PlanOnFocusLoss();
    EXPECT_EQ(plan.count(2) + plan.count(3), 0u);
    // Whole minutes left less an hour (a frame of play may have taken the 120th minute).
    ASSERT_EQ(plan.count(5), 1u);
    // Two hours are 120 minutes, so the delay is 120 * 60 - 3600 = 3600 seconds, or 3540 with one
    // minute gone.
    EXPECT_GE(plan.at(5), 119 * 60 - 3600);
    EXPECT_LE(plan.at(5), 120 * 60 - 3600);
    LifeStatusHelper::Instance().ResetUnlimitedLife();
    // 3000 seconds are 50 minutes; less an hour the delay would be negative, and no reminder is
    // planned.
    LifeStatusHelper::Instance().AddUnlimitedLife(3000.0f / 3600.0f);
    plan = PlanOnFocusLoss();
    EXPECT_EQ(plan.count(5), 0u);
}

TEST_F(PlannerTest, AQuitRightAfterAFocusLossDoesNotPlanAgain) {
    SetLocalTime(At(2026, 3, 3, 12));
    Context();
    LoseFocus();
    EXPECT_EQ(Plans(1), 1);
    engine::Application::Quit();
    host().RunFrame();
    // The quit finds the plan of the focus loss still standing and adds no second one, so the log
    // count remains 1.
    EXPECT_EQ(Plans(1), 1);
    EXPECT_TRUE(m_context->notificationsScheduled());
}

TEST_F(PlannerTest, AQuitWithNothingPlannedPlansOnce) {
    SetLocalTime(At(2026, 3, 3, 12));
    Context();
    // No focus loss came before, so the quit does the planning itself.
    engine::Application::Quit();
    host().RunFrame();
    EXPECT_EQ(Plans(1), 1);
}

TEST_F(PlannerTest, EmptyLivesPlanTheFullAndTheFirstLifeReminders) {
    SetLocalTime(At(2026, 3, 3, 12));
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Life, 0, false, false);
    LifeStatusHelper& lives = LifeStatusHelper::Instance();
    lives.ReInit();
    // The refill clock starts with the first reading, as the start screen's lives display does.
    lives.CurrentLifeData();
    auto plan = PlanOnFocusLoss();
    // The lives as the planner read them (the clock has moved by two frames since).
    const int32_t untilFull = lives.GetLifeFullRemainingSeconds();
    const LifeData life = lives.CurrentLifeData();
    ASSERT_EQ(life.LivesCount, 0);
    ASSERT_GT(untilFull, 0);
    // Both moments lie in the afternoon: no night rule applies.
    EXPECT_NEAR(plan.at(2), untilFull, 1);
    // The first-life reminder comes five seconds after the life itself: with 600 seconds left it
    // is planned for 605. The tolerance of 1 covers the frames run since the planner's reading.
    EXPECT_NEAR(plan.at(3), life.TimeLeft + 5, 1);

    // With lives left only the full reminder stays.
    InventoryHelper::Instance().SetItemAmount(InventoryItemType::Life, 2, false, false);
    lives.ReInit();
    lives.CurrentLifeData();
    plan = PlanOnFocusLoss();
    EXPECT_EQ(plan.count(2), 1u);
    EXPECT_EQ(plan.count(3), 0u);
    EXPECT_TRUE(m_log->Contains("Skipping first life recovered message since there are lives. Unlimited:0 Number:2"));
}
