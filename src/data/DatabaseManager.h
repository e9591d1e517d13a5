// Owner of the player's database file "Tolm3DataBase.db" in the app's private folder and of
// its one connection. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataTable.h"
#include "data/SqliteDatabase.h"
#include "engine/StaticState.h"

namespace tamrik {

class DatabaseManager {
public:
    static constexpr const char* DbFileName = "Tolm3DataBase.db";

    // The manager, created on first use; null (with an error line) while the private folder
    // is not known, in which case the next call tries again. Creating it puts the file in
    // place, makes the property table reach the database and the clock checks reach the
    // lives, and closes the connection whenever the app pauses or quits.
    static DatabaseManager* Instance();
    // The private folder joined with DbFileName, computed once; empty while unknown.
    static const std::string& FullDbPath();
    // Where the shipped seed database lies.
    static std::string SeedFolder();

    void Init();
    SqliteDatabase& Database() { return *m_database; }
    std::optional<DataTable> ExecuteQuery(const std::string& sql, const std::vector<DbValue>& params = {});
    void ExecuteUpdate(const std::string& sql, const std::vector<DbValue>& params = {});
    int64_t LastInsertRowId() const { return m_database->LastInsertRowId(); }
    // Closes the connection (pause, quit); the next statement opens it again.
    void Close();

    // Forgets the manager and its path and undoes what creating it installed (tests; a new
    // data folder).
    static void ResetStatics();

private:
    DatabaseManager();
    std::unique_ptr<SqliteDatabase> m_database;
};

// Groups several writes into one: either all of them are stored or none. Nests (each level
// is a savepoint). Construction and Commit throw SqliteException; an uncommitted
// transaction is rolled back when it goes out of scope. Commit also throws when a guarded
// operation (GuardDb, GuardWrite) failed while the transaction was open, and a statement
// run after SQLite itself ended the transaction (it does after a full disk) throws instead
// of being stored on its own.
class DbTransaction {
public:
    DbTransaction();
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;
    void Commit();
    // Whether any transaction is open (main thread).
    static bool AnyOpen();
    // Runs `then` once the writes made so far are known stored or not: at once with true when
    // no transaction is open, else when the outermost open transaction ends, with true when
    // it committed and false when it was rolled back. What shows a change to the player (coins
    // flying into a balance) waits here, so that nothing is shown of a change that is undone.
    static void WhenStored(std::function<void(bool stored)> then);

private:
    bool m_done = false;
    uint64_t m_spoilsAtStart = 0;
};

TAMRIK_RESET_STATICS(DatabaseManager);

}  // namespace tamrik
