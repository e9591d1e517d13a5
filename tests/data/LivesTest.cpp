// The lives rule against hand-driven clocks.
#include "DataTestFixture.h"
#include "core/CoreLinks.h"
#include "core/SondryDateTime.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/OnceDataHelper.h"
#include "data/LevelHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "support/RefusedWrites.h"

using namespace tamrik;
using data_test::DataTest;

namespace {

class LivesTest : public DataTest {
protected:
    static DateTime Utc(int64_t micros) { return DateTime(DateTime::UnixEpochTicks + micros * 10, DateTimeKind::Utc); }
    // The device clock's reading now, without a server time.
    DoubleDate Now() const { return DoubleDate(Utc(m_now)); }
    // That reading moved by whole seconds.
    DoubleDate NowPlus(int64_t seconds) const {
        DoubleDate d = Now();
        d.AddTime(TimeSpan::FromSeconds(double(seconds)));
        return d;
    }
    void Given(int lives, std::optional<int64_t> baseSecondsAgo) {
        PlayerData::ResetStatics();
        InventoryHelper::Instance().SetItemAmount(InventoryItemType::Life, lives, true, false);
        if (baseSecondsAgo) SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey("life_dt", BaseSecondsAgo(*baseSecondsAgo));
        else SimpleDbPropertyDao::Instance().RemoveKey("life_dt");
    }
    std::string StoredBase() { return RawValue("select pvalue from simple_properties where pkey='life_dt'"); }
    std::string StoredExpiry() { return RawValue("select pvalue from simple_properties where pkey='life_u'"); }
    std::string BaseSecondsAgo(int64_t s) { return NowPlus(-s).AsString(); }
    int Balance(InventoryItemType t) { return InventoryHelper::Instance().GetItemAmount(t); }
    LifeStatusHelper& Lives() { return LifeStatusHelper::Instance(); }
};

}  // namespace

TEST_F(LivesTest, AFreshInstallStartsTheRefillClockNow) {
    Given(5, std::nullopt);
    LifeData d = Lives().CurrentLifeData();
    EXPECT_EQ(d.LivesCount, 5);
    EXPECT_EQ(d.TimeLeft, 0);
    EXPECT_EQ(StoredBase(), Now().AsString());
}

TEST_F(LivesTest, LivesComeBackOneEvery1200SecondsUpToFive) {
    struct Case {
        int lives;
        int64_t elapsed;
        int expectLives, expectTimeLeft, earned;
        int64_t baseAgoAfter;  // -1: unchanged
    };
    const std::vector<Case> cases = {
        {3, 500, 3, 700, 0, -1},
        {3, 2750, 5, 850, 2, 350},
        {4, 5000, 5, 1000, 4, 200},  // every period counts as earned, also past the cap
        {0, 1200, 1, 1200, 1, 0},
        {5, 5000, 5, 1200, 0, -1},
    };
    for (const Case& c : cases) {
        Given(c.lives, c.elapsed);
        std::string before = StoredBase();
        LifeData d = Lives().CurrentLifeData();
        EXPECT_EQ(d.LivesCount, c.expectLives) << c.lives << "@" << c.elapsed;
        EXPECT_EQ(d.TimeLeft, c.expectTimeLeft) << c.lives << "@" << c.elapsed;
        EXPECT_EQ(OnceDataHelper::Instance().FindValue("life_in"), c.earned) << c.lives << "@" << c.elapsed;
        EXPECT_EQ(StoredBase(), c.baseAgoAfter < 0 ? before : BaseSecondsAgo(c.baseAgoAfter)) << c.lives << "@" << c.elapsed;
        EXPECT_EQ(Balance(InventoryItemType::Life), c.expectLives);
        OnceDataHelper::Instance().Remove("life_in");
    }
}

TEST_F(LivesTest, AClockMovedBackIsToleratedThreeTimesThenTheProgressSavedAtFocusLossIsUsed) {
    Given(2, 300);
    Lives().SaveBeforeFocus();
    EXPECT_EQ(OnceDataHelper::Instance().FindValue("life_bf"), 300);
    std::string base = StoredBase();
    AdvanceClock(-900);
    for (int i = 0; i < 3; ++i) {
        LifeData d = Lives().CurrentLifeData();
        EXPECT_EQ(d.LivesCount, 2);
        EXPECT_EQ(d.TimeLeft, 0);
        EXPECT_EQ(StoredBase(), base) << "reading " << i + 1;
    }
    LifeData fourth = Lives().CurrentLifeData();
    EXPECT_EQ(fourth.TimeLeft, 0);
    EXPECT_EQ(StoredBase(), BaseSecondsAgo(300));
    LifeData next = Lives().CurrentLifeData();
    EXPECT_EQ(next.TimeLeft, 900);
    EXPECT_EQ(next.LivesCount, 2);
}

