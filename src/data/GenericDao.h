// Base of the data-access objects, one per table. A DAO supplies its table name, its CREATE
// text, its rows as value arrays and column maps, and rows made from results; the base builds
// the ordinary statements (insert, update, find, count, delete). Values are always bound as
// statement parameters; only table and column names, which are constants, are part of the
// SQL text.
//
// Database errors pass through as SqliteException. A query that answers none (the database
// file could not be put in place) counts as a result without rows.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataTable.h"
#include "data/DatabaseManager.h"
#include "data/Entity.h"
#include "data/SqliteException.h"
#include "engine/Debug.h"

namespace tamrik {

using ColumnMap = std::vector<std::pair<std::string, DbValue>>;

template <class T>
class GenericDao {
public:
    virtual ~GenericDao() = default;

    // Inserts the row; a row without an id gets the id SQLite assigned.
    virtual void CreateEntity(T& entity);
    // Inserts a row without id, updates a stored one, and inserts under a new id a row whose
    // id names no stored row.
    virtual void CreateOrUpdate(T& entity);
    // Inserts every row, all or none. Ids are not read back.
    virtual void CreateManyEntities(const std::vector<T>& entities);
    virtual std::optional<T> FindByPrimaryKey(int32_t id);
    // Writes every column of the stored row with the entity's id.
    virtual void UpdateEntity(const T& entity);
    virtual void DeleteEntity(const T& entity);
    virtual void DeleteEntity(int32_t id);
    virtual std::string KeyColumn() const { return "id"; }
    virtual std::string TableName() const = 0;
    // Id first, then the fields in the table's physical column order.
    virtual std::vector<DbValue> ToValueArray(const T& entity) const = 0;
    virtual std::string CreateTableSql() const = 0;
    virtual std::vector<std::string> ExtraCreateSql() const { return {}; }
    // Column name to value, as a rule without the id.
    virtual ColumnMap ToColumnMap(const T& entity) const = 0;
    virtual T FromRow(const DataRow& row) const = 0;

    std::vector<T> FindAll();
    int32_t CountAll();
    void RemoveAll();
    // "insert into <table> values (?,?,...)" with one place per value of the entity.
    std::string InsertSql(const T& entity) const;

