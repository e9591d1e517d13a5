// Integer counters and done-once flags by key, table `once_operations`.
#pragma once

#include <string>

#include "data/GenericDao.h"
#include "engine/StaticState.h"

namespace tamrik {

struct OnceEntity : Entity {
    std::string Key;
    int32_t Value = 0;

    OnceEntity() = default;
    OnceEntity(std::optional<int32_t> id, std::string key, int32_t value) : Key(std::move(key)), Value(value) { Id = id; }
    std::string ToString() const;
};

class OnceDAO : public GenericDao<OnceEntity> {
public:
    static OnceDAO& Instance();
    static void ResetStatics();

    // The key's value, 0 without a row (nothing is stored).
    int32_t FindValueByKey(const std::string& key);
    // The key's value; without a row, stores (key, defaultValue) and answers it.
    int32_t FindValueByKey(const std::string& key, int32_t defaultValue);
    void UpdateOrCreateValueByKey(const std::string& key, int32_t value);
    void DeleteByKey(const std::string& key);
    bool KeyExists(const std::string& key);
    // Deletes every key that starts with prefix, in the sense of SQL LIKE: "_" and "%" in the
    // prefix match any character and any run of characters, ASCII letters match either case.
    void RemoveAllStartingWith(const std::string& prefix);

    std::string TableName() const override { return "once_operations"; }
    std::vector<DbValue> ToValueArray(const OnceEntity& e) const override { return {e.Id, e.Key, e.Value}; }
    std::string CreateTableSql() const override;
    ColumnMap ToColumnMap(const OnceEntity& e) const override { return {{"pkey", e.Key}, {"pvalue", e.Value}}; }
    OnceEntity FromRow(const DataRow& row) const override;

private:
    OnceDAO();
};

TAMRIK_RESET_STATICS(OnceDAO);

}  // namespace tamrik
