/*
 * Keeps text properties by key in one table, with access at two levels. SimpleDbPropertyDao runs
 * the SQL and lets most database errors reach its caller. SimpleDbPropertyTable, StoreProperty and
 * RemoveProperty wrap it for callers that should carry on after a failure, catching and logging
 * read errors and passing writes through GuardWrite.
 */
#include "data/SimpleDbPropertyDao.h"

#include "core/Format.h"
#include "core/LogManager.h"
#include "data/DataGuard.h"

namespace tamrik {

namespace {
std::unique_ptr<SimpleDbPropertyDao> g_instance;
}

// An absent Id or Value is passed as an empty FormatArg, so a row not yet stored can be printed
// too.
std::string SimpleDbProperty::ToString() const {
    return Format("[SimpleProperty: Id={0}, Key={1}, Value={2}]", Id ? FormatArg(*Id) : FormatArg(), Key,
                  Value ? FormatArg(*Value) : FormatArg());
}

SimpleDbPropertyDao& SimpleDbPropertyDao::Instance() {
    if (!g_instance) g_instance.reset(new SimpleDbPropertyDao());
    return *g_instance;
}

void SimpleDbPropertyDao::ResetStatics() { g_instance.reset(); }

SimpleDbPropertyDao::SimpleDbPropertyDao() { CreateTable(); }

// The UNIQUE pkey holds each key to one row, which the lookups rely on when they take the first
// result. pvalue may be NULL.
std::string SimpleDbPropertyDao::CreateTableSql() const {
    return "CREATE TABLE IF NOT EXISTS '" + TableName() +
           "' (\n\t\t\t\t'id'\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE,\n\t\t\t\t'pkey'\tTEXT NOT NULL UNIQUE,\n\t\t\t\t'pvalue'\tTEXT\n\t\t\t);";
}

// Same order as the table's columns. New rows carry no Id, leaving the number to AUTOINCREMENT.
std::vector<DbValue> SimpleDbPropertyDao::ToValueArray(const SimpleDbProperty& e) const { return {e.Id, e.Key, e.Value}; }

ColumnMap SimpleDbPropertyDao::ToColumnMap(const SimpleDbProperty& e) const { return {{"pkey", e.Key}, {"pvalue", e.Value}}; }

// A NULL pvalue stays an absent Value, distinct from an empty text.
SimpleDbProperty SimpleDbPropertyDao::FromRow(const DataRow& row) const {
    return SimpleDbProperty(row["id"].AsInt32(), row["pkey"].AsText().value_or(""), row["pvalue"].AsText());
}

// A read that can write: a missing key is stored with the default. If "k" is first read with
// default "5", a later read with default "9" answers "5" once that row is stored.
std::optional<std::string> SimpleDbPropertyDao::FindValueByKey(const std::string& key,
                                                               const std::optional<std::string>& defaultValue) {
    auto table = Query("select pvalue from " + TableName() + " where pkey=?", {key});
    // A row whose value is NULL counts as found and gives none, not the default.
    if (table && !table->Rows.empty()) return table->Rows.front()["pvalue"].AsText();
    // The default is answered whether or not its row could be stored.
    GuardWrite(LogTags::DatabaseManager, ("Storing the default of property " + key).c_str(), [&] {
        SimpleDbProperty row(std::nullopt, key, defaultValue);
        CreateEntity(row);
    });
    return defaultValue;
}

// Does not create a row. None means either no such key or a NULL value, and the caller cannot tell
// which.
std::optional<std::string> SimpleDbPropertyDao::FindValueByKey(const std::string& key) {
    auto table = Query("select pvalue from " + TableName() + " where pkey=?", {key});
    if (table && !table->Rows.empty()) return table->Rows.front()["pvalue"].AsText();
    return std::nullopt;
}

// Looks the row up first so that an existing one keeps its id; a plain insert would break the
// UNIQUE rule on pkey.
void SimpleDbPropertyDao::UpdateOrCreateValueByKey(const std::string& key, const std::optional<std::string>& value) {
    auto found = QueryOne("select * from " + TableName() + " where pkey=?", {key});
    if (found) {
        found->Value = value;
        UpdateEntity(*found);
        return;
    }
    SimpleDbProperty row(std::nullopt, key, value);
    CreateEntity(row);
}

void SimpleDbPropertyDao::DeleteByKey(const std::string& key) { Execute("delete from " + TableName() + " where pkey=?", {key}); }

void SimpleDbPropertyDao::RemoveKey(const std::string& key) { Execute("delete from " + TableName() + " where pkey=?", {key}); }

// A failed read is logged and then looks the same as a missing key.
std::optional<std::string> SimpleDbPropertyTable::FindValueByKey(const std::string& key) {
    try {
        return SimpleDbPropertyDao::Instance().FindValueByKey(key);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::DatabaseManager, "Reading property {0} failed: {1}", key, e.what());
        return std::nullopt;
    }
}

// Drops the result of StoreProperty; call that function directly when the outcome matters.
void SimpleDbPropertyTable::UpdateOrCreateValueByKey(const std::string& key, const std::string& value) {
    StoreProperty(key, value);
}

void SimpleDbPropertyTable::RemoveKey(const std::string& key) { RemoveProperty(key); }

// Instance() is called inside the guarded function, so an error from creating the table on first
// use is covered as well.
bool StoreProperty(const std::string& key, const std::string& value) {
    return GuardWrite(LogTags::DatabaseManager, ("Storing property " + key).c_str(),
                      [&] { SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey(key, value); });
}

// Removing an absent key is not an error, as the delete simply matches no row.
bool RemoveProperty(const std::string& key) {
    return GuardWrite(LogTags::DatabaseManager, ("Removing property " + key).c_str(),
                      [&] { SimpleDbPropertyDao::Instance().RemoveKey(key); });
}

}  // namespace tamrik
