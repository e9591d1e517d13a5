// The star chest (counting, the cap, the draw and the claim into coins, boosters and inbox
// lives) and the treasure hunt (its local start, progress, claim and seeded rewards).
#include <set>

#include "app/ShellLinks.h"
#include "core/Statistics.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/SimpleSyncPropertiesDAO.h"
#include "level/WMetaData.h"
#include "map/MapTutorial.h"
#include "meta/MetaTestFixture.h"
#include "meta/chests/StarChestHelper.h"
#include "meta/chests/TreasureEventHelper.h"
#include "meta/events/EventManagers.h"
#include "support/RefusedWrites.h"

namespace meta_test {
namespace {

using tamrik::InventoryItemType;
using tamrik::RewardTable;
using tamrik::TreasureEventState;

// Shared set-up for the star chest and chest level tests: a seeded random generator, default level
// progress and a player whose highest won level is 30, so the next level is 31. The chest works
// through global helpers, so stars, inbox entries and notifications set up by a test reach it
// without being passed in.
class StarChestTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // The draws come from a fixed seed, so a failing draw fails again on the next run.
        tamrik::Statistics::SetGenerator(std::make_unique<tamrik::RandomGenerator>(1234));
        tamrik::WMetaData::levelProgressType = tamrik::LevelProgressType::Default;
        SetHighestWon(30);
        chest = tamrik::MetaHelpers::StarChest();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it again.
        ASSERT_NE(chest, nullptr);
        chest->Init();
    }
    void TearDown() override {
        // The progress type is static and would carry over into later tests; one test here ends
        // with it on League.
        tamrik::WMetaData::levelProgressType = tamrik::LevelProgressType::Default;
        MetaTest::TearDown();
    }
    static int Stars() { return tamrik::InventoryHelper::Instance().GetItemAmount(InventoryItemType::Stars); }
    static void SetStars(int n) { tamrik::InventoryHelper::Instance().SetItemAmount(InventoryItemType::Stars, n, false, false); }
    // The ids m0, m1 and so on are distinct within one call but start over on the next, so the
    // inbox has to be emptied before a second fill.
    static void AddInbox(int n) {
        for (int i = 0; i < n; ++i) tamrik::InboxDAO::Instance().AddEntry("friend", "m" + std::to_string(i), 0, 0);
    }
    // Obtained from MetaHelpers in SetUp; the fixture does not delete it.
    tamrik::StarChestHelper* chest = nullptr;
};

// The limit decides whether a win is counted, not how much of it: 19 stars are below 20, so all
// three are added and the total is 22 rather than 20. From then on a further win changes neither
// the total nor the remembered level.
TEST_F(StarChestTest, NineteenStarsAndThreeNewOnesMakeAClaimableChestOfTwentyTwo) {
    SetStars(19);
    tamrik::HelperLocator::GetNotificationCenter().TriggerNewStarWon(31, 0, 3);
    EXPECT_EQ(Stars(), 22);
    EXPECT_TRUE(chest->IsStarChestClaimable());
    EXPECT_TRUE(chest->NotificationPending);
    EXPECT_FALSE(chest->IsClaimableChestSeen());
    EXPECT_EQ(chest->Dto.StarCount, 3);
    EXPECT_EQ(chest->Dto.LevelNo, 31);
    // A full chest counts nothing more and keeps the pending flight.
    tamrik::HelperLocator::GetNotificationCenter().TriggerNewStarWon(32, 1, 3);
    EXPECT_EQ(Stars(), 22);
    EXPECT_EQ(chest->Dto.LevelNo, 31);
}

// The stars depend on the progress type at the time of the notification. The same listener ignores
// three stars under Marketing and adds two under League, even for level 3, far below the highest
// won level.
TEST_F(StarChestTest, MarketingLevelsAndNewPlayersAddNoStars) {
    tamrik::WMetaData::levelProgressType = tamrik::LevelProgressType::Marketing;
    tamrik::HelperLocator::GetNotificationCenter().TriggerNewStarWon(31, 0, 3);
    EXPECT_EQ(Stars(), 0);
    tamrik::WMetaData::levelProgressType = tamrik::LevelProgressType::League;
    tamrik::HelperLocator::GetNotificationCenter().TriggerNewStarWon(3, 0, 2);
    EXPECT_EQ(Stars(), 2);
}