    std::optional<DataTable> Query(const std::string& sql, const std::vector<DbValue>& params = {});
    void Execute(const std::string& sql, const std::vector<DbValue>& params = {});
    // The first result row as an entity; none without rows.
    std::optional<T> QueryOne(const std::string& sql, const std::vector<DbValue>& params = {});
    // Every result row as an entity; none (not an empty list) without rows.
    std::optional<std::vector<T>> QueryList(const std::string& sql, const std::vector<DbValue>& params = {});

protected:
    // Runs the CREATE text and the extra statements; each DAO calls it from its constructor.
    void CreateTable();
    static DatabaseManager& Manager();
};

template <class T>
DatabaseManager& GenericDao<T>::Manager() {
    DatabaseManager* m = DatabaseManager::Instance();
    if (!m) throw SqliteException(SqliteDatabase::SqliteErrorNotOpened, "SQLite database is not open.");
    return *m;
}

template <class T>
void GenericDao<T>::CreateTable() {
    Execute(CreateTableSql());
    for (const auto& sql : ExtraCreateSql()) Execute(sql);
}

template <class T>
std::optional<DataTable> GenericDao<T>::Query(const std::string& sql, const std::vector<DbValue>& params) {
    DatabaseManager* m = DatabaseManager::Instance();
    if (!m) return std::nullopt;
    return m->ExecuteQuery(sql, params);
}

template <class T>
void GenericDao<T>::Execute(const std::string& sql, const std::vector<DbValue>& params) {
    Manager().ExecuteUpdate(sql, params);
}

template <class T>
std::string GenericDao<T>::InsertSql(const T& entity) const {
    size_t n = ToValueArray(entity).size();
    std::string sql = "insert into " + TableName() + " values (";
    for (size_t i = 0; i < n; ++i) sql += i ? ",?" : "?";
    return sql + ")";
}

template <class T>
void GenericDao<T>::CreateEntity(T& entity) {
    Execute(InsertSql(entity), ToValueArray(entity));
    // The id of the row just inserted (a server-given id stays what it was).
    entity.Id = static_cast<int32_t>(Manager().LastInsertRowId());
}

template <class T>
void GenericDao<T>::CreateOrUpdate(T& entity) {
    if (!entity.Id) {
        CreateEntity(entity);
        return;
    }
    if (FindByPrimaryKey(*entity.Id)) {
        UpdateEntity(entity);
        return;
    }
    entity.Id.reset();
    CreateEntity(entity);
}

template <class T>
void GenericDao<T>::CreateManyEntities(const std::vector<T>& entities) {
    if (entities.empty()) return;
    DbTransaction tx;
    for (const auto& e : entities) Execute(InsertSql(e), ToValueArray(e));
    tx.Commit();
}

template <class T>
std::optional<T> GenericDao<T>::FindByPrimaryKey(int32_t id) {
    auto table = Query("select * from " + TableName() + " where " + KeyColumn() + "=?", {id});
    if (!table || table->Rows.empty()) return std::nullopt;
    if (table->Rows.size() > 1)
        engine::Debug::LogWarning("Many entities of type " + TableName() + " for key: " + std::to_string(id));
    return FromRow(table->Rows.front());
}

template <class T>
void GenericDao<T>::UpdateEntity(const T& entity) {
    if (!entity.Id) throw SqliteException(kSqliteMisuse, "An entity without id cannot be updated.");
    ColumnMap map = ToColumnMap(entity);
    std::string pairs;
    std::vector<DbValue> params;
    params.reserve(map.size() + 1);
    for (auto& [column, value] : map) {
        if (!pairs.empty()) pairs += ",";
        // Grave accents let a column be named like a keyword (`from`).
        pairs += "`" + column + "`=?";
        params.push_back(std::move(value));
    }
    params.emplace_back(*entity.Id);
    Execute("UPDATE " + TableName() + "\n\t\t\t\tSET " + pairs + "\n\t\t\t\t\tWHERE " + KeyColumn() + "=?;", params);
}

template <class T>
void GenericDao<T>::DeleteEntity(const T& entity) {
    if (!entity.Id) throw SqliteException(kSqliteMisuse, "An entity without id cannot be deleted.");
    DeleteEntity(*entity.Id);
}

template <class T>
void GenericDao<T>::DeleteEntity(int32_t id) {
    Execute("delete from " + TableName() + " where " + KeyColumn() + "=?", {id});
}

template <class T>
std::vector<T> GenericDao<T>::FindAll() {
    std::vector<T> out;
    auto table = Query("select * from " + TableName());
    if (!table) return out;
    out.reserve(table->Rows.size());
    for (const auto& row : table->Rows) out.push_back(FromRow(row));
    return out;
}

template <class T>
int32_t GenericDao<T>::CountAll() {
    auto table = Query("select count(*) as cnt from " + TableName());
    if (!table || table->Rows.empty()) return 0;
    return table->Rows.front()["cnt"].AsInt32();
}

template <class T>
void GenericDao<T>::RemoveAll() {
    Execute("delete from " + TableName());
}

template <class T>
std::optional<T> GenericDao<T>::QueryOne(const std::string& sql, const std::vector<DbValue>& params) {
    auto table = Query(sql, params);
    if (!table || table->Rows.empty()) return std::nullopt;
    return FromRow(table->Rows.front());
}

template <class T>
std::optional<std::vector<T>> GenericDao<T>::QueryList(const std::string& sql, const std::vector<DbValue>& params) {
    auto table = Query(sql, params);
    if (!table || table->Rows.empty()) return std::nullopt;
    std::vector<T> out;
    out.reserve(table->Rows.size());
    for (const auto& row : table->Rows) out.push_back(FromRow(row));
    return out;
}

}  // namespace tamrik
