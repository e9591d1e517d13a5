// The daily challenge: today's task by weekday, the event that ends at local midnight, the
// progress of counted levels, the claim, and rows whose data cannot be trusted.
#include "app/EndLevelData.h"
#include "meta/MetaTestFixture.h"
#include "meta/daily/DailyChallengeHelper.h"
#include "meta/events/EventManagers.h"
#include "support/RefusedWrites.h"

namespace meta_test {
namespace {

using tamrik::DailyChallengeState;
using tamrik::DailyChallengeType;
using tamrik::EndLevelData;

// 2026-01-04 is a Sunday.
constexpr int64_t kSunday = 1767484800;

// Plays the daily challenge through the local clock and the notification center: SetLocal picks
// day and time, ShouldCreateNewDailyChallenge makes the event, and results built by Won are raised
// as level wins instead of being handed to the helper. SetUp runs the base first and the helper's
// Init after it. The clock must be set before a challenge is made, because the local weekday picks
// the task and local midnight the end. The highest level won starts at 40, which gives a target of
// 4.
class DailyChallengeTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        daily = tamrik::MetaHelpers::DailyChallenge();
        ASSERT_NE(daily, nullptr);
        daily->Init();
        SetHighestWon(40);
    }
    // Takes local seconds and sets the clock in UTC microseconds, so the offset comes off first.
    // With 7200, local 23:35 on Sunday becomes 21:35 UTC.
    void SetLocal(int64_t localSeconds, int32_t offset = 0) {
        engine::WallClock::SetManualLocalOffset(offset);
        SetClock((localSeconds - offset) * 1000000);
    }
    // LevelType stays at its default here; a league win sets it on the returned value.
    static EndLevelData Won(int level, bool firstTry, int stars, bool last = true) {
        EndLevelData d;
        d.LevelNo = level;
        d.FirstTry = firstTry;
        d.StarsWon = stars;
        d.IsLastLevel = last;
        return d;
    }
    tamrik::DailyChallengeHelper* daily = nullptr;
};

TEST_F(DailyChallengeTest, TheWeekdaySetsTheTaskAndTheLevelTheTarget) {
    for (int day = 0; day < 7; ++day) {
        // Noon keeps each step well clear of midnight, so only the weekday changes.
        SetLocal(kSunday + day * 86400 + 12 * 3600);
        const auto data = daily->CreateNewChallengeData();
        ASSERT_TRUE(data);
        // Day 0 is Sunday, so Monday, Wednesday and Friday (1, 3, 5) ask for three stars and the
        // other four days for first-try wins.
        EXPECT_EQ(data->ChallengeType, day % 2 == 1 ? DailyChallengeType::ThreeStar : DailyChallengeType::FirstTry) << day;
        EXPECT_EQ(data->TargetAmount, 4);
    }
    SetHighestWon(2340);
    EXPECT_EQ(daily->CreateNewChallengeData()->TargetAmount, 6);
}

TEST_F(DailyChallengeTest, TheChallengeEndsAtLocalMidnightAndNoneStartsInTheLastHalfHour) {
    // Local time two hours ahead of UTC: the local day decides.
    SetLocal(kSunday + 23 * 3600 + 35 * 60, 7200);
    // At 23:35 local 25 minutes are left, under the half hour. A helper that went by UTC would see
    // 21:35 and start one.
    EXPECT_FALSE(daily->ShouldCreateNewDailyChallenge());
    EXPECT_EQ(Hub().DailyChallenge(), nullptr);
    SetLocal(kSunday + 23 * 3600 + 29 * 60, 7200);
    ASSERT_TRUE(daily->ShouldCreateNewDailyChallenge());
    ASSERT_NE(Hub().DailyChallenge(), nullptr);
    // From 23:29 to midnight is 31 minutes, 1860 s. Counted to UTC midnight it would be 9060 s.
    EXPECT_EQ(daily->LeftDuration(), 1860);
    EXPECT_EQ(daily->GetChallengeType(), DailyChallengeType::FirstTry);
    // Running: nothing new is made; after midnight the next day's challenge comes.
    EXPECT_FALSE(daily->ShouldCreateNewDailyChallenge());
    // One minute past local midnight it is Monday, hence the three-star task in the next
    // challenge.
    AdvanceClock(1860 + 60);
    EXPECT_EQ(daily->GetState(), DailyChallengeState::None);
    ASSERT_TRUE(daily->ShouldCreateNewDailyChallenge());
    EXPECT_EQ(daily->GetChallengeType(), DailyChallengeType::ThreeStar);
}

