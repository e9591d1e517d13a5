/*
 * Changes item balances through InventoryDao, keeps a copy of the coin balance in memory and
 * defers the sync with the back end. A change reads the type's row, writes the new amount, then
 * schedules a sync if asked and refreshes the coin copy. Scheduling posts one step to the main
 * thread, which looks for unsynced rows and sends the command; requests made meanwhile are
 * absorbed by a pending flag. Database work runs inside guard calls that are handed a fallback, so
 * callers get a plain 0, true or false when it fails.
 */
#include "data/InventoryHelper.h"

#include <limits>

#include "data/DataGuard.h"
#include "data/DatabaseManager.h"
#include "data/DataLinks.h"
#include "data/InventoryDao.h"
#include "data/LifeStatusHelper.h"
#include "data/UserIdHelper.h"
#include "data/UserSettings.h"
#include "data/UserType.h"
#include "engine/MainThread.h"
#include "engine/Time.h"

namespace tamrik {

namespace {
std::unique_ptr<InventoryHelper> g_instance;
constexpr LogTags kTag = LogTags::InventoryHelper;
InventoryDao& Dao() { return InventoryDao::Instance(); }
}  // namespace

// At time 0 the gap to this stamp is already 5, the value of MaxDeltaInventorySyncTime.
float InventoryHelper::DeltaInventorySyncTimeStamp = -5.0f;

// The deferred sync of one helper: a scheduled frame step, then a command in flight. A
// generation number tells a stopped step or a stale completion from the current one.
struct InventoryHelper::SyncState {
    // True from scheduling until the step finds nothing to send, the command completes or a forced
    // send takes over.
    bool pending = false;
    // Raised by each schedule and each forced send. A callback keeps the number it started with
    // and clears the flag only while that number is current.
    uint64_t generation = 0;
};

InventoryHelper& InventoryHelper::Instance() {
    if (!g_instance) g_instance.reset(new InventoryHelper());
    return *g_instance;
}

void InventoryHelper::ResetStatics() {
    g_instance.reset();
    DeltaInventorySyncTimeStamp = -5.0f;
}

// The sync state is shared because posted steps and completions hold it too, and may run after
// this helper is destroyed or Reset has swapped the state.
InventoryHelper::InventoryHelper() : m_sync(std::make_shared<SyncState>()) { m_cachedCoin = GetItemAmount(InventoryItemType::Coins); }

void InventoryHelper::CacheCoins(int32_t balance) {
    m_cachedCoin = balance;
    // Inside a transaction the balance just written may yet be rolled back: the cached one is
    // read again once the transaction has ended, kept or not.
    if (!DbTransaction::AnyOpen()) return;
    // Looks the helper up again instead of capturing this, which ResetStatics could destroy before
    // the transaction ends.
    DbTransaction::WhenStored([](bool) {
        InventoryHelper& inventory = Instance();
        inventory.m_cachedCoin = inventory.GetItemAmount(InventoryItemType::Coins);
    });
}

bool InventoryHelper::IsSyncPending() const { return m_sync->pending; }

int32_t InventoryHelper::GetItemAmount(InventoryItemType type) {
    return GuardDb(kTag, "Reading a balance", int32_t(0), [&] { return Dao().GetInventoryItemCount(type); });
}

// Expects an amount of 0 or more, which both callers check, and runs inside their guard: a failed
// write leaves before the sync and the coin copy are touched. Without markUnsynced an existing row
// keeps its synced flag.
void InventoryHelper::SetItemAmountOrThrow(InventoryItemType type, int32_t amount, bool markUnsynced, bool scheduleSync) {
    auto row = Dao().GetInventoryItemEntity(type);
    row.Amount = amount;
    if (markUnsynced) row.Synced = 0;
    Dao().CreateOrUpdate(row);
    if (scheduleSync) ScheduleSync();
    if (type == InventoryItemType::Coins) CacheCoins(amount);
    LogManager::Debug(kTag, "Forced balance is {0} for {1}", amount, InventoryItemTypeName(type));
}

bool InventoryHelper::SetItemAmount(InventoryItemType type, int32_t amount, bool markUnsynced, bool scheduleSync) {
    if (amount < 0) {
        LogManager::Error(kTag, "A negative value can not be set for type:{0}", InventoryItemTypeName(type));
        return false;
    }
    return GuardWrite(kTag, "Setting a balance", [&] { SetItemAmountOrThrow(type, amount, markUnsynced, scheduleSync); });
}

int32_t InventoryHelper::AddItemAmount(InventoryItemType type, int32_t amount, bool scheduleSync) {
    if (type == InventoryItemType::Coins) DataLinks::Shell().EarnVirtualCurrency("Diamond", amount);
    // Adding nothing skips the write, so the row is not marked unsynced and no sync is scheduled.
    if (amount == 0) return GetItemAmount(type);
    if (amount < 0) {
        LogManager::Error(kTag, "A negative value can not be added to balance for type {0}", InventoryItemTypeName(type));
        return GetItemAmount(type);
    }
    // An empty result means that nothing was stored; the sync, the coin copy and the claim report
    // wait for a real balance.
    std::optional<int32_t> balance = GuardWriteOr(kTag, "Adding to a balance", std::optional<int32_t>(), [&]() -> std::optional<int32_t> {
        auto row = Dao().GetInventoryItemEntity(type);
        row.Synced = 0;
        // A balance stops at the largest amount instead of wrapping to a negative one.
        int64_t sum = int64_t(row.Amount) + amount;
        // For example, 2147483600 plus 100 is 2147483700 in 64 bits and is stored as 2147483647.
        row.Amount = int32_t(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
        Dao().CreateOrUpdate(row);
        return row.Amount;
    });
    if (!balance) return GetItemAmount(type);
    LogManager::Debug(kTag, "{0} added and new balance is {1} for {2}", amount, *balance, InventoryItemTypeName(type));
    if (scheduleSync) ScheduleSync();
    if (type == InventoryItemType::Coins) {
        CacheCoins(*balance);
        DataLinks::Shell().CoinClaimSucceed(amount);
    }
    return *balance;
}

bool InventoryHelper::SpendItemIfPossible(InventoryItemType type, int32_t amount, bool scheduleSync) {
    if (amount < 0) {
        LogManager::Error(kTag, "A negative value can not be spent for type {0}", InventoryItemTypeName(type));
        return false;
    }
    // An empty result stands for too small a balance as well as a failed write; both answer false
    // before any sync or event.
    std::optional<int32_t> balance = GuardWriteOr(kTag, "Spending from a balance", std::optional<int32_t>(), [&]() -> std::optional<int32_t> {
        auto row = Dao().GetInventoryItemEntity(type);
        // The whole balance may be spent: 30 of 30 leaves 0, while 31 of 30 is refused. Spending 0
        // passes too and still writes the row as unsynced.
        if (row.Amount < amount) {
            LogManager::Debug(kTag, "Not enough balance ({0}) for value {1} of type {2}", row.Amount, amount, InventoryItemTypeName(type));
            return std::nullopt;
        }
        row.Amount -= amount;
        row.Synced = 0;
        Dao().CreateOrUpdate(row);
        return row.Amount;
    });
    if (!balance) return false;
    if (scheduleSync) ScheduleSync();
    if (type == InventoryItemType::Coins) CacheCoins(*balance);
    LogManager::Debug(kTag, "{0} decreased and new balance is {1} for type {2}", amount, *balance, InventoryItemTypeName(type));
    DataLinks::Shell().Event("SpendItem", InventoryItemTypeName(type) + "_" + std::to_string(amount));
    return true;
}

bool InventoryHelper::SetUserType(int32_t flag, bool markUnsynced) {
    int32_t current = GetItemAmount(InventoryItemType::UserType);
    // Flags are added to those already stored, never removed: 1 stored and 4 given makes 5. Only
    // the low eight bits are kept.
    return SetItemAmount(InventoryItemType::UserType, (current | flag) & 0xFF, markUnsynced, true);
}

bool InventoryHelper::IsUserTypeExists(int32_t flag) {
    int32_t bits = flag & 0xFF;
    // All the requested bits must be present: a stored 5 satisfies 4 but not 6, since 5 & 6 is 4.
    return (GetItemAmount(InventoryItemType::UserType) & bits) == bits;
}

bool InventoryHelper::IsSynced(InventoryItemType type) {
    return GuardDb(kTag, "Reading a synced flag", false, [&] {
        auto row = Dao().GetInventoryItemEntity(type);
        // A type without a row has no id and so counts as not synced.
        return row.Id.has_value() && row.Synced == 1;
    });
}

bool InventoryHelper::AreThereUnsyncedItems() {
    return GuardDb(kTag, "Looking for unsynced balances", false, [] { return Dao().AreThereUnsyncedItems(); });
}

bool InventoryHelper::MarkInventoriesAsSynced() {
    return GuardWrite(kTag, "Marking the inventory synced", [] { Dao().MarkInventoriesAsSynced(); });
}

void InventoryHelper::SetInitialValues() {
    // The fallback is true on purpose of safety for stored data: if the lookup fails, the balance
    // is taken as present and is not overwritten with the starting one.
    bool hasCoins = GuardDb(kTag, "Looking for the coin balance", true, [] { return Dao().HasInventoryItemCount(InventoryItemType::Coins); });
    if (!hasCoins) SetItemAmount(InventoryItemType::Coins, InitialCoins, true, true);
    bool hasLives = GuardDb(kTag, "Looking for the lives balance", true, [] { return Dao().HasInventoryItemCount(InventoryItemType::Life); });
    // Sound and music are switched on only when the first lives were really stored, so later calls
    // leave the player's settings alone.
    if (!hasLives && SetItemAmount(InventoryItemType::Life, InitialLives, true, true)) {
        UserSettings::Instance().SetFxEnabled(true);
        UserSettings::Instance().SetMusicEnabled(true);
    }
}

bool InventoryHelper::SyncInventoryFromBackend(const ServerInventory& record, bool markSynced) {
    // The writes below change the coin copy before the commit, so the old value is kept for a
    // failure.
    int32_t coinsBefore = m_cachedCoin;
    bool stored = GuardWrite(kTag, "Applying the server's inventory", [&] {
        DbTransaction tx;
        // A negative amount skips just that type, whose stored balance stays, and the others still
        // apply. No sync is scheduled, since these values have just come from the server.
        auto set = [&](InventoryItemType type, int32_t amount) {
            if (amount < 0) {
                LogManager::Error(kTag, "A negative value can not be set for type:{0}", InventoryItemTypeName(type));
                return;
            }
            SetItemAmountOrThrow(type, amount, true, false);
        };
        set(InventoryItemType::Coins, record.coins);
        set(InventoryItemType::ZorbelBall, record.zorbelBall);
        set(InventoryItemType::ZorbelFire, record.zorbelFire);
        set(InventoryItemType::ZorbelTwister, record.zorbelTwister);
        set(InventoryItemType::StartBomb, record.startBomb);
        set(InventoryItemType::StartRocket, record.startRocket);
        set(InventoryItemType::UserType, record.userType);
        set(InventoryItemType::Stars, record.stars);
        set(InventoryItemType::UnlimitedLife, record.unlimitedLife);
        // Reached only after every write has succeeded; an error before it leaves the block
        // uncommitted.
        tx.Commit();
    });
    if (!stored) {
        m_cachedCoin = coinsBefore;
        return false;
    }
    // Read from the table, not taken from the record, because a negative coin amount was skipped
    // above.
    m_cachedCoin = GetItemAmount(InventoryItemType::Coins);
    m_delayedCoins = 0;
    // Lives are applied after the commit and are not part of the all-or-none write. The count is
    // clamped, so -1 becomes 0.
    LifeStatusHelper::Instance().UpdateLifeAndTimeFromBackend(std::clamp(record.lives, 0, LifeStatusHelper::MaximumLifes), record.lifeTime);
    UserIdHelper::Instance().IsPaidUser = IsUserTypeExists(USER_TYPE_PAID);
    // Marking comes last because each write above has set its row to unsynced. Without markSynced
    // the rows stay that way for a later sync.
    if (markSynced) {
        DeltaInventorySyncTimeStamp = -5.0f;
        return MarkInventoriesAsSynced();
    }
    return true;
}

void InventoryHelper::ScheduleSync() {
    if (m_sync->pending) {
        int frame = engine::Time::frameCount();
        // Logs once per frame, however many changes arrive in it.
        if (frame != m_lastBusyLogFrame) {
            m_lastBusyLogFrame = frame;
            LogManager::Debug(kTag, "AsynInventroyUpdate is not null.");
        }
        return;
    }
    m_sync->pending = true;
    uint64_t generation = ++m_sync->generation;
    auto state = m_sync;
    // Runs at the start of the next frame, so that every change of this frame goes out together.
    engine::MainThread::post([state, generation] { RunDeferredSync(state, generation); });
}

void InventoryHelper::RunDeferredSync(const std::shared_ptr<SyncState>& state, uint64_t generation) {
    if (!state->pending || state->generation != generation) return;  // stopped meanwhile
    bool wait = DataLinks::Backend().WaitHackCheck();
    bool needed = GuardDb(kTag, "Looking for unsynced balances", false, [] { return Dao().AreThereUnsyncedItems(); });
    // Giving up here leaves any unsynced rows as they are, so the next scheduled sync can still
    // find them.
    if (wait || !needed) {
        LogManager::Debug(kTag, "Sync will be ignored since not needed ({0}).", wait);
        state->pending = false;
        return;
    }
    // The flag stays set until the command completes, so changes made in between post no second
    // step.
    DataLinks::Backend().SendSyncInventory([state, generation] {
        if (state->generation == generation) state->pending = false;
    });
}

// Sends at once, without looking for unsynced rows or asking WaitHackCheck. If a step was posted
// as generation 3, raising the number to 4 makes that step return without sending.
void InventoryHelper::ForceSyncServerNow() {
    LogManager::Debug(kTag, "Force Sync Server Now!");
    auto state = m_sync;
    ++state->generation;  // stops a scheduled step
    state->pending = false;
    uint64_t generation = state->generation;
    DataLinks::Backend().SendSyncInventory([state, generation] {
        DeltaInventorySyncTimeStamp = -5.0f;
        // A sync scheduled before this reply has raised the generation again, and its pending flag
        // is then left alone.
        if (state->generation == generation) state->pending = false;
    });
}

// Having no piggy bank row is a success too.
bool InventoryHelper::RemovePiggyBankCoins() {
    return GuardWrite(kTag, "Removing the piggy bank", [] {
        if (Dao().HasInventoryItemCount(InventoryItemType::PiggyBank)) Dao().RemoveRowWithItemId(InventoryItemType::PiggyBank);
    });
}

void InventoryHelper::Reset() {
    Dao().RemoveAll();
    // As a new helper would: the balances read again, and a sync still under way belongs to
    // the old state and clears only that.
    m_sync = std::make_shared<SyncState>();
    m_cachedCoin = 0;
    m_delayedCoins = 0;
}

void InventoryItem::Claim() const {
    switch (m_type) {
    case InventoryItemType::Coins:
    case InventoryItemType::Stars:
    case InventoryItemType::Life: return;
    case InventoryItemType::UnlimitedLife: LifeStatusHelper::Instance().AddUnlimitedLife(float(m_amount)); return;
    // Types without a case of their own, GiftedLife and TreasureLife among them, become ordinary
    // balance rows and schedule a sync.
    default: InventoryHelper::Instance().AddItemAmount(m_type, m_amount, true); return;
    }
}

// The amount and the name are joined without a space, as in 50Coins.
std::string InventoryItem::ToString() const { return std::to_string(m_amount) + InventoryItemTypeName(m_type); }

}  // namespace tamrik
