// Event rows from the back end's list and from the device: eligibility, when a definition is
// stored again, what the list withdraws, and the hub's managers, rollback guard and logout.
#include "data/DatabaseManager.h"
#include "data/OnceDataHelper.h"
#include "meta/MetaTestFixture.h"
#include "meta/FortuneWheelHelper.h"
#include "meta/events/CrownRushEventManager.h"
#include "meta/events/EventManagers.h"
#include "meta/events/SpecialPackage.h"

namespace meta_test {
namespace {

using tamrik::EventEntity;
using tamrik::StatefulEventManager;

// Sends event definitions in through Events() and checks two results: the stored row and the
// manager the hub makes from it. UpdateEventsFromBackend takes the full list, so an event it
// leaves out can be withdrawn, while UpdateLocalEventsFromBackend adds rows beside the others.
// Tests of a new run drop the statics and call Hub().Init(), which takes the managers up from the
// stored rows again. The clock moves only by AdvanceClock, so end times can be compared exactly.
class EventRecordsTest : public MetaTest {};

// One definition and one player. The filter joins two pairs of bits, 1 for non-payers and 2 for
// payers, 4 for iOS and 8 for Android, and a player must match in both pairs: 8 | 1 is 9 and shuts
// out a payer, 4 | 1 | 2 is 7 and shuts out every Android player.
struct EligibilityCase {
    const char* name;
    int32_t type;
    int32_t filter;
    bool paid;
    int highestWon;
    int32_t minLevel, maxLevel;
    int32_t minClientDelta, maxClientDelta;  // relative to the client's version; INT32_MIN: 0
    bool eligible;
};

// A delta of 0 already means exactly the client's version, so the absence of a bound needs a value
// of its own. It is looked for in maxClientDelta only.
constexpr int32_t kZero = INT32_MIN;

// The level range is held against the next level to play, not the last one won: with 5 won the
// player stands at 6, so a minimum of 6 lets him in, 7 does not, and a maximum of 5 is already
// passed.
TEST_F(EventRecordsTest, EligibilityFollowsFilterBitsLevelsAndVersions) {
    const int32_t client = tamrik::WGameSettings::GetVersionNo();
    const EligibilityCase cases[] = {
        {"filter 15 for a player who has not paid", 1, 15, false, 5, 1, 0, 0, kZero, true},
        {"filter 15 for a paying player", 1, 15, true, 5, 1, 0, 0, kZero, true},
        {"filter 0 never", 1, 0, false, 5, 1, 0, 0, kZero, false},
        {"Android and non-payers, player not paying", 1, 8 | 1, false, 5, 1, 0, 0, kZero, true},
        {"Android and non-payers, paying player", 1, 8 | 1, true, 5, 1, 0, 0, kZero, false},
        {"Android and payers, paying player", 1, 8 | 2, true, 5, 1, 0, 0, kZero, true},
        {"iOS only on this Android build", 1, 4 | 1 | 2, false, 5, 1, 0, 0, kZero, false},
        {"below the minimum level", 1, 15, false, 5, 7, 0, 0, kZero, false},
        {"exactly the minimum level", 1, 15, false, 5, 6, 0, 0, kZero, true},
        {"above the maximum level", 1, 15, false, 5, 1, 5, 0, kZero, false},
        {"maximum level 0 has no bound", 1, 15, false, 2000, 1, 0, 0, kZero, true},
        {"tournament ignores the level range", 4, 15, false, 5, 900, 901, 0, kZero, true},
        {"client below the minimum version", 1, 15, false, 5, 1, 0, 1, kZero, false},
        {"client above the maximum version", 1, 15, false, 5, 1, 0, 0, -1, false},
        {"client at the maximum version", 1, 15, false, 5, 1, 0, 0, 0, true},
    };
    int64_t id = 100;
    for (const EligibilityCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with fresh level data, because the case with 2000 levels won comes
        // before cases with 5.
        tamrik::LevelHelper::ResetStatics();
        tamrik::LevelHelper::Instance().Reset();
        SetHighestWon(c.highestWon);
        tamrik::UserIdHelper::Instance().IsPaidUser = c.paid;
        // A new id per case, so that no row stored by an earlier case decides the result.
        pb::EventData e = Event(++id, c.type, 3600, c.filter);
        e.set_minlevel(c.minLevel);
        e.set_maxlevel(c.maxLevel);
        e.set_minclientversion(client + c.minClientDelta);
        e.set_maxclientversion(c.maxClientDelta == kZero ? 0 : client + c.maxClientDelta);
        EXPECT_EQ(tamrik::EventDataHelper::IsEligible(e), c.eligible);
        Events().UpdateLocalEventsFromBackend({e});
        const std::optional<EventEntity> row = Events().Find(int32_t(id));
        // A definition that is not eligible is stored all the same, with 0 in its column; the
        // answer is kept there and not only computed.
        ASSERT_TRUE(row);
        EXPECT_EQ(row->Eligible, c.eligible ? 1 : 0);
    }
}

TEST_F(EventRecordsTest, ASentAgainDefinitionIsStoredOnlyWhenItsTimeMovesMoreThanFiveSeconds) {
    Events().UpdateEventsFromBackend({Event(7, 1, 1000)});
    const int64_t firstEnd = Events().Find(7)->EndTime;
    EXPECT_EQ(firstEnd, NowSeconds() + 1000);
    AdvanceClock(10);  // 990 s remain
    struct {
        int64_t duration;
        // The new end is compared with the stored one: 995 and 985 both lie 5 s from the 990 left
        // and change nothing, 996 lies 6 s away and is stored. It has to come last, since it moves
        // the end the others are measured against.
        bool stored;
    } cases[] = {{995, false}, {985, false}, {996, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        Events().UpdateEventsFromBackend({Event(7, 1, c.duration)});
        const int64_t end = Events().Find(7)->EndTime;
        EXPECT_EQ(end, c.stored ? NowSeconds() + c.duration : firstEnd);
    }
    // Another version is stored whatever its time, every column replaced.
    pb::EventData changed = Event(7, 1, 1000, 15, 2);
    changed.set_data("{\"x\":1}");
    Events().UpdateEventsFromBackend({changed});
    EXPECT_EQ(Events().Find(7)->Version, 2);
    EXPECT_EQ(Events().Find(7)->Data.value_or(""), "{\"x\":1}");
}

TEST_F(EventRecordsTest, ARowStoredAsNotEligibleStaysSoUntilAnotherVersionArrives) {
    pb::EventData e = Event(9, 1, 5000);
    e.set_minlevel(10);
    Events().UpdateEventsFromBackend({e});
    EXPECT_EQ(Events().Find(9)->Eligible, 0);
    // The player now meets the minimum level, but the same version with the same time is not
    // stored again, so the column is not worked out anew and no manager appears.
    SetHighestWon(20);
    Events().UpdateEventsFromBackend({e});
    EXPECT_EQ(Events().Find(9)->Eligible, 0);
    EXPECT_EQ(Hub().CrownRush(), nullptr);
    e.set_version(2);
    Events().UpdateEventsFromBackend({e});
    EXPECT_EQ(Events().Find(9)->Eligible, 1);
    EXPECT_NE(Hub().CrownRush(), nullptr);
}

TEST_F(EventRecordsTest, TheBackEndsListWithdrawsWhatItNoLongerSendsExceptDeviceEvents) {
    // Negative ids belong to events the device makes itself. None of the lists sent below names
    // them, and they have to outlive all of those lists.
    Events().UpdateLocalEventsFromBackend({Event(-10, 2, 900), Event(-30, 5, 900), Event(-40, 7, 900), Event(-60, 8, 900)});
    Events().UpdateEventsFromBackend({Event(3, 1, 900), Event(13, 4, 900), Event(30, 6, 900)});
    // Id 3 is not found in a list holding 13 and 30.
    Events().UpdateEventsFromBackend({Event(13, 4, 900), Event(30, 6, 900)});
    EXPECT_FALSE(Events().Find(3));
    EXPECT_EQ(Hub().CrownRush(), nullptr);
    EXPECT_TRUE(Events().Find(13));
    // A joined tournament is kept when the list no longer sends it.
    pb::StStatusResponseMessage joined;
    // What protects the row is the joined state held by the tournament's manager; event 30 has no
    // such state and goes with the empty list.
    joined.set_status(StatefulEventManager::StatusJoined);
    joined.set_groupid(5);
    Hub().StarTournament()->UpdateFromBackend(joined);
    Events().UpdateEventsFromBackend({});
    EXPECT_TRUE(Events().Find(13));
    EXPECT_FALSE(Events().Find(30));
    EXPECT_TRUE(CountLog("Event (13) will be kept in the client."));
    for (int32_t id : {-10, -30, -40, -60}) EXPECT_TRUE(Events().Find(id)) << id;
}

TEST_F(EventRecordsTest, ABackEndEventWhosePopupCannotBeBuiltIsRefusedAndTheOthersStay) {
    pb::EventData goodWheel = Event(41, GeneralEventManager::FORTUNE_WHEEL, 86400);
    // The wheel needs a real prize table to be accepted, and it is kept aside to show later that
    // the refused version did not touch the stored data.
    goodWheel.set_data(tamrik::FortuneWheelHelper::PrizeTableToJson(tamrik::FortuneWheelHelper::CreateNewFortuneWheelPrizeData()));
    Events().UpdateEventsFromBackend({goodWheel});
    ASSERT_NE(Hub().FortuneWheel(), nullptr);
    const std::string table = goodWheel.data();

    pb::EventData noTable = Event(41, GeneralEventManager::FORTUNE_WHEEL, 86400, 15, 2);  // a new version, empty
    pb::EventData badChallenge = Event(42, GeneralEventManager::DAILY_CHALLENGE, 86400);
    badChallenge.set_data("{\"ChallengeType\":5,");
    pb::EventData unknown = Event(43, 42, 86400);
    m_log->Clear();
    // The list still names 41, so the stored wheel is not withdrawn; its version 2 is refused for
    // want of a table, and version 1 stays with its 8 prizes. A refusal concerns one event and
    // does not stop the rest of the list.
    Events().UpdateEventsFromBackend({noTable, badChallenge, unknown, Event(44, GeneralEventManager::CROWN_RUSH, 86400)});
    for (int32_t id : {41, 42, 43}) EXPECT_EQ(CountLog("Event (" + std::to_string(id) + ") is refused"), 1) << id;
    EXPECT_FALSE(Events().Find(42));
    EXPECT_FALSE(Events().Find(43));
    ASSERT_TRUE(Events().Find(41)) << "the wheel stored before stays";
    EXPECT_EQ(Events().Find(41)->Version, 1);
    EXPECT_EQ(Events().Find(41)->Data.value_or(""), table);
    EXPECT_EQ(tamrik::FortuneWheelHelper::Instance().GetAvailablePrizeCount(), 8);
    EXPECT_EQ(Hub().DailyChallenge(), nullptr);
    EXPECT_NE(Hub().CrownRush(), nullptr) << "the sound event beside them runs";
}

TEST_F(EventRecordsTest, TypesWithoutAManagerNeverMakeOne) {
    Events().UpdateEventsFromBackend({Event(1, 3, 900), Event(2, 6, 900), Event(3, 9, 900), Event(4, 10, 900), Event(5, 11, 900)});
    for (int32_t type : {3, 6, 9, 10, 11}) EXPECT_FALSE(Hub().HasManager(type)) << type;
    // The duration comes from running managers, so with none it is 0, although five rows were sent
    // with 900 s each.
    EXPECT_EQ(Hub().Duration(), 0);
}

// How many seconds the clock goes back, and whether the crown rush is expected to be reset by it.
struct RollbackCase {
    int64_t back;
    bool reset;
};

class RollbackGuard : public EventRecordsTest, public ::testing::WithParamInterface<RollbackCase> {};

// SaveDuration keeps the clock and CheckDuration compares it with the present one. The limit
// belongs to the reset: 119 s back is let pass, 120 s is not.
TEST_P(RollbackGuard, AClockMovedBackByTwoMinutesResetsTheManagersThatAgree) {
    Events().UpdateEventsFromBackend({Event(21, 1, 86400), Event(22, 4, 86400)});
    pb::StStatusResponseMessage joined;
    joined.set_status(StatefulEventManager::StatusJoined);
    joined.set_groupid(5);
    // Joining must come before the check, for it is the joined state that makes the tournament
    // refuse the reset.
    Hub().StarTournament()->UpdateFromBackend(joined);
    Hub().SaveDuration();
    AdvanceClock(-GetParam().back);
    Hub().CheckDuration();
    EXPECT_EQ(Hub().HasManager(GeneralEventManager::CROWN_RUSH), !GetParam().reset);
    // The reset marks the row not eligible instead of deleting it. That mark is what stops the
    // same list from starting the event again, as the last step shows; a deleted row would simply
    // be stored anew.
    EXPECT_EQ(Events().Find(21)->Eligible, GetParam().reset ? 0 : 1);
    // The joined tournament refuses and keeps its row eligible.
    EXPECT_TRUE(Hub().HasManager(GeneralEventManager::STAR_TOURNAMENT));
    EXPECT_EQ(Events().Find(22)->Eligible, 1);
    EXPECT_EQ(Stored(GeneralEventManager::KeyEventDuration).has_value(), !GetParam().reset);
    // The row marked not eligible is not taken up again by the same list.
    Events().UpdateEventsFromBackend({Event(21, 1, 86400), Event(22, 4, 86400)});
    EXPECT_EQ(Hub().HasManager(GeneralEventManager::CROWN_RUSH), !GetParam().reset);
}

// The cases get the names 119s and 120s, so a failure tells which side of the limit broke.
INSTANTIATE_TEST_SUITE_P(Back, RollbackGuard, ::testing::Values(RollbackCase{119, false}, RollbackCase{120, true}),
                         [](const ::testing::TestParamInfo<RollbackCase>& info) { return std::to_string(info.param.back) + "s"; });

TEST_F(EventRecordsTest, MovingTheClockForwardOrSavingWithoutEventsChangesNothing) {
    // Without a running event there is no clock to guard, and no key is written.
    Hub().SaveDuration();
    EXPECT_FALSE(Stored(GeneralEventManager::KeyEventDuration));
    Events().UpdateEventsFromBackend({Event(21, 1, 86400)});
    Hub().SaveDuration();
    AdvanceClock(3600);
    Hub().CheckDuration();
    EXPECT_NE(Hub().CrownRush(), nullptr);
}

TEST_F(EventRecordsTest, TheGuardAtStartUpFindsNoManagerAndTheStoredEventsComeBack) {
    Events().UpdateEventsFromBackend({Event(21, 1, 86400)});
    Hub().SaveDuration();
    // Ten minutes back is far past the limit of 120 s, so a guard that met a running manager would
    // reset it.
    AdvanceClock(-600);
    GeneralEventManager::ResetStatics();
    // The check runs before the rows are taken up. It finds nothing to reset, the row stays
    // eligible, and the event starts from it afterwards.
    Hub().Init();
    ASSERT_NE(Hub().CrownRush(), nullptr);
    EXPECT_EQ(Hub().CrownRush()->EventId, 21);
}

TEST_F(EventRecordsTest, AClockKeptByAnOlderInstallStillGuardsAgainstARollback) {
    Events().UpdateEventsFromBackend({Event(21, 1, 86400)});
    // Leaves the clock in the once store alone, as an older install has it. The kept number is
    // 2147483647 minus the present seconds, so it grows when the clock goes back: 300 s back makes
    // it 300 larger.
    tamrik::SimpleDbPropertyDao::Instance().RemoveKey(GeneralEventManager::KeyEventDuration);
    tamrik::OnceDataHelper::Instance().SetValue(GeneralEventManager::KeyEventDuration, int32_t(2147483647 - NowSeconds()));
    AdvanceClock(-300);
    GeneralEventManager::ResetStatics();
    Hub().Init();
    EXPECT_FALSE(tamrik::OnceDataHelper::Instance().KeyExists(GeneralEventManager::KeyEventDuration));
    // The rollback found at start-up cleared the clock; the stored event runs again with a new one.
    ASSERT_NE(Hub().CrownRush(), nullptr);
    EXPECT_EQ(Stored(GeneralEventManager::KeyEventDuration).value_or(""), std::to_string(2147483647 - NowSeconds()));
}

// The older install's clock leaves the once store only after its new home took it: a refused
// write (here only that key's) keeps it where it was, for the next start to move.
TEST_F(EventRecordsTest, AClockKeptByAnOlderInstallMovesOnlyOnceItIsStored) {
    tamrik::SimpleDbPropertyDao::Instance().RemoveKey(GeneralEventManager::KeyEventDuration);
    const int32_t old = int32_t(2147483647 - NowSeconds());
    tamrik::OnceDataHelper::Instance().SetValue(GeneralEventManager::KeyEventDuration, old);
    tamrik::DatabaseManager& db = *tamrik::DatabaseManager::Instance();
    // Storing may insert the key or update it, so both need a trigger. The WHEN clause limits them
    // to this key, and RAISE(ABORT) makes the statement fail as a full disk would.
    for (const char* when : {"INSERT", "UPDATE"})
        db.ExecuteUpdate(std::string("CREATE TEMP TRIGGER refuse_clock_") + when + " BEFORE " + when +
                         " ON simple_properties WHEN NEW.pkey = 'KeyEventDuration'"
                         " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    GeneralEventManager::ResetStatics();
    EXPECT_NO_THROW(Hub().Init());
    EXPECT_TRUE(m_log->Contains("Storing property KeyEventDuration failed"));
    // The old value must still be readable here; had it been removed before the write was known to
    // succeed, the clock would now be in neither store.
    EXPECT_EQ(tamrik::OnceDataHelper::Instance().FindValue(GeneralEventManager::KeyEventDuration), old);
    // The triggers have to go before the second start, or the move would be refused again.
    for (const char* when : {"INSERT", "UPDATE"}) db.ExecuteUpdate(std::string("DROP TRIGGER refuse_clock_") + when);

    GeneralEventManager::ResetStatics();
    Hub().Init();
    EXPECT_FALSE(tamrik::OnceDataHelper::Instance().KeyExists(GeneralEventManager::KeyEventDuration));
    // The test never moves the clock, so the value has to arrive in its new home unchanged.
    EXPECT_EQ(Stored(GeneralEventManager::KeyEventDuration).value_or(""), std::to_string(old));
}

TEST_F(EventRecordsTest, AnExpiredOfferIsResetAndDeletedByItsGetter) {
    tamrik::SpecialPackageRules::CreateOfferIfDue();
    ASSERT_NE(Hub().SpecialPackage(), nullptr);
    EXPECT_EQ(Hub().SpecialPackage()->EventId, tamrik::SpecialPackageRules::ZorbelGiftPackageId);
    AdvanceClock(tamrik::SpecialPackageRules::PackageShowTime);
    // This call does the work: the getter notices that the time is up, resets the event and
    // returns null. The row and the manager are checked after it for that reason. Exactly
    // PackageShowTime seconds already count as expired.
    EXPECT_EQ(Hub().SpecialPackage(), nullptr);
    EXPECT_FALSE(Events().Find(tamrik::SpecialPackageRules::ZorbelGiftPackageId));
    EXPECT_FALSE(Hub().HasManager(GeneralEventManager::SPECIAL_PACKAGE));
}

TEST_F(EventRecordsTest, ResetEventTouchesOnlyTheRunningEventOrAnyWithIdZero) {
    Events().UpdateEventsFromBackend({Event(21, 1, 86400)});
    // 99 is not the running id, so a late request for another event leaves event 21 alone; 0
    // stands for whichever event of that type runs.
    Hub().ResetEvent(GeneralEventManager::CROWN_RUSH, 99);
    EXPECT_TRUE(Hub().HasManager(GeneralEventManager::CROWN_RUSH));
    Hub().ResetEvent(GeneralEventManager::CROWN_RUSH, 0);
    EXPECT_FALSE(Hub().HasManager(GeneralEventManager::CROWN_RUSH));
}

TEST_F(EventRecordsTest, LogoutLeavesNoRowManagerOrClockAndTheCopiesComeBackForTheSamePlayer) {
    Events().UpdateEventsFromBackend({Event(21, 1, 86400), Event(22, 4, 86400)});
    Events().UpdateLocalEventsFromBackend({Event(-30, 5, 86400), Event(-60, 8, 86400)});
    // Clears rows, managers and the clock, but leaves copies of the tournament, treasure and wheel
    // under keys that carry the player's id.
    Hub().Reset();
    EXPECT_TRUE(Events().GetAllEvents().empty());
    EXPECT_FALSE(Hub().HasManager(GeneralEventManager::CROWN_RUSH));
    EXPECT_FALSE(Stored(GeneralEventManager::KeyEventDuration));
    // Another player logs in: the copies are not theirs.
    tamrik::UserIdHelper::Instance().SetUserId(777);
    StatefulEventManager::InsertTempEvents(tamrik::TreasureEventManager::KeyName_, GeneralEventManager::MAP_TREASURE);
    EXPECT_FALSE(Events().Find(-30));
    // The same player again: tournament, treasure and wheel return with their end times.
    tamrik::UserIdHelper::Instance().SetUserId(4242);
    StatefulEventManager::InsertTempEvents(tamrik::StarTournamentEventManager::KeyName_, GeneralEventManager::STAR_TOURNAMENT);
    StatefulEventManager::InsertTempEvents(tamrik::TreasureEventManager::KeyName_, GeneralEventManager::MAP_TREASURE);
    StatefulEventManager::InsertTempEvents(tamrik::FortuneWheelEventManager::KeyName_, GeneralEventManager::FORTUNE_WHEEL);
    ASSERT_TRUE(Events().Find(22));
    // No time has passed since the first list, so the end kept in the copy is still 86400 s ahead.
    EXPECT_EQ(Events().Find(22)->EndTime, NowSeconds() + 86400);
    EXPECT_NE(Hub().StarTournament(), nullptr);
    EXPECT_NE(Hub().MapTreasure(), nullptr);
    EXPECT_NE(Hub().FortuneWheel(), nullptr);
    // A copy is used up when it is put back, so it cannot bring the event in a second time.
    EXPECT_FALSE(Stored("TempStarTournament4242"));
    // The crown rush keeps no copy.
    EXPECT_FALSE(Events().Find(21));
}

// The stored string begins with event id, status and group, so 5:2:77:3 is event 5, joined, group
// 77. The event sent is 50. A joined state survives the change of event, another well-formed one
// is replaced and announced, and a string without exactly four fields is replaced in silence.
TEST_F(EventRecordsTest, ATournamentStateStringOfAnotherEvent) {
    struct {
        const char* stored;
        int32_t status;
        int64_t group;
        bool announcement;
        const char* after;
    } cases[] = {
        {"5:2:77:3", 2, 77, false, "5:2:77:3"},  // joined in an older event: kept
        {"5:1:77:3", 0, 0, true, "50:0:0:0"},    // open in an older event: replaced
        {"5:1:77", 0, 0, false, "50:0:0:0"},     // three fields: replaced, no announcement
        {"5:1:77:3:9", 0, 0, false, "50:0:0:0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Drops managers and rows of the case before, so that the string stored next is read by a
        // newly made manager. It therefore has to be stored before the event is sent.
        GeneralEventManager::ResetStatics();
        tamrik::EventDataHelper::Instance().Reset();
        tamrik::SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey("StarTournament4242", std::string(c.stored));
        Events().UpdateEventsFromBackend({Event(50, 4, 20000)});
        tamrik::StarTournamentEventManager* t = Hub().StarTournament();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Status(), c.status);
        EXPECT_EQ(t->GroupId(), c.group);
        EXPECT_EQ(t->ShouldShowAnnouncementPopup(), c.announcement);
        EXPECT_EQ(Stored("StarTournament4242").value_or(""), c.after);
    }
}

// Two kinds of failure: text that does not parse gives no reward list at all, while a list with
// bad entries keeps the good ones. Of the five entries only the first, id 1 with 500, is accepted;
// the other four are refused, each with its own log line.
TEST_F(EventRecordsTest, AMalformedRewardRowGrantsNothingAndIsLoggedOnce) {
    struct {
        const char* data;
        size_t rewards;  // SIZE_MAX: no rewards at all
    } cases[] = {
        {"{not json", SIZE_MAX},
        {"{\"rewards\":[{\"id\":1,\"amount\":500,\"rank\":1},{\"id\":8,\"amount\":5,\"rank\":2},{\"id\":1,\"amount\":-3,\"rank\":3},"
         "{\"id\":99,\"amount\":1,\"rank\":4},{\"id\":1,\"amount\":2000000,\"rank\":5}]}",
         1},
    };
    int64_t id = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        m_log->Clear();
        // Each case gets a new event id, 61 and then 62, so the second is not mistaken for the
        // first sent again.
        ++id;
        pb::EventData e = Event(id, 4, 20000, 15, int32_t(id));
        e.set_data(c.data);
        Events().UpdateEventsFromBackend({e});
        const auto rewards = Hub().StarTournament()->GetRewards();
        if (c.rewards == SIZE_MAX) {
            EXPECT_FALSE(rewards);
            EXPECT_EQ(CountLog("Error parsing StarTournament Rewards"), 1);
        } else {
            ASSERT_TRUE(rewards);
            // The size is asserted, not just expected, because the next line reads the first
            // element.
            ASSERT_EQ(rewards->size(), c.rewards);
            EXPECT_EQ((*rewards)[0].amount, 500);
            EXPECT_EQ(CountLog("StarTournament reward refused"), 4);
        }
    }
}

}  // namespace
}  // namespace meta_test