TEST_F(DailyChallengeTest, CountedFirstTryWinsReachTheClaimAndTheClaimEndsIt) {
    SetLocal(kSunday + 10 * 3600);
    ASSERT_TRUE(daily->ShouldCreateNewDailyChallenge());
    // This is the notification center, not the event hub. The wins reach the challenge through the
    // observer it registered, so the test covers that wiring as well as the counting.
    auto& hub = tamrik::HelperLocator::GetNotificationCenter();
    struct {
        const char* what;
        EndLevelData d;
        int amount;
    } steps[] = {
        {"a counted first-try win", Won(41, true, 1), 1},
        {"not a first try", Won(42, false, 3), 1},
        {"an older level replayed", Won(30, true, 3, false), 1},
        {"a core level up to 23", Won(23, true, 3), 1},
        {"second", Won(43, true, 2), 2},
        {"third", Won(44, true, 2), 3},
    };
    // The amounts are running totals: the three refused wins leave 1 standing, and two more
    // counted wins bring it to 3. The target is 4, so the state is Playing throughout.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        hub.TriggerLevelWon(s.d);
        EXPECT_EQ(daily->GetCurrentAmount(), s.amount);
        EXPECT_EQ(daily->GetState(), DailyChallengeState::Playing);
    }
    // The fourth counted win. Its level number is 3, which as a core level would fall under the
    // bound of 23; the league type lifts that bound.
    EndLevelData league = Won(3, true, 1);
    league.LevelType = tamrik::LevelProgressType::League;
    hub.TriggerLevelWon(league);
    EXPECT_EQ(daily->GetState(), DailyChallengeState::Claim);
    EXPECT_TRUE(daily->ShouldOpenDialogAfterLevel());
    EXPECT_EQ(daily->LastWonLevel, 3);
    // Stored in the row: a restart reads the same progress.
    GeneralEventManager::ResetStatics();
    tamrik::EventDataHelper::ResetStatics();
    Hub().Init();
    // The amount is read before the claim, since claiming ends the event and leaves no progress to
    // compare.
    EXPECT_EQ(daily->GetCurrentAmount(), 4);
    daily->Claim();
    EXPECT_EQ(daily->GetState(), DailyChallengeState::None);
    EXPECT_EQ(daily->GetUnsyncedBalance(), tamrik::DailyChallengeHelper::RewardCoins);
    // Hours remain in the day, yet a claimed challenge is not followed by a second one before
    // midnight.
    EXPECT_FALSE(daily->ShouldCreateNewDailyChallenge());
}

// A win counted while the database refuses writes: the challenge's observer does not throw (an
// exception would end the level-won raise for every observer after it), the refusal is logged,
// the progress in memory stays the stored one (nothing is shown for the win), and a restart
// reads the same.
TEST_F(DailyChallengeTest, AWinCountedOnADatabaseThatRefusesWritesThrowsNothingAndKeepsTheStoredProgress) {
    SetLocal(kSunday + 10 * 3600);
    ASSERT_TRUE(daily->ShouldCreateNewDailyChallenge());
    auto& hub = tamrik::HelperLocator::GetNotificationCenter();
    hub.TriggerLevelWon(Won(41, true, 1));
    ASSERT_EQ(daily->GetCurrentAmount(), 1);
    // Cleared by hand, so that the check under refused writes sees only what the refused win does
    // and not a flag left by the first win.
    daily->ShouldPlayMapButtonCollectAnimation = false;
    int heardLater = 0;
    // Added after the challenge's own observer from SetUp, so it is called later and goes unheard
    // if that one throws.
    const auto later = hub.AddLevelWonObserver([&](const EndLevelData&) { ++heardLater; });
    {
        // Writes are refused only while this object lives; the end of the block lets them through
        // again for the restart and the last win.
        testing_support::RefusedWrites refused;
        m_log->Clear();
        hub.TriggerLevelWon(Won(42, true, 1));
        EXPECT_EQ(heardLater, 1) << "the observers after the challenge's still hear the win";
        EXPECT_TRUE(m_log->Contains("Storing event"));
        EXPECT_EQ(daily->GetCurrentAmount(), 1);
        EXPECT_EQ(daily->LastGainedAmount, 0);
        EXPECT_FALSE(daily->ShouldPlayMapButtonCollectAnimation);
    }
    hub.RemoveLevelWonObserver(later);
    EXPECT_EQ(daily->GetCurrentAmount(), 1) << "for the rest of the run too";
    GeneralEventManager::ResetStatics();
    tamrik::EventDataHelper::ResetStatics();
    Hub().Init();
    EXPECT_EQ(daily->GetCurrentAmount(), 1);
    // Going from 1 to 2 shows both that counting works again and that the refused win was not kept
    // somewhere and added later.
    hub.TriggerLevelWon(Won(43, true, 1));
    EXPECT_EQ(daily->GetCurrentAmount(), 2);
}

