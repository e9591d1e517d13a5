// Balances, the deferred one-at-a-time sync and the server's inventory.
#include <functional>
#include <vector>

#include "DataTestFixture.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/UserIdHelper.h"
#include "data/UserSettings.h"
#include "data/UserType.h"
#include "data/DataGuard.h"
#include "support/RefusedWrites.h"

using namespace tamrik;
using data_test::DataTest;

namespace {
// Checks how InventoryHelper changes balances, when it sends them to the server and how it takes
// over the server's own figures. A change goes through the database first, then to the cached
// coins and the reports; if a sync was asked for, it is sent on the next frame, with one request
// in flight at a time. The tests drive this by hand: RunFrames lets a scheduled sync start and
// CompleteAll answers it. The accessor fetches the singleton on each call, so it stays valid after
// RestartGame, where a stored reference would not.
InventoryHelper& Inv() { return InventoryHelper::Instance(); }
}  // namespace

TEST_F(DataTest, TheFirstRunGivesCoinsAndLivesOnceAndSwitchesTheSoundOn) {
    Inv().SetInitialValues();
    EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::Coins), 100);
    EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::Life), 5);
    // The starting gifts are local changes the server has not heard of, so they are left marked
    // for the next sync.
    EXPECT_FALSE(Inv().IsSynced(InventoryItemType::Coins));
    EXPECT_FALSE(Inv().IsSynced(InventoryItemType::Life));
    EXPECT_TRUE(UserSettings::Instance().IsFxEnabled());
    EXPECT_TRUE(UserSettings::Instance().IsMusicEnabled());
    EXPECT_EQ(shell.fx, 1);

    // Spending 40 of the 100 coins and turning the music off makes a repeated first run visible:
    // it would bring back the full balance or the sound.
    Inv().SpendItemIfPossible(InventoryItemType::Coins, 40, false);
    UserSettings::Instance().SetMusicEnabled(false);
    RestartGame();
    Inv().SetInitialValues();
    EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::Coins), 60);
    // The cached coin count is filled from the database after a restart and has to agree with the
    // stored balance.
    EXPECT_EQ(Inv().CachedCoin(), 60);
    EXPECT_FALSE(UserSettings::Instance().IsMusicEnabled());
}

TEST_F(DataTest, NegativeAmountsAreRefused) {
    Inv().SetItemAmount(InventoryItemType::StartBomb, 3, true, false);
    // The log is cleared so that the messages looked for below can only come from the calls that
    // follow.
    m_log->Clear();
    EXPECT_FALSE(Inv().SetItemAmount(InventoryItemType::StartBomb, -1, true, false));
    EXPECT_TRUE(m_log->Contains("A negative value can not be set for type:StartBomb"));
    // Adding returns the resulting balance, not the amount added. A refused amount therefore gives
    // back the unchanged 3.
    EXPECT_EQ(Inv().AddItemAmount(InventoryItemType::StartBomb, -2, false), 3);
    EXPECT_TRUE(m_log->Contains("A negative value can not be added to balance for type StartBomb"));
    // A negative price must not turn a purchase into a gift.
    EXPECT_FALSE(Inv().SpendItemIfPossible(InventoryItemType::StartBomb, -5, false));
    EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::StartBomb), 3);
}

TEST_F(DataTest, EarningAndSpendingAreReported) {
    EXPECT_EQ(Inv().AddItemAmount(InventoryItemType::Coins, 0, false), 0);
    // Adding nothing is still reported as earned, with an amount of 0 and under the name Diamond
    // for coins, but it makes no coin claim.
    EXPECT_EQ(shell.earned, (std::vector<std::pair<std::string, int>>{{"Diamond", 0}}));
    EXPECT_TRUE(shell.coinClaims.empty());
    EXPECT_EQ(Inv().AddItemAmount(InventoryItemType::Coins, 25, false), 25);
    EXPECT_EQ(shell.coinClaims, std::vector<int>{25});
    EXPECT_EQ(Inv().CachedCoin(), 25);

    EXPECT_FALSE(Inv().SpendItemIfPossible(InventoryItemType::StartBomb, 1, false));
    // An attempt to spend from an empty balance leaves no event, so the statistics hold completed
    // purchases and not tries.
    EXPECT_TRUE(shell.events.empty());
    Inv().AddItemAmount(InventoryItemType::StartBomb, 2, false);
    EXPECT_TRUE(Inv().SpendItemIfPossible(InventoryItemType::StartBomb, 1, false));
    // The event value joins the item's name and the amount spent.
    EXPECT_EQ(shell.events, (std::vector<std::pair<std::string, std::string>>{{"SpendItem", "StartBomb_1"}}));
    // Spending the exact balance is allowed: 25 - 25 leaves 0, and the cached count follows.
    EXPECT_TRUE(Inv().SpendItemIfPossible(InventoryItemType::Coins, 25, false));
    EXPECT_EQ(Inv().CachedCoin(), 0);

    Inv().SetItemAmount(InventoryItemType::Stars, 2147483000, true, false);
    // 2147483000 + 10000 is 2147493000, which is past the 32-bit limit. Without the stop the sum
    // would not fit and could turn negative.
    EXPECT_EQ(Inv().AddItemAmount(InventoryItemType::Stars, 10000, false), 2147483647) << "a balance stops at its largest value";
}

