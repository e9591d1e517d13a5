#include "data/SimpleDbPropertyDao.h"

#include "core/Format.h"
#include "core/LogManager.h"

namespace tamrik {

namespace {
std::unique_ptr<SimpleDbPropertyDao> g_instance;
}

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

std::string SimpleDbPropertyDao::CreateTableSql() const {
    return "CREATE TABLE IF NOT EXISTS '" + TableName() +
           "' (\n\t\t\t\t'id'\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE,\n\t\t\t\t'pkey'\tTEXT NOT NULL UNIQUE,\n\t\t\t\t'pvalue'\tTEXT\n\t\t\t);";
}

std::vector<DbValue> SimpleDbPropertyDao::ToValueArray(const SimpleDbProperty& e) const { return {e.Id, e.Key, e.Value}; }

ColumnMap SimpleDbPropertyDao::ToColumnMap(const SimpleDbProperty& e) const { return {{"pkey", e.Key}, {"pvalue", e.Value}}; }

SimpleDbProperty SimpleDbPropertyDao::FromRow(const DataRow& row) const {
    return SimpleDbProperty(row["id"].AsInt32(), row["pkey"].AsText().value_or(""), row["pvalue"].AsText());
}

std::optional<std::string> SimpleDbPropertyDao::FindValueByKey(const std::string& key,
                                                               const std::optional<std::string>& defaultValue) {
    auto table = Query("select pvalue from " + TableName() + " where pkey=?", {key});
    if (table && !table->Rows.empty()) return table->Rows.front()["pvalue"].AsText();
    SimpleDbProperty row(std::nullopt, key, defaultValue);
    CreateEntity(row);
    return defaultValue;
}

std::optional<std::string> SimpleDbPropertyDao::FindValueByKey(const std::string& key) {
    auto table = Query("select pvalue from " + TableName() + " where pkey=?", {key});
    if (table && !table->Rows.empty()) return table->Rows.front()["pvalue"].AsText();
    return std::nullopt;
}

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

std::optional<std::string> SimpleDbPropertyTable::FindValueByKey(const std::string& key) {
    try {
        return SimpleDbPropertyDao::Instance().FindValueByKey(key);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::DatabaseManager, "Reading property {0} failed: {1}", key, e.what());
        return std::nullopt;
    }
}

void SimpleDbPropertyTable::UpdateOrCreateValueByKey(const std::string& key, const std::string& value) {
    try {
        SimpleDbPropertyDao::Instance().UpdateOrCreateValueByKey(key, value);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::DatabaseManager, "Storing property {0} failed: {1}", key, e.what());
    }
}

void SimpleDbPropertyTable::RemoveKey(const std::string& key) {
    try {
        SimpleDbPropertyDao::Instance().RemoveKey(key);
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::DatabaseManager, "Removing property {0} failed: {1}", key, e.what());
    }
}

}  // namespace tamrik