TEST_F(LivesTest, UsingALife) {
    Given(5, 4000);
    ASSERT_TRUE(Lives().UseLife());
    EXPECT_EQ(Balance(InventoryItemType::Life), 4);
    EXPECT_EQ(StoredBase(), Now().AsString()) << "the refill clock starts with the first life used";
    EXPECT_EQ(Lives().CurrentLifeData().TimeLeft, 1200);

    Given(0, 10);
    EXPECT_FALSE(Lives().UseLife());
    EXPECT_EQ(Balance(InventoryItemType::Life), 0);
    EXPECT_EQ(StoredBase(), BaseSecondsAgo(10));

    Lives().AddUnlimitedLife(1.0f);
    int before = Balance(InventoryItemType::Life);
    EXPECT_TRUE(Lives().UseLife());
    EXPECT_EQ(Balance(InventoryItemType::Life), before) << "unlimited lives are free";
    RestartGame();
    EXPECT_TRUE(LifeStatusHelper::Instance().UseLife()) << "and last across a restart";
}

// What a player's turn writes (a level's result, coins earned and spent, a life used) on a
// database that refuses writes: each call says it was not kept, what was stored stays, and
// the same calls keep their values once writes go through again.
TEST_F(LivesTest, OnADatabaseThatRefusesWritesResultsCoinsAndLivesStayAsStoredAndSaySo) {
    Given(5, 4000);  // (resets the helpers: none is held across it)
    auto levels = [] { return &LevelHelper::Instance(); };
    auto inventory = [] { return &InventoryHelper::Instance(); };
    ASSERT_TRUE(levels()->SaveOrUpdateLevel(1, 500, 2));
    ASSERT_TRUE(inventory()->SetItemAmount(InventoryItemType::Coins, 300, true, false));
    {
        testing_support::RefusedWrites refused;
        m_log->Clear();
        EXPECT_FALSE(levels()->SaveOrUpdateLevel(2, 900, 3));
        EXPECT_FALSE(levels()->SaveOrUpdateLevel(1, 999, 3)) << "a better score of a won level";
        EXPECT_EQ(inventory()->AddItemAmount(InventoryItemType::Coins, 50, false), 300) << "the balance that is stored";
        EXPECT_FALSE(inventory()->SpendItemIfPossible(InventoryItemType::Coins, 100, false));
        EXPECT_FALSE(Lives().UseLife());
        EXPECT_EQ(Lives().CurrentLifeData().LivesCount, 5);
        EXPECT_TRUE(m_log->Contains("Saving a level result failed"));
        EXPECT_TRUE(m_log->Contains("Adding to a balance failed"));
        EXPECT_TRUE(m_log->Contains("Spending from a balance failed"));
        EXPECT_TRUE(m_log->Contains("Setting a balance failed"));
    }
    EXPECT_EQ(levels()->GetHighestLevelUserWon(), 1);
    EXPECT_EQ(RawValue("select score from Levels where levelNo=1"), "500");
    EXPECT_EQ(Balance(InventoryItemType::Coins), 300);
    EXPECT_EQ(Balance(InventoryItemType::Life), 5);
    EXPECT_EQ(StoredBase(), BaseSecondsAgo(4000)) << "the refill clock did not start for a life not used";

    EXPECT_TRUE(levels()->SaveOrUpdateLevel(2, 900, 3));
    EXPECT_EQ(inventory()->AddItemAmount(InventoryItemType::Coins, 50, false), 350);
    EXPECT_TRUE(inventory()->SpendItemIfPossible(InventoryItemType::Coins, 100, false));
    EXPECT_TRUE(Lives().UseLife());
    RestartGame();
    EXPECT_EQ(LevelHelper::Instance().GetHighestLevelUserWon(), 2);
    EXPECT_EQ(Balance(InventoryItemType::Coins), 250);
    EXPECT_EQ(Balance(InventoryItemType::Life), 4);
}