// A balance change the database refuses keeps the stored balance, reports nothing as earned or
// spent, and counts as the run's first failed save (the one line told on stderr).
TEST_F(DataTest, ARefusedBalanceChangeKeepsTheStoredBalanceAndIsToldAsAFailedSave) {
    Inv().SetItemAmount(InventoryItemType::Coins, 50, true, false);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Each change carries its own check of the return value: a refused addition gives back the old
    // 50, a refused purchase gives false.
    const std::vector<Case> cases = {
        {"coins added", [] { EXPECT_EQ(Inv().AddItemAmount(InventoryItemType::Coins, 25, false), 50); }},
        {"coins spent", [] { EXPECT_FALSE(Inv().SpendItemIfPossible(InventoryItemType::Coins, 20, false)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the first failed save of a run is told, so the mark is cleared for each case;
        // otherwise the second would pass on the strength of the first.
        ResetFailedWriteTold();
        shell.coinClaims.clear();
        shell.events.clear();
        {
            // Writes are refused for as long as this object lives. The inner block ends its life
            // before the balances are read back.
            testing_support::RefusedWrites refused;
            c.change();
        }
        EXPECT_TRUE(FailedWriteTold());
        EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::Coins), 50);
        // The cache may change only after the write has succeeded. Otherwise it would show 75 or
        // 30 here while the database still holds 50.
        EXPECT_EQ(Inv().CachedCoin(), 50);
        EXPECT_TRUE(shell.coinClaims.empty());
        EXPECT_TRUE(shell.events.empty());
    }
    // Not enough coins is a refusal of the purchase, not a failed save.
    ResetFailedWriteTold();
    EXPECT_FALSE(Inv().SpendItemIfPossible(InventoryItemType::Coins, 500, false));
    EXPECT_FALSE(FailedWriteTold());
}

TEST_F(DataTest, ChangesOfOneFrameGoOutAsOneSyncAndOnlyOneIsInFlight) {
    Inv().AddItemAmount(InventoryItemType::Coins, 5, true);
    Inv().AddItemAmount(InventoryItemType::StartBomb, 1, true);
    Inv().SetItemAmount(InventoryItemType::Stars, 3, true, true);
    EXPECT_EQ(backend.sent, 0) << "deferred to the next frame";
    host().RunFrames(1);
    // Three changes to three items lead to a single request, because the first one schedules the
    // sync and the others join it.
    EXPECT_EQ(backend.sent, 1);
    EXPECT_TRUE(Inv().IsSyncPending());

    Inv().AddItemAmount(InventoryItemType::Coins, 5, true);
    host().RunFrames(3);
    EXPECT_EQ(backend.sent, 1) << "a change during the flight only marks its row";
    backend.CompleteAll();
    EXPECT_FALSE(Inv().IsSyncPending());
    // The answer does not start another request by itself. The coins added during the flight stay
    // marked and wait until the next change asks for a sync.
    host().RunFrames(3);
    EXPECT_EQ(backend.sent, 1);
    Inv().AddItemAmount(InventoryItemType::Coins, 1, true);
    host().RunFrames(1);
    EXPECT_EQ(backend.sent, 2);
}

TEST_F(DataTest, ASyncWithNothingToSendOrWhileTheLivesCheckRunsIsDropped) {
    Inv().SetItemAmount(InventoryItemType::Coins, 5, false, true);
    // The rows are marked as synced after the sync was scheduled but before its frame comes, so
    // the check for work has to be made when the frame runs.
    Inv().MarkInventoriesAsSynced();
    host().RunFrames(1);
    EXPECT_EQ(backend.sent, 0);
    // A dropped sync must clear the pending mark too, or later changes would wait for an answer
    // that never comes.
    EXPECT_FALSE(Inv().IsSyncPending());

    backend.waitHackCheck = true;
    Inv().AddItemAmount(InventoryItemType::Coins, 5, true);
    host().RunFrames(1);
    EXPECT_EQ(backend.sent, 0);
    EXPECT_TRUE(m_log->Contains("Sync will be ignored since not needed (True)."));
    EXPECT_FALSE(Inv().IsSyncPending());
}

TEST_F(DataTest, AForcedSyncGoesAtOnceAndReplacesAScheduledOne) {
    Inv().AddItemAmount(InventoryItemType::Coins, 5, true);
    // An arbitrary value is set so that the -5 written when the request completes can be told from
    // what was there before.
    InventoryHelper::DeltaInventorySyncTimeStamp = 12.0f;
    Inv().ForceSyncServerNow();
    EXPECT_EQ(backend.sent, 1);
    // The sync scheduled by AddItemAmount would have started in these frames; the forced one took
    // its place, so the count stays at 1.
    host().RunFrames(2);
    EXPECT_EQ(backend.sent, 1);
    backend.CompleteAll();
    EXPECT_FLOAT_EQ(InventoryHelper::DeltaInventorySyncTimeStamp, -5.0f);
}

TEST_F(DataTest, TheServersInventoryOverwritesTheBalances) {
    ServerInventory record;
    record.coins = 320;
    record.zorbelBall = 2;
    record.startRocket = 4;
    record.userType = USER_TYPE_PAID;
    record.unlimitedLife = 0;
    record.lives = 9;
    Inv().SetItemAmount(InventoryItemType::ZorbelFire, 6, true, false);
    ASSERT_TRUE(Inv().SyncInventoryFromBackend(record, true));
    EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::Coins), 320);
    EXPECT_EQ(Inv().CachedCoin(), 320);
    // The record does not mention this item, so its amount is 0, and the local 6 is overwritten as
    // well instead of being kept.
    EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::ZorbelFire), 0);
    EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::StartRocket), 4);
    // The server's 9 lives are cut to the maximum of 5.
    EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::Life), 5);
    EXPECT_TRUE(UserIdHelper::Instance().IsPaidUser);
    EXPECT_FALSE(Inv().AreThereUnsyncedItems());

    record.lives = -2;
    record.stars = -1;
    Inv().SetItemAmount(InventoryItemType::Stars, 7, true, false);
    ASSERT_TRUE(Inv().SyncInventoryFromBackend(record, false));
    // Negative lives are raised to 0, while a negative star count is ignored and the local 7
    // stays. Neither makes the call fail.
    EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::Life), 0);
    EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::Stars), 7) << "a negative balance from the server is refused";
    EXPECT_TRUE(Inv().AreThereUnsyncedItems());
}

