/*
 * Stores an amount and a synced flag per item type in a SQLite table, through one instance built
 * on first use whose constructor creates the table. Lookups go by itemId, the number of the enum
 * value, not by row id. The schema does not make itemId unique, so a writer keeps one row per type
 * by fetching the entity first and storing that same entity back, id included.
 */
#include "data/InventoryDao.h"

#include <memory>

namespace tamrik {

namespace {
std::unique_ptr<InventoryDao> g_instance;
}

InventoryDao& InventoryDao::Instance() {
    if (!g_instance) g_instance.reset(new InventoryDao());
    return *g_instance;
}

void InventoryDao::ResetStatics() { g_instance.reset(); }

InventoryDao::InventoryDao() { CreateTable(); }

std::string InventoryDao::CreateTableSql() const {
    return "CREATE TABLE IF NOT EXISTS `" + TableName() +
           "` (\n"
           "\t`id`\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
           "\t`itemId`\tINTEGER NOT NULL,\n"
           "\t`amount`\tINTEGER NOT NULL,\n"
           "\t`synced`\tINTEGER NOT NULL\n"
           ");";
}

InventoryItemEntity InventoryDao::FromRow(const DataRow& row) const {
    return InventoryItemEntity(row["id"].AsInt32(), row["itemId"].AsInt32(), row["amount"].AsInt32(), row["synced"].AsInt32());
}

InventoryItemEntity InventoryDao::GetInventoryItemEntity(InventoryItemType itemType) {
    auto found = QueryOne("select * from " + TableName() + " where itemId=?", {int32_t(itemType)});
    if (found) return *found;
    // Without an id the entity counts as not stored yet, and Synced 0 means that its first save is
    // already due for a sync.
    return InventoryItemEntity(std::nullopt, int32_t(itemType), 0, 0);
}

// A stored 0 and a missing row look the same here; HasInventoryItemCount tells them apart.
int32_t InventoryDao::GetInventoryItemCount(InventoryItemType itemType) {
    auto table = Query("select amount from " + TableName() + " where itemId=?", {int32_t(itemType)});
    if (!table || table->Rows.empty()) return 0;
    return table->Rows.front()["amount"].AsInt32();
}

bool InventoryDao::HasInventoryItemCount(InventoryItemType itemType) {
    return QueryOne("select * from " + TableName() + " where itemId=?", {int32_t(itemType)}).has_value();
}

bool InventoryDao::AreThereUnsyncedItems() {
    auto table = Query("select * from " + TableName() + " where synced = 0 limit 1");
    return table && !table->Rows.empty();
}

void InventoryDao::MarkInventoriesAsSynced() { Execute("Update " + TableName() + " set synced = 1 where synced=0;"); }

void InventoryDao::RemoveRowWithItemId(InventoryItemType itemType) {
    Execute("delete from " + TableName() + " where itemId=?", {int32_t(itemType)});
}

}  // namespace tamrik