TEST_F(LivesTest, UnlimitedLivesExtendFromTheLaterOfExpiryAndNow) {
    Given(2, 100);
    Lives().AddUnlimitedLife(0.5f);
    EXPECT_EQ(shell.marks, 1);
    EXPECT_EQ(StoredExpiry(), NowPlus(1800).AsString());
    EXPECT_EQ(Balance(InventoryItemType::UnlimitedLife), 1802);
    EXPECT_EQ(Balance(InventoryItemType::Life), 5);
    EXPECT_EQ(Lives().GetUnlimitedLifeTime(), 1800);

    AdvanceClock(100);
    shell.realtimeSinceMark = 100;
    EXPECT_EQ(Lives().GetUnlimitedLifeTime(), 1700);
    Lives().AddUnlimitedLife(0.5f);
    EXPECT_EQ(shell.marks, 1) << "the mark stays while unlimited lives run";
    EXPECT_EQ(Balance(InventoryItemType::UnlimitedLife), 3602);
    EXPECT_EQ(Lives().GetUnlimitedLifeTime(), 3500);

    // The real-time bound: a device clock moved forward does not end it early, one moved
    // back does not make it last longer than the seconds granted.
    AdvanceClock(-10000);
    EXPECT_EQ(Lives().GetUnlimitedLifeTime(), 3502);

    Lives().AddUnlimitedLife(0.0f);
    Lives().AddUnlimitedLife(-1.0f);
    EXPECT_EQ(Balance(InventoryItemType::UnlimitedLife), 3602);
}

TEST_F(LivesTest, AnExpiryJustAheadCountsAsPassed) {
    Given(5, 0);
    SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey("life_u", NowPlus(20).AsString());
    Lives().AddUnlimitedLife(1.0f);
    EXPECT_EQ(StoredExpiry(), NowPlus(3600).AsString());
    SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey("life_u", NowPlus(40).AsString());
    Lives().AddUnlimitedLife(1.0f);
    EXPECT_EQ(StoredExpiry(), NowPlus(3640).AsString());
}

TEST_F(LivesTest, TheServerSetsOrEndsUnlimitedLives) {
    Given(1, 0);
    Lives().UpdateUnlimitedLifeFromBackend(600, false);
    EXPECT_EQ(Balance(InventoryItemType::UnlimitedLife), 600);
    EXPECT_FALSE(InventoryHelper::Instance().IsSynced(InventoryItemType::UnlimitedLife));
    EXPECT_EQ(Balance(InventoryItemType::Life), 5);
    EXPECT_EQ(Lives().GetUnlimitedLifeTime(), 600);
    Lives().UpdateUnlimitedLifeFromBackend(0, true);
    EXPECT_EQ(RawValue("select count(*) from simple_properties where pkey='life_u'"), "0");
    EXPECT_EQ(Balance(InventoryItemType::UnlimitedLife), 0);
    EXPECT_EQ(Lives().GetUnlimitedLifeTime(), 0);
}

TEST_F(LivesTest, AClockMovedBackEndsUnlimitedLives) {
    Given(5, 0);
    Lives().AddUnlimitedLife(2.0f);
    ASSERT_GT(Lives().GetUnlimitedLifeTime(), 0);
    // The previous time kept from a moment with the server's clock lies an hour ahead of the device.
    const DoubleDate hourAhead = NowPlus(3600);
    SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey("key_chc", DoubleDate(hourAhead.OfflineDate, hourAhead.OfflineDate).AsString());
    SondryDateTime::RecordTime(std::nullopt);
    EXPECT_EQ(Lives().GetUnlimitedLifeTime(), 0);
    EXPECT_TRUE(m_log->Contains("Resetting unlimited life."));
}