TEST_F(DataTest, ClaimingRewards) {
    InventoryItem(InventoryItemType::Coins, 50).Claim();
    InventoryItem(InventoryItemType::Life, 1).Claim();
    // Claiming coins or plain lives through InventoryItem leaves their balances alone, unlike the
    // boosters claimed next.
    EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::Coins), 0);
    EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::Life), 0);
    InventoryItem(InventoryItemType::ZorbelTwister, 2).Claim();
    EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::ZorbelTwister), 2);
    InventoryItem(InventoryItemType::UnlimitedLife, 2).Claim();
    // The amount of unlimited life is in hours: 2 * 3600 = 7200 seconds. The claim also fills the
    // ordinary lives up to 5.
    EXPECT_EQ(LifeStatusHelper::Instance().GetUnlimitedLifeTime(), 7200);
    EXPECT_EQ(Inv().GetItemAmount(InventoryItemType::Life), 5);
    EXPECT_EQ(InventoryItem(InventoryItemType::StartBomb, 3).ToString(), "3StartBomb");
    EXPECT_EQ(InventoryItem::GetNameByType(InventoryItemType::PiggyBank), "PiggyBank");

    Inv().SetItemAmount(InventoryItemType::PiggyBank, 9, true, false);
    EXPECT_TRUE(Inv().RemovePiggyBankCoins());
    // The row itself is deleted, not set to 0.
    EXPECT_EQ(RawValue("select count(*) from Inventory where itemId=20"), "0");
}
