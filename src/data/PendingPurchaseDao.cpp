/*
 * Records paid orders in the player database and moves them through their states. RecordPaid
 * inserts an order and reads it back, Pending lists what still waits, and SetState closes an
 * order. Every operation first makes sure the table exists. Reads and RecordPaid log a database
 * error and answer with nothing, whereas SetState lets it through to the caller.
 */
#include "data/PendingPurchaseDao.h"

#include <exception>
#include <stdexcept>

#include "core/LogManager.h"
#include "data/DatabaseManager.h"

namespace tamrik {

namespace {

// Turns an absent database into an exception, so that it takes the same path as a failing
// statement in the callers.
DatabaseManager& Db() {
    DatabaseManager* db = DatabaseManager::Instance();
    if (!db) throw std::runtime_error("the player database is not available");
    return *db;
}

PendingPurchase FromRow(const DataRow& row) {
    PendingPurchase p;
    p.OrderId = row["order_id"].AsText().value_or("");
    p.ProductId = row["product_id"].AsText().value_or("");
    p.Receipt = row["receipt"].AsText().value_or("");
    const int state = row["state"].AsInt32();
    // Any number other than 1 or 2 reads as Pending, so an unexpected state never passes for
    // Granted.
    p.State = state == 1 ? PurchaseState::Granted : state == 2 ? PurchaseState::Rejected : PurchaseState::Pending;
    p.PaidAtSeconds = row["paid_at"].AsInt64();
    return p;
}

}  // namespace

// Cheap to repeat because of IF NOT EXISTS. The primary key on order_id is what makes a repeated
// insert in RecordPaid a no-op.
void PendingPurchaseDao::EnsureTable() {
    Db().ExecuteUpdate(std::string("CREATE TABLE IF NOT EXISTS `") + kTable +
                       "` (`order_id` TEXT NOT NULL PRIMARY KEY, `product_id` TEXT NOT NULL, `receipt` TEXT NOT NULL, "
                       "`state` INTEGER NOT NULL DEFAULT 0, `paid_at` INTEGER NOT NULL DEFAULT 0)");
}

std::optional<PendingPurchase> PendingPurchaseDao::RecordPaid(const std::string& orderId, const std::string& productId,
                                                              const std::string& receipt, int64_t paidAtSeconds) {
    try {
        EnsureTable();
        // OR IGNORE drops the new values when the order id exists. An order already at state 1
        // stays at 1, with its first receipt and time.
        Db().ExecuteUpdate(std::string("INSERT OR IGNORE INTO `") + kTable +
                               "` (order_id, product_id, receipt, state, paid_at) VALUES (?, ?, ?, 0, ?)",
                           {orderId, productId, receipt, paidAtSeconds});
        // Answers the stored row and not the arguments, so the caller can see that a repeated
        // order is already Granted. If this read fails the answer is empty although the row may
        // have been written.
        return Find(orderId);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::DatabaseManager, "The paid order {0} could not be kept: {1}", orderId, e.what());
        return std::nullopt;
    }
}

std::optional<PendingPurchase> PendingPurchaseDao::Find(const std::string& orderId) {
    try {
        EnsureTable();
        auto table = Db().ExecuteQuery(std::string("SELECT * FROM `") + kTable + "` WHERE order_id = ?", {orderId});
        // An unknown order and a failed read both answer nullopt; only the failed read is logged.
        if (!table || table->Rows.empty()) return std::nullopt;
        return FromRow(table->Rows.front());
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::DatabaseManager, "The order {0} could not be read: {1}", orderId, e.what());
        return std::nullopt;
    }
}

// An order id without a row changes nothing and raises no error.
void PendingPurchaseDao::SetState(const std::string& orderId, PurchaseState state) {
    EnsureTable();
    Db().ExecuteUpdate(std::string("UPDATE `") + kTable + "` SET state = ? WHERE order_id = ?",
                       {int64_t(state), orderId});
}

std::vector<PendingPurchase> PendingPurchaseDao::Pending() {
    std::vector<PendingPurchase> out;
    try {
        EnsureTable();
        // paid_at has whole seconds, so two orders can share a value; rowid then settles their
        // order.
        auto table = Db().ExecuteQuery(std::string("SELECT * FROM `") + kTable +
                                       "` WHERE state = 0 ORDER BY paid_at, rowid");
        if (table)
            for (const DataRow& row : table->Rows) out.push_back(FromRow(row));
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::DatabaseManager, "The waiting orders could not be read: {0}", e.what());
    }
    // A failed query gives an empty list, the same as no waiting orders.
    return out;
}

}  // namespace tamrik