TEST_F(StarChestTest, TheDrawHoldsCoinsFirstThenLivesOrBoostersNeverTwice) {
    struct {
        int inbox;
        bool mainland;
        // The rows sit on both sides of each limit: 5 entries still allow lives and 6 do not,
        // while on the mainland 11 still do and 12 do not.
        bool lives;
    } cases[] = {{0, false, true}, {5, false, true}, {6, false, false}, {11, true, true}, {12, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inbox);
        // Without the reset the rows would add up, and the second one would no longer mean five
        // entries.
        tamrik::InboxDAO::Instance().Reset();
        AddInbox(c.inbox);
        tamrik::WGameSettings::isMainland = c.mainland;
        // One draw could meet the conditions by luck, so each row is drawn thirty times.
        for (int draw = 0; draw < 30; ++draw) {
            const RewardTable table = chest->ShuffleRewards();
            ASSERT_FALSE(table.empty());
            EXPECT_EQ(table.entries()[0].first, InventoryItemType::Coins);
            const int coins = table.entries()[0].second;
            EXPECT_TRUE(coins == 20 || coins == 50 || coins == 100) << coins;
            EXPECT_EQ(table.Contains(InventoryItemType::GiftedLife), c.lives);
            EXPECT_LE(table.size(), 3u);
            std::set<InventoryItemType> seen;
            // The insert reports false for a type already seen, which is how a repeated reward
            // shows up.
            for (const auto& [type, amount] : table) EXPECT_TRUE(seen.insert(type).second);
        }
    }
}

// The table is built by hand, so the expected amounts do not depend on a draw. A claim takes 20
// stars off and keeps the rest: 22 leave 2, and exactly 20 leave 0.
TEST_F(StarChestTest, ClaimingGrantsTheTableAndCarriesTheStarsOver) {
    SetStars(22);
    RewardTable table;
    table.Add(InventoryItemType::Coins, 50);
    table.Add(InventoryItemType::GiftedLife, 5);
    table.Add(InventoryItemType::ZorbelFire, 1);
    // Only the difference is checked later, so the test holds whatever coins the player starts
    // with.
    const int coins = tamrik::InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
    int claimedEvents = 0;
    tamrik::HelperLocator::GetNotificationCenter().OnStarChestClaimed.Add([&] { ++claimedEvents; });
    // The lesson must still be open here, or the check after the claim would prove nothing.
    ASSERT_FALSE(tamrik::MapTutorial::IsDone(tamrik::MapTutorial::KeyStarChestOpenTutorial));
    chest->ClaimStarChest(table);
    EXPECT_TRUE(tamrik::MapTutorial::IsDone(tamrik::MapTutorial::KeyStarChestOpenTutorial))
        << "a claimed chest needs no opening lesson";
    EXPECT_EQ(Stars(), 2);
    EXPECT_EQ(tamrik::InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins), coins + 50);
    EXPECT_EQ(tamrik::InventoryHelper::Instance().GetItemAmount(InventoryItemType::ZorbelFire), 1);
    // Gifted lives become inbox entries, one for each life.
    EXPECT_EQ(tamrik::InboxDAO::Instance().GetCount(), 5);
    EXPECT_EQ(claimedEvents, 1);
    // Each life's message id is the claim's second followed by an index, so at second 1000 the
    // five ids would run from 10000 to 10004.
    const std::string second = std::to_string(NowSeconds());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(tamrik::InboxDAO::Instance().CountMessage(second + std::to_string(i), 4), 1) << i;
    // A second grant in the same second loses no life.
    SetStars(20);
    chest->ClaimStarChest(table);
    EXPECT_EQ(Stars(), 0);
    // The clock is not moved between the claims, so ids made of the second and index alone would
    // repeat. Ten entries show that the second five were stored beside the first.
    EXPECT_EQ(tamrik::InboxDAO::Instance().GetCount(), 10);
}

// The level is stored as text under a key. A missing value and one that is no number, such as
// "ten", both read as 0, which puts the next chest at level 10.
TEST_F(StarChestTest, TheChestLevelReadsAsZeroWhenMissingOrUnreadable) {
    tamrik::ChestHelper& chests = tamrik::ChestHelper::Instance();
    EXPECT_EQ(chests.GetCurrentMirlChestLevel(), 0);
    EXPECT_EQ(chests.GetNextMirlChestLevel(), 10);
    tamrik::SimpleSyncPropertiesDAO::Instance().UpdateOrCreateValueByKey("MirlChest", std::string("10"), 0);
    EXPECT_EQ(chests.GetNextMirlChestLevel(), 20);
    tamrik::SimpleSyncPropertiesDAO::Instance().UpdateOrCreateValueByKey("MirlChest", std::string("ten"), 0);
    EXPECT_EQ(chests.GetCurrentMirlChestLevel(), 0);
    // A server without a chest level still counts as synchronised.
    chests.SyncChestsFromBackend(std::nullopt);
    EXPECT_TRUE(chests.IsMirlChestSynced());
    // The next chest waits at the next multiple of ten above the chest level.
    tamrik::LevelHelper::ResetStatics();
    // SetUp left 30 as the highest won level, so the level state is cleared before a lower one is
    // set.
    tamrik::LevelHelper::Instance().Reset();
    // With 8 won the player stands at level 9, short of the chest at 10; with 9 won the player has
    // reached it.
    SetHighestWon(8);
    EXPECT_FALSE(chests.UserHasMirlChest());
    SetHighestWon(9);
    EXPECT_TRUE(chests.UserHasMirlChest());
    // This stores the player's current level, 10, as the chest level, which moves the next chest
    // to 20.
    chests.UpdateLevelMirlChestId();
    EXPECT_EQ(chests.GetCurrentMirlChestLevel(), 10);
    EXPECT_FALSE(chests.UserHasMirlChest());
}

