// The store orders the player has paid for, table `pending_purchases`, keyed by the store's
// order id. An order is kept from the moment the store reports it paid: Pending until its
// items are granted, then Granted (in the same transaction as the grant, so a crash leaves it
// either pending or granted, never granted twice), or Rejected when its receipt did not check
// out. Granted rows stay, so a store that reports an order again cannot grant it twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tamrik {

enum class PurchaseState : int { Pending = 0, Granted = 1, Rejected = 2 };

struct PendingPurchase {
    std::string OrderId;
    std::string ProductId;
    std::string Receipt;
    PurchaseState State = PurchaseState::Pending;
    int64_t PaidAtSeconds = 0;
};

class PendingPurchaseDao {
public:
    static constexpr const char* kTable = "pending_purchases";

    // Keeps a paid order unless its id is already known; answers the order as stored (an order
    // reported again keeps its first record and state). None when the database is unavailable.
    static std::optional<PendingPurchase> RecordPaid(const std::string& orderId, const std::string& productId,
                                                     const std::string& receipt, int64_t paidAtSeconds);
    static std::optional<PendingPurchase> Find(const std::string& orderId);
    // Throws SqliteException, so that a grant in the same transaction is rolled back with it.
    static void SetState(const std::string& orderId, PurchaseState state);
    // Orders still waiting for their grant, oldest first.
    static std::vector<PendingPurchase> Pending();

private:
    static void EnsureTable();
};

}  // namespace tamrik