// The clocks reach the lives through the resets the database installs, also in a run where
// nothing has asked for the lives yet.
TEST_F(LivesTest, AServerTimeRestartsTheEarnedCountAndAClockMovedBackEndsUnlimitedLives) {
    Given(3, 500);
    Lives().AddUnlimitedLife(2.0f);
    OnceDataHelper::Instance().SetValue("life_in", 3);
    const int64_t serverMillis = m_now / 1000;
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(serverMillis, std::string(""));
    EXPECT_FALSE(OnceDataHelper::Instance().KeyExists("life_in"));
    EXPECT_EQ(OnceDataHelper::Instance().FindValue("life_in_time"), 300) << "lives were just refilled: nothing passed";
    EXPECT_EQ(RawValue("select pvalue from simple_properties where pkey='key_chc'"), SondryDateTime::Now().AsString());
    const std::string expiry = StoredExpiry();

    // A new run: the server time is not known yet and the lives are not loaded.
    RestartGame();
    SondryDateTime::GoOffline();
    ASSERT_NE(DatabaseManager::Instance(), nullptr);
    // Ten minutes on, the device clock is set back an hour; the server's clock ran on.
    AdvanceClock(600);
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(serverMillis + 5 * 60 * 1000, std::nullopt);
    EXPECT_EQ(StoredExpiry(), expiry) << "the clock still runs consistently";
    m_log->Clear();
    AdvanceClock(-3600);
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(serverMillis + 11 * 60 * 1000, std::nullopt);
    EXPECT_TRUE(m_log->Contains("Resetting unlimited life."));
    EXPECT_EQ(StoredExpiry(), DoubleDate().AsString());
    EXPECT_EQ(LifeStatusHelper::Instance().GetUnlimitedLifeTime(), 0);
    EXPECT_EQ(Balance(InventoryItemType::Life), 5) << "only the unlimited period ends";
}

TEST_F(LivesTest, OnceTheServersTimeIsKnownLivesCountOnIt) {
    Given(5, 0);
    const int64_t serverMillis = m_now / 1000;
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(serverMillis, std::string(""));
    ASSERT_TRUE(Lives().UseLife());
    EXPECT_EQ(StoredBase(), SondryDateTime::Now().AsString()) << "the refill base carries the server's time";

    // The device clock jumps three hours ahead; the next server time says a minute passed.
    AdvanceClock(3 * 3600);
    SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(serverMillis + 60 * 1000, std::nullopt);
    LifeData d = Lives().CurrentLifeData();
    EXPECT_EQ(d.LivesCount, 4);
    EXPECT_EQ(d.TimeLeft, 1140);

    // Offline again, the device clock is all there is.
    SondryDateTime::GoOffline();
    d = Lives().CurrentLifeData();
    EXPECT_EQ(d.LivesCount, 5);
}

// A player's lives restored on a new computer from the back end: the refill base that comes with
// them was kept by the other computer, whose clock may run far from this one's. The restored
// count stands (less the minute that passed on the server's clock), with the server's time
// known and after a failed ping has made this computer forget it.
TEST_F(LivesTest, RestoredLivesCountOnTheServersClockWhereverTheOtherComputersClockStood) {
    constexpr int64_t kYear = 365LL * 24 * 3600;
    struct Case {
        const char* what;
        int64_t otherBehindServer;  // seconds the other computer's clock stands behind the server's
        bool usedBeforeServerTime;  // its life used before its first server time came
        int64_t thisAheadOfServer;  // seconds this computer's clock stands ahead of the server's
    };
    const std::vector<Case> cases = {
        {"used before the server's time, the other clock a year behind", kYear, true, 0},
        {"used after the server's time, the other clock a year behind", kYear, false, 0},
        {"used before the server's time, this clock an hour behind", 0, true, -3600},
        {"used after the server's time, this clock an hour behind", 0, false, -3600},
    };
    for (const Case& c : cases) {
        // The other computer: five lives, one used, then the server's time; what it sends.
        SetClock(kStart);
        SondryDateTime::GoOffline();
        Given(5, std::nullopt);
        const int64_t serverMillis = (m_now / 1000000 + c.otherBehindServer) * 1000;
        if (!c.usedBeforeServerTime) SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(serverMillis, std::nullopt);
        ASSERT_TRUE(Lives().UseLife()) << c.what;
        if (c.usedBeforeServerTime) SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(serverMillis, std::nullopt);
        const std::string sent = Lives().GetSyncTime();

        // This computer, a minute later by the server's clock: a fresh install, then the restore
        // of two lives with that base, as the full sync's answer applies them.
        RestartGame();
        SondryDateTime::GoOffline();
        SetClock((serverMillis / 1000 + 60 + c.thisAheadOfServer) * 1000000);
        Given(5, std::nullopt);
        SondryDateTime::UpdateServerTimeAndResetEarnedLifeCount(serverMillis + 60 * 1000, sent);
        Lives().UpdateLifeAndTimeFromBackend(2, sent);
        LifeData d = Lives().CurrentLifeData();
        EXPECT_EQ(d.LivesCount, 2) << c.what;
        EXPECT_EQ(d.TimeLeft, 1140) << c.what;
        EXPECT_EQ(Balance(InventoryItemType::Life), 2) << c.what;

        SondryDateTime::GoOffline();
        AdvanceClock(60);
        d = Lives().CurrentLifeData();
        EXPECT_EQ(d.LivesCount, 2) << c.what << ", offline";
        EXPECT_EQ(d.TimeLeft, 1080) << c.what << ", offline";
        EXPECT_EQ(Balance(InventoryItemType::Life), 2) << c.what << ", offline";
    }
}