TEST_F(StarChestTest, AChestLevelChangedOnTheDeviceIsUnsyncedUntilTheServerTookThatLevel) {
    tamrik::ChestHelper& chests = tamrik::ChestHelper::Instance();
    chests.UpdateLevelMirlChestId();  // level 31: the highest won is 30
    EXPECT_FALSE(chests.IsMirlChestSynced());
    // An upload of an older level does not mark the newer one.
    chests.ChestUploaded(10);
    EXPECT_FALSE(chests.IsMirlChestSynced());
    chests.ChestUploaded(31);
    EXPECT_TRUE(chests.IsMirlChestSynced());
    // A full synchronisation's value becomes the device's.
    chests.SyncChestsFromBackend(40);
    EXPECT_EQ(chests.GetCurrentMirlChestLevel(), 40);
    EXPECT_TRUE(chests.IsMirlChestSynced());
}

// The chest level's writes on a database that refuses them: each is logged, none throws, and
// the stored level and its two sync marks stay as they were (both marks or neither).
TEST_F(StarChestTest, OnADatabaseThatRefusesWritesTheChestLevelStaysAsStored) {
    tamrik::ChestHelper& chests = tamrik::ChestHelper::Instance();
    // A known, synchronised level is stored first, so that any partial change made by the refused
    // calls would show.
    chests.SyncChestsFromBackend(20);
    ASSERT_EQ(chests.GetCurrentMirlChestLevel(), 20);
    ASSERT_TRUE(chests.IsMirlChestSynced());
    {
        // Writes are refused only while this object lives; the closing brace lets them through
        // again, which the last synchronisation in this test relies on.
        testing_support::RefusedWrites refused;
        // Clearing the log ties the messages checked below to these four calls.
        m_log->Clear();
        EXPECT_NO_THROW(chests.UpdateLevelMirlChestId());
        EXPECT_NO_THROW(chests.ChestUploaded(31));
        EXPECT_NO_THROW(chests.SyncChestsFromBackend(40));
        EXPECT_NO_THROW(chests.Reset());
        EXPECT_TRUE(m_log->Contains("Storing synced property MirlChest failed"));
        EXPECT_TRUE(m_log->Contains("Storing synced property Chest failed"));
        EXPECT_TRUE(m_log->Contains("Storing the server's chest level failed"));
        EXPECT_TRUE(m_log->Contains("Removing synced property Chest failed"));
    }
    // Had one write slipped through, the level would read 31, 40 or 0 instead of 20.
    EXPECT_EQ(chests.GetCurrentMirlChestLevel(), 20);
    EXPECT_TRUE(chests.IsMirlChestSynced());
    chests.SyncChestsFromBackend(40);
    EXPECT_EQ(chests.GetCurrentMirlChestLevel(), 40);
}

