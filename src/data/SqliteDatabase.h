// The one connection to the player's database file. The file is put in place from the
// shipped seed when it does not exist yet; the connection opens at the first statement,
// closes on Close (pause, quit) and opens again at the next statement.
//
// Every value that comes from outside is bound as a parameter ("?" in the SQL text), so the
// text of a statement, which failures report, never carries stored values.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/DataTable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tamrik {

class SqliteDatabase {
public:
    static constexpr int SqliteErrorNotOpened = -1;
    static constexpr int SqliteErrorAlreadyOpened = -2;  // kept with its number; never raised

    // Puts the file at dbPath in place from seedFolder/fileName when it is missing.
    SqliteDatabase(const std::string& fileName, const std::string& dbPath, const std::string& seedFolder);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // False while the file is not in place. A copy of the seed that failed (a full disk) is
    // tried again at each write, so data is kept again once there is room; a missing or
    // unreadable seed, or a place that cannot be checked, stays not ready for the run.
    bool DbFileReady() const { return m_dbFileReady; }
    const std::string& DbPath() const { return m_dbPath; }
    bool IsOpen() const { return m_isOpen; }
    void SetIsOpen(bool open) { m_isOpen = open; }
    sqlite3* Handle() const { return m_handle; }

    // The rows of the first statement of sql; none when the file is not ready.
    // Throws SqliteException on a database error.
    std::optional<DataTable> ExecuteQuery(const std::string& sql, const std::vector<DbValue>& params = {});
    // Runs the first statement of sql, which must yield no rows. When the file is not ready
    // the statement is not run: an error is logged and SqliteException raised.
    void ExecuteUpdate(const std::string& sql, const std::vector<DbValue>& params = {});
    // Whether a transaction is open on the connection (SQLite ends one by itself after some
    // failures, such as a full disk).
    bool InTransaction() const;
    // The row id of the last insert on this connection.
    int64_t LastInsertRowId() const;
    void Close();

private:
    void PutFileInPlace(const std::string& seedPath);
    void RetryPuttingFileInPlace();
    void Open();
    void EnsureOpen();
    sqlite3_stmt* Prepare(const std::string& sql);
    // The compiled read for sql: the kept one, else a new one, kept when it is a plain read.
    // `kept` tells whether the connection keeps it (reset after use) or it is the caller's.
    sqlite3_stmt* PrepareRead(const std::string& sql, bool& kept);
    // Finalizes every kept read; the connection closes only without any.
    void DropKeptReads();
    void Bind(sqlite3_stmt* stmt, const std::vector<DbValue>& params);
    // Logs once per run when SQLite reports the file as damaged.
    void NoteDamage(int code);

    std::string m_dbPath;
    sqlite3* m_handle = nullptr;
    bool m_isOpen = false;
    bool m_dbFileReady = true;
    bool m_copyMayRetry = false;
    bool m_retrying = false;
    std::string m_seedPath;
    bool m_damageReported = false;
    // Reads run again and again (a property, an item's count), compiled once per connection
    // and reset after each run. A few dozen texts at most.
    std::unordered_map<std::string, sqlite3_stmt*> m_keptReads;
};

}  // namespace tamrik
