/*
 * Stores integers by text key in one SQLite table and reads them back for the rest of the data
 * layer. The single instance is built on first use, and building it creates the table, so the
 * queries here can rely on it. Lookups bind the key as a parameter and treat a missing result like
 * a missing row. After ResetStatics the next Instance() call builds a new object and runs the
 * table creation again.
 */
#include "data/OnceDAO.h"

#include <memory>

#include "core/Format.h"

namespace tamrik {

namespace {
std::unique_ptr<OnceDAO> g_instance;
}

std::string OnceEntity::ToString() const {
    return Format("[SimpleProperty: Id={0}, Key={1}, Value={2}]", Id ? FormatArg(*Id) : FormatArg(), Key, Value);
}

OnceDAO& OnceDAO::Instance() {
    if (!g_instance) g_instance.reset(new OnceDAO());
    return *g_instance;
}

void OnceDAO::ResetStatics() { g_instance.reset(); }

OnceDAO::OnceDAO() { CreateTable(); }

std::string OnceDAO::CreateTableSql() const {
    // The UNIQUE on pkey is what lets the lookups take the first row as the whole answer.
    return "CREATE TABLE IF NOT EXISTS '" + TableName() +
           "' (\n\t\t\t\t'id'\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE,\n\t\t\t\t'pkey'\tTEXT NOT NULL UNIQUE,\n\t\t\t\t'pvalue' INTEGER NOT NULL DEFAULT 0\n\t\t\t);";
}

OnceEntity OnceDAO::FromRow(const DataRow& row) const {
    return OnceEntity(row["id"].AsInt32(), row["pkey"].AsText().value_or(""), row["pvalue"].AsInt32());
}

int32_t OnceDAO::FindValueByKey(const std::string& key) {
    auto table = Query("select pvalue from " + TableName() + " where pkey=?", {key});
    if (table && !table->Rows.empty()) return table->Rows.front()["pvalue"].AsInt32();
    return 0;
}

// Unlike the other overload this one writes on a miss. With no row, a call with default 3 stores
// 3, and a later call with default 7 still answers 3.
int32_t OnceDAO::FindValueByKey(const std::string& key, int32_t defaultValue) {
    auto table = Query("select pvalue from " + TableName() + " where pkey=?", {key});
    if (table && !table->Rows.empty()) return table->Rows.front()["pvalue"].AsInt32();
    OnceEntity row(std::nullopt, key, defaultValue);
    CreateEntity(row);
    return defaultValue;
}

void OnceDAO::UpdateOrCreateValueByKey(const std::string& key, int32_t value) {
    // Loads the whole row, so that the entity handed to UpdateEntity carries its id and key and
    // only the value differs.
    auto found = QueryOne("select * from " + TableName() + " where pkey=?", {key});
    if (found) {
        found->Value = value;
        UpdateEntity(*found);
        return;
    }
    OnceEntity row(std::nullopt, key, value);
    CreateEntity(row);
}

void OnceDAO::DeleteByKey(const std::string& key) { Execute("delete from " + TableName() + " where pkey=?", {key}); }

// Tells a stored 0 from no row, which the one-argument FindValueByKey cannot: it answers 0 for
// both.
bool OnceDAO::KeyExists(const std::string& key) {
    auto table = Query("select pvalue from " + TableName() + " where pkey=?", {key});
    return table && !table->Rows.empty();
}

void OnceDAO::RemoveAllStartingWith(const std::string& prefix) {
    Execute("delete from " + TableName() + " where pkey like ?", {prefix + "%"});
}

}  // namespace tamrik