// Lives are filled up to five: with 2 left the chest holds 3, with 3 left it holds 2, and with 5
// it has no Life entry. More levels won make room for a further entry, so 30 wins give three
// entries where 5 or 8 give two.
TEST_F(StarChestTest, TheChestBuildersFollowLivesAndUnlockLevels) {
    struct {
        int highestWon;
        int lives;
        size_t entries;
        int lifeAmount;  // 0: no Life entry
    } cases[] = {{5, 2, 2, 3}, {8, 5, 2, 0}, {30, 5, 3, 0}, {30, 3, 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.highestWon) + " won, lives " + std::to_string(c.lives));
        tamrik::LevelHelper::ResetStatics();
        tamrik::LevelHelper::Instance().Reset();
        SetHighestWon(c.highestWon);
        tamrik::InventoryHelper::Instance().SetItemAmount(InventoryItemType::Life, c.lives, false, false);
        // The life status is dropped as well, so that each row starts from the lives just set.
        tamrik::LifeStatusHelper::ResetStatics();
        for (int draw = 0; draw < 10; ++draw) {
            const RewardTable table = tamrik::ChestHelper::Instance().GetStarChestRewards();
            EXPECT_EQ(table.size(), c.entries);
            EXPECT_EQ(table.AmountOf(InventoryItemType::Life), c.lifeAmount);
            const int coins = table.AmountOf(InventoryItemType::Coins);
            EXPECT_TRUE(coins == 10 || coins == 15 || coins == 20) << coins;
        }
    }
    const RewardTable team = tamrik::ChestHelper::Instance().GetTeamChestRewards();
    int boosters = 0;
    // Amounts are added up rather than entries, so the total of 8 holds however the draw spreads
    // them over the types.
    for (const auto& [type, amount] : team)
        if (type != InventoryItemType::Coins) boosters += amount;
    EXPECT_EQ(boosters, 8);
}

// Starts the treasure helper without choosing a level. Each test then moves the hunt along by
// setting the highest won level, from which state and progress follow.
class TreasureTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        treasure = tamrik::MetaHelpers::Treasure();
        ASSERT_NE(treasure, nullptr);
        treasure->Init();
    }
    tamrik::TreasureEventHelper* treasure = nullptr;
};

TEST_F(TreasureTest, ALocalHuntStartsFromTheNextLevelAndTenWinsReachTheChest) {
    SetHighestWon(7);
    // With 7 levels won no local hunt is due yet.
    EXPECT_FALSE(tamrik::TreasureEventHelper::CreateLocalTreasureIfDue());
    SetHighestWon(119);
    ASSERT_TRUE(tamrik::TreasureEventHelper::CreateLocalTreasureIfDue());
    EXPECT_EQ(treasure->GetTreasureState(), TreasureEventState::Playing);
    // With 119 won the hunt starts at level 120 and aims at 130. Progress is the distance covered
    // from the start: 124 won means level 125 and a progress of 5.
    EXPECT_EQ(treasure->GetTargetLevel(), 130);
    EXPECT_EQ(treasure->GetCurrentProgress(), 0);
    EXPECT_TRUE(treasure->ShouldShowInfoDialog());
    SetHighestWon(124);
    EXPECT_EQ(treasure->GetCurrentProgress(), 5);
    EXPECT_TRUE(treasure->IsTreasureActiveOnLevelStop());
    // Winning level 129 puts the player on 130, the target, so the chest can be claimed before
    // level 130 itself is won.
    SetHighestWon(129);
    EXPECT_EQ(treasure->GetTreasureState(), TreasureEventState::Claim);
    EXPECT_TRUE(treasure->WillPlayAutomaticClaimInLevel());
    SetHighestWon(130);
    EXPECT_EQ(treasure->GetTreasureState(), TreasureEventState::Claim);
    // The automatic claim belongs to standing exactly on the target level. One level further the
    // chest is still claimable, but no longer by itself.
    EXPECT_FALSE(treasure->WillPlayAutomaticClaimInLevel());
    EXPECT_FALSE(treasure->IsTreasureActiveOnLevelStop());
    // No second hunt while one runs, nor within 12 hours of the last start.
    EXPECT_FALSE(tamrik::TreasureEventHelper::CreateLocalTreasureIfDue());
    // A full day ends the hunt and also passes the 12 hour gap, so a new one may start. The time
    // left reads 0, not a negative number.
    AdvanceClock(86400);
    EXPECT_EQ(treasure->GetTreasureState(), TreasureEventState::None);
    EXPECT_EQ(treasure->LeftDuration(), 0);
    EXPECT_TRUE(tamrik::TreasureEventHelper::CreateLocalTreasureIfDue());
}

// The target lies ten steps past the start, and steps beyond level 2340 are counted as stages.
// From 2330 it is level 2340; from 2335 it would be 2345, so it becomes stage 5 and the target
// level is 0.
TEST_F(TreasureTest, TheLegendsArenaTargetsAStage) {
    struct {
        int minLevel;
        int targetLevel, targetStage;
    } cases[] = {{2335, 0, 5}, {2330, 2340, 0}};
    for (const auto& c : cases) {
        tamrik::TreasureEventManager m;
        tamrik::EventEntity row(-30, 5, NowSeconds() + 100, c.minLevel, 10000, 15, 1, 1, std::string());
        m.ProcessData(row);
        EXPECT_EQ(m.GetTargetLevel(), c.targetLevel) << c.minLevel;
        EXPECT_EQ(m.GetTargetStage(), c.targetStage) << c.minLevel;
    }
}

