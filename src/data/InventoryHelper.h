// The player's balances per item type (coins, boosters, user-type flags, stars, lives,
// unlimited-life seconds), one row each in `Inventory` with a synced flag. Every change marks
// its row unsynced; one deferred sync command, at most one at a time, sends the inventory to
// the back end, whose reply marks the rows synced again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/IReset.h"
#include "data/InventoryItemType.h"
#include "engine/StaticState.h"

namespace tamrik {

// The inventory as the server's full synchronisation sends it.
struct ServerInventory {
    int32_t coins = 0;
    int32_t zorbelBall = 0;
    int32_t zorbelFire = 0;
    int32_t zorbelTwister = 0;
    int32_t startBomb = 0;
    int32_t startRocket = 0;
    int32_t userType = 0;
    int32_t stars = 0;
    int32_t unlimitedLife = 0;
    int32_t lives = 0;
    std::optional<std::string> lifeTime;
};

class InventoryHelper : public IReset {
public:
    static constexpr int32_t MaxDeltaInventorySyncTime = 5;
    static constexpr int32_t InitialCoins = 100;
    static constexpr int32_t InitialLives = 5;
    // Real time since start-up when the last full synchronisation brought the inventory.
    static float DeltaInventorySyncTimeStamp;

    static InventoryHelper& Instance();
    static void ResetStatics();

    int32_t GetItemAmount(InventoryItemType type);
    // False when the amount is negative (refused) or could not be stored.
    bool SetItemAmount(InventoryItemType type, int32_t amount, bool markUnsynced, bool scheduleSync);
    // The new balance; a negative amount is refused and the balance stays.
    int32_t AddItemAmount(InventoryItemType type, int32_t amount, bool scheduleSync);
    // Subtracts when the balance suffices; a negative amount is refused.
    bool SpendItemIfPossible(InventoryItemType type, int32_t amount, bool scheduleSync);
    bool SetUserType(int32_t flag, bool markUnsynced);
    bool IsUserTypeExists(int32_t flag);
    bool IsSynced(InventoryItemType type);
    bool AreThereUnsyncedItems();
    bool MarkInventoriesAsSynced();
    // First-run balances: 100 coins, and 5 lives with sound and music switched on.
    void SetInitialValues();
    // Applies the server's inventory, all or none.
    bool SyncInventoryFromBackend(const ServerInventory& record, bool markSynced);
    void ForceSyncServerNow();
    bool RemovePiggyBankCoins();

    int32_t CachedCoin() const { return m_cachedCoin; }
    int32_t DelayedCoins() const { return m_delayedCoins; }
    void SetDelayedCoins(int32_t value) { m_delayedCoins = value; }
    bool IsSyncPending() const;

    // Empties the inventory table and forgets the cached balances.
    void Reset() override;

private:
    InventoryHelper();
    struct SyncState;
    void ScheduleSync();
    // The map's coin balance kept in memory: `balance` now, the stored one once an open
    // transaction has ended.
    void CacheCoins(int32_t balance);
    static void RunDeferredSync(const std::shared_ptr<SyncState>& state, uint64_t generation);
    void SetItemAmountOrThrow(InventoryItemType type, int32_t amount, bool markUnsynced, bool scheduleSync);

    std::shared_ptr<SyncState> m_sync;
    int m_lastBusyLogFrame = -1;
    int32_t m_cachedCoin = 0;
    int32_t m_delayedCoins = 0;
};

// A reward or store item that can be granted.
class InventoryItem {
public:
    InventoryItem(InventoryItemType type, int32_t amount) : m_type(type), m_amount(amount) {}
    virtual ~InventoryItem() = default;

    InventoryItemType RewardType() const { return m_type; }
    int32_t Amount() const { return m_amount; }
    // Coins, stars and lives are granted by their callers; unlimited lives take the amount as
    // hours; anything else is added to the inventory.
    void Claim() const;
    virtual std::string ToString() const;
    static std::string GetNameByType(InventoryItemType type) { return InventoryItemTypeName(type); }

private:
    InventoryItemType m_type;
    int32_t m_amount;
};

TAMRIK_RESET_STATICS(InventoryHelper);

}  // namespace tamrik
