/*
 * Keeps text values by key in an SQLite table, each with a synced number, behind one instance made
 * on first use. Reads look a row up by its key; a write first looks for the row, then updates it
 * or inserts a new one. The free functions at the end run a write under a guard and answer with a
 * bool.
 */
#include "data/SimpleSyncPropertiesDAO.h"

#include <memory>

#include "core/Format.h"
#include "data/DataGuard.h"

namespace tamrik {

namespace {
std::unique_ptr<SimpleSyncPropertiesDAO> g_instance;
}

std::string SimpleSyncEntity::ToString() const {
    return Format("Id:{0} Key:{1} Val:{2} Synced:{3}", Id ? FormatArg(*Id) : FormatArg(), Key, Val ? FormatArg(*Val) : FormatArg(),
                  Synced);
}

// The constructor creates the table, so it exists before the first lookup. A reference kept across
// ResetStatics dangles; call this again instead.
SimpleSyncPropertiesDAO& SimpleSyncPropertiesDAO::Instance() {
    if (!g_instance) g_instance.reset(new SimpleSyncPropertiesDAO());
    return *g_instance;
}

void SimpleSyncPropertiesDAO::ResetStatics() { g_instance.reset(); }

SimpleSyncPropertiesDAO::SimpleSyncPropertiesDAO() { CreateTable(); }

std::string SimpleSyncPropertiesDAO::CreateTableSql() const {
    // pkey is UNIQUE, so a second insert of a key fails; that is why the methods below look before
    // they insert.
    return "CREATE TABLE IF NOT EXISTS '" + TableName() +
           "' (\n\t\t\t\t'id'\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT UNIQUE,\n\t\t\t\t'pkey'\tTEXT NOT NULL UNIQUE,\n\t\t\t\t'pvalue'\tTEXT,\n"
           "                'synced'\tINTEGER NOT NULL DEFAULT 0\n\t\t\t);";
}

std::vector<DbValue> SimpleSyncPropertiesDAO::ToValueArray(const SimpleSyncEntity& e) const {
    return {e.Id, e.Key, e.Val, e.Synced};
}

ColumnMap SimpleSyncPropertiesDAO::ToColumnMap(const SimpleSyncEntity& e) const {
    return {{"pkey", e.Key}, {"pvalue", e.Val}, {"synced", e.Synced}};
}

// A null pvalue stays null, whereas a null pkey would read as empty text.
SimpleSyncEntity SimpleSyncPropertiesDAO::FromRow(const DataRow& row) const {
    return SimpleSyncEntity(row["id"].AsInt32(), row["pkey"].AsText().value_or(""), row["pvalue"].AsText(), row["synced"].AsInt32());
}

// This read can write: without a row it inserts the default along with synced, which is otherwise
// unused. A row holding null answers null, not the default.
std::optional<std::string> SimpleSyncPropertiesDAO::FindValueByKey(const std::string& key,
                                                                   const std::optional<std::string>& defaultValue, int32_t synced) {
    auto table = Query("select pvalue from " + TableName() + " where pkey=?", {key});
    if (table && !table->Rows.empty()) return table->Rows.front()["pvalue"].AsText();
    SimpleSyncEntity row(std::nullopt, key, defaultValue, synced);
    CreateEntity(row);
    return defaultValue;
}

// None can mean either no row or a row whose value is null.
std::optional<std::string> SimpleSyncPropertiesDAO::FindValueByKey(const std::string& key) {
    auto table = Query("select pvalue from " + TableName() + " where pkey=?", {key});
    if (table && !table->Rows.empty()) return table->Rows.front()["pvalue"].AsText();
    return std::nullopt;
}

void SimpleSyncPropertiesDAO::UpdateOrCreateValueByKey(const std::string& key, const std::optional<std::string>& value,
                                                       int32_t synced) {
    // The whole row is read so that the update carries its id.
    auto found = QueryOne("select * from " + TableName() + " where pkey=?", {key});
    if (found) {
        found->Val = value;
        found->Synced = synced;
        UpdateEntity(*found);
        return;
    }
    SimpleSyncEntity row(std::nullopt, key, value, synced);
    CreateEntity(row);
}

void SimpleSyncPropertiesDAO::DeleteByKey(const std::string& key) { Execute("delete from " + TableName() + " where pkey=?", {key}); }

void SimpleSyncPropertiesDAO::RemoveKey(const std::string& key) { Execute("delete from " + TableName() + " where pkey=?", {key}); }

// Only a row with synced 0 matches, so an unknown key counts as synced, as does a row with synced
// 2.
bool SimpleSyncPropertiesDAO::IsKeySynced(const std::string& key) {
    auto table = Query("select synced from " + TableName() + " where pkey=? and synced=0", {key});
    return !(table && !table->Rows.empty());
}

bool StoreSyncProperty(const std::string& key, const std::string& value, int32_t synced) {
    // Instance() is called inside the lambda, so a failure to create the table is guarded too.
    return GuardWrite(LogTags::DatabaseManager, ("Storing synced property " + key).c_str(),
                      [&] { SimpleSyncPropertiesDAO::Instance().UpdateOrCreateValueByKey(key, value, synced); });
}

bool RemoveSyncProperty(const std::string& key) {
    return GuardWrite(LogTags::DatabaseManager, ("Removing synced property " + key).c_str(),
                      [&] { SimpleSyncPropertiesDAO::Instance().RemoveKey(key); });
}

}  // namespace tamrik