TEST_F(LivesTest, TheResetsAreInstalledOnlyWhileTheDatabaseIsOpen) {
    ILifeStatusResets* const none = &CoreLinks::Lives();
    ASSERT_NE(DatabaseManager::Instance(), nullptr);
    ASSERT_NE(&CoreLinks::Lives(), none);
    PlayerData::ResetStatics();
    EXPECT_EQ(&CoreLinks::Lives(), none);
}

TEST_F(LivesTest, EarnedLivesMustFitTheServersClock) {
    Given(5, 0);
    SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey("ServerPingTime", std::string("10000"));
    OnceDataHelper::Instance().SetValue("life_in_time", 1000);
    for (auto [earned, valid] : std::vector<std::pair<int, bool>>{{0, true}, {2, true}, {3, false}}) {
        OnceDataHelper::Instance().SetValue("life_in", earned);
        EXPECT_EQ(Lives().CheckEarnedLifeCountIsValid(12000LL * 1000), valid) << earned;  // 3,000 s
    }
    // Without a saved passed time 2,100 s are assumed.
    OnceDataHelper::Instance().Remove("life_in_time");
    OnceDataHelper::Instance().SetValue("life_in", 2);
    EXPECT_TRUE(Lives().CheckEarnedLifeCountIsValid(10300LL * 1000));
    EXPECT_FALSE(Lives().CheckEarnedLifeCountIsValid(10000LL * 1000));
    EXPECT_EQ(LifeStatusHelper::EarnedLivesBetween(50, 40), 0);

    Given(3, 500);
    Lives().ResetEarnedLifeCount();
    EXPECT_FALSE(OnceDataHelper::Instance().KeyExists("life_in"));
    EXPECT_EQ(OnceDataHelper::Instance().FindValue("life_in_time"), 800);
}

TEST_F(LivesTest, TheLivesFullDelayCountsLivesRefilledMeanwhile) {
    struct Case {
        int lives;
        int64_t elapsed;
        int expect;
    };
    for (const Case& c : std::vector<Case>{{5, 0, 0}, {4, 500, 700}, {3, 2750, 0}, {2, 100, 3500}, {3, 1300, 1100}}) {
        Given(c.lives, c.elapsed);
        EXPECT_EQ(Lives().GetLifeFullRemainingSeconds(), c.expect) << c.lives << "@" << c.elapsed;
    }
}

TEST_F(LivesTest, TheServersLivesAndTime) {
    Given(1, 100);
    Lives().UpdateLifeAndTimeFromBackend(3, BaseSecondsAgo(1300));
    EXPECT_EQ(Balance(InventoryItemType::Life), 4);
    EXPECT_EQ(Lives().CurrentLifeData().TimeLeft, 1100);
    EXPECT_EQ(Lives().GetSyncTime(), BaseSecondsAgo(100));

    m_log->Clear();
    Lives().UpdateLifeAndTimeFromBackend(2, std::string("garbage"));
    EXPECT_TRUE(m_log->Contains("Can not parse time from server"));
    EXPECT_EQ(Balance(InventoryItemType::Life), 5);
}

TEST_F(LivesTest, RefillAndCaps) {
    Given(1, 100);
    Lives().IncreaseLife(false);
    EXPECT_EQ(Balance(InventoryItemType::Life), 2);
    Lives().Refill();
    EXPECT_EQ(Balance(InventoryItemType::Life), 5);
    Lives().IncreaseLife(false);
    EXPECT_EQ(Balance(InventoryItemType::Life), 5);
    Lives().ResetLifeAfterHack();
    EXPECT_EQ(Balance(InventoryItemType::Life), 0);
    EXPECT_EQ(Lives().CurrentLifeData().TimeLeft, 1200);
}
