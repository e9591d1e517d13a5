// The amount of each inventory item type and whether the server has it, table `Inventory`.
#pragma once

#include "data/GenericDao.h"
#include "data/InventoryItemType.h"
#include "engine/StaticState.h"

namespace tamrik {

struct InventoryItemEntity : Entity {
    int32_t ItemId = 0;
    int32_t Amount = 0;
    int32_t Synced = 0;

    InventoryItemEntity() = default;
    InventoryItemEntity(std::optional<int32_t> id, int32_t itemId, int32_t amount, int32_t synced)
        : ItemId(itemId), Amount(amount), Synced(synced) {
        Id = id;
    }
};

class InventoryDao : public GenericDao<InventoryItemEntity> {
public:
    static InventoryDao& Instance();
    static void ResetStatics();

    // The type's row, or a new unsaved one with amount 0; adds no row.
    InventoryItemEntity GetInventoryItemEntity(InventoryItemType itemType);
    // The type's amount, 0 without a row.
    int32_t GetInventoryItemCount(InventoryItemType itemType);
    bool HasInventoryItemCount(InventoryItemType itemType);
    bool AreThereUnsyncedItems();
    void MarkInventoriesAsSynced();
    void RemoveRowWithItemId(InventoryItemType itemType);

    std::string TableName() const override { return "Inventory"; }
    std::vector<DbValue> ToValueArray(const InventoryItemEntity& e) const override { return {e.Id, e.ItemId, e.Amount, e.Synced}; }
    std::string CreateTableSql() const override;
    ColumnMap ToColumnMap(const InventoryItemEntity& e) const override {
        return {{"itemId", e.ItemId}, {"amount", e.Amount}, {"synced", e.Synced}};
    }
    InventoryItemEntity FromRow(const DataRow& row) const override;

private:
    InventoryDao();
};

TAMRIK_RESET_STATICS(InventoryDao);

}  // namespace tamrik