// Stands in for the shell's league: always playable, at a level the test sets.
struct LeagueMeta : tamrik::IShellMeta {
    int levelNo = 0;
    bool ChampionsLeagueCanPlay() override { return true; }
    int ChampionsLeagueLevelNo() override { return levelNo; }
};

TEST_F(TreasureTest, InTheLegendsArenaLeagueLevelsCompleteTheHunt) {
    LeagueMeta league;
    tamrik::ShellLinks::SetMeta(&league);
    SetHighestWon(2334);
    // At this height no local hunt is created, so the test delivers one as a backend event.
    EXPECT_FALSE(tamrik::TreasureEventHelper::ShouldCreateLocalTreasure());
    pb::EventData hunt = Event(-30, GeneralEventManager::MAP_TREASURE, 86400);
    hunt.set_minlevel(2335);
    Events().UpdateLocalEventsFromBackend({hunt});
    EXPECT_TRUE(treasure->IsTreasureInLegendsArena());
    EXPECT_EQ(treasure->GetTargetStage(), 5);
    SetHighestWon(2340);
    // The levels from 2335 to 2340 give only half of the ten steps; the hunt goes on playing until
    // the league supplies the rest.
    EXPECT_EQ(treasure->GetCurrentProgress(), 5);
    EXPECT_EQ(treasure->GetTreasureState(), TreasureEventState::Playing);
    EXPECT_FALSE(treasure->WillPlayAutomaticClaimInLegendsArena());
    league.levelNo = 5;
    // Five steps from levels and five from the league make ten.
    EXPECT_EQ(treasure->GetCurrentProgress(), 10);
    EXPECT_EQ(treasure->GetTreasureState(), TreasureEventState::Claim);
    EXPECT_TRUE(treasure->WillPlayAutomaticClaimInLegendsArena());
    // The link points at a local object and must be cleared before that goes out of scope. The
    // test uses only EXPECT checks, which do not return early, so this line is reached even after
    // a failed one.
    tamrik::ShellLinks::SetMeta(nullptr);
}

TEST_F(TreasureTest, TheChestDrawIsTheSameForOnePlayerAndEventAndClaimsOnce) {
    SetHighestWon(10);
    ASSERT_TRUE(tamrik::TreasureEventHelper::CreateLocalTreasureIfDue());
    SetHighestWon(21);
    ASSERT_TRUE(treasure->CanClaim());
    // The entries are copied, so the second calculation is compared with values kept from the
    // first.
    const std::vector<RewardTable::Entry> first = treasure->CalculateRewards().entries();
    EXPECT_EQ(treasure->CalculateRewards().entries(), first);
    // The size check is fatal because the entries are read by index below.
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], RewardTable::Entry(InventoryItemType::Coins, 20));
    EXPECT_EQ(first[2], RewardTable::Entry(InventoryItemType::TreasureLife, 5));
    const int coins = tamrik::InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins);
    treasure->ClaimTreasureEvent();
    // The repeated claim must grant nothing: a second grant would show as 40 coins, 6 boosters and
    // 10 inbox entries.
    treasure->ClaimTreasureEvent();
    EXPECT_EQ(tamrik::InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins), coins + 20);
    EXPECT_EQ(tamrik::InventoryHelper::Instance().GetItemAmount(first[1].first), 3);
    EXPECT_EQ(tamrik::InboxDAO::Instance().GetCountByType(4), 5);
    // The claim itself ends the hunt; the clock has not moved.
    EXPECT_EQ(treasure->GetTreasureState(), TreasureEventState::None);
}

TEST_F(TreasureTest, AFullInboxGivesAStartItemInsteadOfLives) {
    SetHighestWon(10);
    for (int i = 0; i < 6; ++i) tamrik::InboxDAO::Instance().AddEntry("friend", "m" + std::to_string(i), 0, 0);
    ASSERT_TRUE(tamrik::TreasureEventHelper::CreateLocalTreasureIfDue());
    const RewardTable& table = treasure->CalculateRewards();
    EXPECT_FALSE(table.Contains(InventoryItemType::TreasureLife));
    // Which of the two start items appears is left to the draw, so either is accepted.
    EXPECT_TRUE(table.Contains(InventoryItemType::StartRocket) || table.Contains(InventoryItemType::StartBomb));
    // At level 10 only the ball booster is unlocked.
    EXPECT_EQ(table.AmountOf(InventoryItemType::ZorbelBall), 3);
}

}  // namespace
}  // namespace meta_test
