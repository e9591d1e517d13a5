// Key/value store whose rows also tell whether the server has them, table
// `simple_sync_properties`.
#pragma once

#include <optional>
#include <string>

#include "data/GenericDao.h"
#include "engine/StaticState.h"

namespace tamrik {

struct SimpleSyncEntity : Entity {
    std::string Key;
    std::optional<std::string> Val;
    int32_t Synced = 0;

    SimpleSyncEntity() = default;
    SimpleSyncEntity(std::optional<int32_t> id, std::string key, std::optional<std::string> value, int32_t synced)
        : Key(std::move(key)), Val(std::move(value)), Synced(synced) {
        Id = id;
    }
    std::string ToString() const;
};

class SimpleSyncPropertiesDAO : public GenericDao<SimpleSyncEntity> {
public:
    static SimpleSyncPropertiesDAO& Instance();
    static void ResetStatics();

    std::optional<std::string> FindValueByKey(const std::string& key, const std::optional<std::string>& defaultValue,
                                              int32_t synced);
    std::optional<std::string> FindValueByKey(const std::string& key);
    void UpdateOrCreateValueByKey(const std::string& key, const std::optional<std::string>& value, int32_t synced);
    void DeleteByKey(const std::string& key);
    void RemoveKey(const std::string& key);
    // False only when the key has a row with synced 0.
    bool IsKeySynced(const std::string& key);

    std::string TableName() const override { return "simple_sync_properties"; }
    std::vector<DbValue> ToValueArray(const SimpleSyncEntity& e) const override;
    std::string CreateTableSql() const override;
    ColumnMap ToColumnMap(const SimpleSyncEntity& e) const override;
    SimpleSyncEntity FromRow(const DataRow& row) const override;

private:
    SimpleSyncPropertiesDAO();
};

// Guarded writes of one synced property, as StoreProperty: a failure is logged with the key
// (the first of a run also on stderr) and the answer is false; the stored row stays as it was.
bool StoreSyncProperty(const std::string& key, const std::string& value, int32_t synced);
bool RemoveSyncProperty(const std::string& key);

TAMRIK_RESET_STATICS(SimpleSyncPropertiesDAO);

}  // namespace tamrik
