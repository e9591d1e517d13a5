// The general key/value store of player data, table `simple_properties` (text values), and
// the property table the lower layers reach through CoreLinks::Properties().
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/PropertyTable.h"
#include "data/GenericDao.h"
#include "engine/StaticState.h"

namespace tamrik {

struct SimpleDbProperty : Entity {
    std::string Key;
    std::optional<std::string> Value;

    SimpleDbProperty() = default;
    SimpleDbProperty(std::optional<int32_t> id, std::string key, std::optional<std::string> value)
        : Key(std::move(key)), Value(std::move(value)) {
        Id = id;
    }
    std::string ToString() const;
};

class SimpleDbPropertyDao : public GenericDao<SimpleDbProperty> {
public:
    static SimpleDbPropertyDao& Instance();
    static void ResetStatics();

    // The key's value (which may be null); without a row, stores (key, defaultValue) and
    // answers defaultValue.
    std::optional<std::string> FindValueByKey(const std::string& key, const std::optional<std::string>& defaultValue);
    // The key's value, or none without a row.
    std::optional<std::string> FindValueByKey(const std::string& key);
    void UpdateOrCreateValueByKey(const std::string& key, const std::optional<std::string>& value);
    void DeleteByKey(const std::string& key);
    void RemoveKey(const std::string& key);

    std::string TableName() const override { return "simple_properties"; }
    std::vector<DbValue> ToValueArray(const SimpleDbProperty& e) const override;
    std::string CreateTableSql() const override;
    ColumnMap ToColumnMap(const SimpleDbProperty& e) const override;
    SimpleDbProperty FromRow(const DataRow& row) const override;

private:
    SimpleDbPropertyDao();
};

// The property table of the lower layers on top of `simple_properties`. A database failure
// is logged here and reads as no value, since those callers have no way to handle it.
class SimpleDbPropertyTable : public IPropertyTable {
public:
    std::optional<std::string> FindValueByKey(const std::string& key) override;
    void UpdateOrCreateValueByKey(const std::string& key, const std::string& value) override;
    void RemoveKey(const std::string& key) override;
};

// Guarded writes of one property for the game's screens and events: a failure (a full disk, a
// database that refuses writes) is logged with the key, the first of a run also told on
// stderr, and the answer is false; the stored value stays as it was.
bool StoreProperty(const std::string& key, const std::string& value);
bool RemoveProperty(const std::string& key);

TAMRIK_RESET_STATICS(SimpleDbPropertyDao);

}  // namespace tamrik