TEST_F(DailyChallengeTest, TheFirstProgressOpensTheFirstWinDialogOncePerInstallation) {
    SetLocal(kSunday + 10 * 3600);
    ASSERT_TRUE(daily->ShouldCreateNewDailyChallenge());
    auto& hub = tamrik::HelperLocator::GetNotificationCenter();
    hub.TriggerLevelWon(Won(41, true, 1));
    EXPECT_TRUE(daily->ShouldOpenDialogAfterLevel());
    EXPECT_EQ(Stored(tamrik::DailyChallengeHelper::KeyFirstWinDialog).value_or(""), "20");
    // The next level start takes back the wish to open the dialog. Without it the check after the
    // second win could not tell an old answer from a new one.
    hub.TriggerLevelStarted(tamrik::LevelProgressType::Default, 42, false);
    EXPECT_FALSE(daily->ShouldOpenDialogAfterLevel());
    // The second win still counts, but the stored key keeps the dialog shut; the map button
    // animation shows the gain instead.
    hub.TriggerLevelWon(Won(42, true, 1));
    EXPECT_FALSE(daily->ShouldOpenDialogAfterLevel());
    EXPECT_TRUE(daily->ShouldPlayMapButtonCollectAnimation);
}

TEST_F(DailyChallengeTest, ARowWithDataThatCannotBeTrustedShowsNoChallengeAndLogsOnce) {
    SetLocal(kSunday + 10 * 3600);
    // In order: no text, JSON cut off, a type that does not exist, a target of zero, a target far
    // too large, progress 9 beyond a target of 4, and JSON that parses but holds no object.
    const char* rows[] = {
        "",
        "{\"ChallengeType\":5,",
        "{\"ChallengeType\":42,\"TargetAmount\":4}",
        "{\"ChallengeType\":5,\"TargetAmount\":0}",
        "{\"ChallengeType\":5,\"TargetAmount\":99999999}",
        "{\"ChallengeType\":5,\"TargetAmount\":4,\"CurrentAmount\":9}",
        "null",
    };
    int version = 1;
    for (const char* data : rows) {
        SCOPED_TRACE(data);
        m_log->Clear();
        // The version rises with each row, from 2 on, because a row with the same id, version and
        // nearly the same end would not be stored again and the old data would be tested twice.
        pb::EventData e = Event(-40, GeneralEventManager::DAILY_CHALLENGE, 3600, 15, ++version);
        e.set_data(data);
        Events().UpdateEventsFromBackend({e});
        EXPECT_EQ(daily->GetState(), DailyChallengeState::None);
        // First try and three stars, so this win would count for either task if the row were
        // accepted.
        tamrik::HelperLocator::GetNotificationCenter().TriggerLevelWon(Won(41, true, 3));
        EXPECT_EQ(daily->GetCurrentAmount(), 0);
        // The data has been asked for several times by now, through the state, the win and the
        // amount, but the log holds a single line for it.
        EXPECT_EQ(CountLog("Daily challenge data is not valid"), 1);
    }
}

}  // namespace
}  // namespace meta_test
