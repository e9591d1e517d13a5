#include "data/DatabaseManager.h"

#include <sqlite3.h>

#include <filesystem>

#include "core/LogManager.h"
#include "core/CoreLinks.h"
#include "data/DataLinks.h"
#include "data/LifeStatusHelper.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/SqliteException.h"
#include "engine/Application.h"
#include "engine/Resources.h"

namespace tamrik {

namespace {
std::unique_ptr<DatabaseManager> g_manager;
std::string g_fullDbPath;
bool g_pathKnown = false;
SimpleDbPropertyTable g_propertyTable;
LifeStatusHelperResets g_lifeResets;

// The connection is closed while the app is in the background and when it quits; the next
// statement opens it again.
void CloseOnPause(bool paused) {
    if (paused && g_manager) g_manager->Close();
}
void CloseOnQuit() {
    if (g_manager) g_manager->Close();
}
}  // namespace

const std::string& DatabaseManager::FullDbPath() {
    if (!g_pathKnown) {
        std::string folder = DataLinks::Shell().PrivateFolder();
        if (!folder.empty()) {
            g_fullDbPath = (std::filesystem::path(folder) / DbFileName).string();
            g_pathKnown = true;
        }
    }
    return g_fullDbPath;
}

std::string DatabaseManager::SeedFolder() { return engine::Resources::Root() + "/Database"; }

DatabaseManager* DatabaseManager::Instance() {
    if (g_manager) return g_manager.get();
    if (FullDbPath().empty()) {
        LogManager::Error(LogTags::DatabaseManager, "First init SondryNativeTools!");
        return nullptr;
    }
    g_manager.reset(new DatabaseManager());
    // The lower layers' small values ("key_chc", "ServerPingTime" ...) now land in the database,
    // and their clock checks reach the stored lives.
    CoreLinks::SetProperties(&g_propertyTable);
    CoreLinks::SetLives(&g_lifeResets);
    engine::Application::pauseChanged.Add(&g_manager, CloseOnPause);
    engine::Application::quitting.Add(&g_manager, CloseOnQuit);
    return g_manager.get();
}

DatabaseManager::DatabaseManager() : m_database(std::make_unique<SqliteDatabase>(DbFileName, FullDbPath(), SeedFolder())) {}

void DatabaseManager::Init() { LogManager::Debug(LogTags::DatabaseManager, "DB is ready."); }

std::optional<DataTable> DatabaseManager::ExecuteQuery(const std::string& sql, const std::vector<DbValue>& params) {
    return m_database->ExecuteQuery(sql, params);
}

void DatabaseManager::ExecuteUpdate(const std::string& sql, const std::vector<DbValue>& params) {
    // Inside a DbTransaction that SQLite has already rolled back, a write would be stored on
    // its own, outside the group it belongs to.
    if (DbTransaction::AnyOpen() && !m_database->InTransaction())
        throw SqliteException(SQLITE_ABORT, "The transaction was ended by the database after a failure; the statement is not run.");
    m_database->ExecuteUpdate(sql, params);
}

void DatabaseManager::Close() { m_database->Close(); }

void DatabaseManager::ResetStatics() {
    if (g_manager) {
        CoreLinks::SetProperties(nullptr);
        CoreLinks::SetLives(nullptr);
        engine::Application::pauseChanged.RemoveAllKey(&g_manager);
        engine::Application::quitting.RemoveAllKey(&g_manager);
    }
    g_manager.reset();
    g_fullDbPath.clear();
    g_pathKnown = false;
}

namespace {
DatabaseManager& RequireManager() {
    DatabaseManager* m = DatabaseManager::Instance();
    if (!m) throw SqliteException(SqliteDatabase::SqliteErrorNotOpened, "SQLite database is not open.");
    return *m;
}
}  // namespace

namespace {
int g_openTransactions = 0;
uint64_t g_spoils = 0;  // guarded failures while a transaction was open, counted for good
// What waits on each open transaction's end (WhenStored), innermost last.
std::vector<std::vector<std::function<void(bool)>>> g_waiting;

void RunWaiting(std::vector<std::function<void(bool)>>& waiting, bool stored) {
    for (std::function<void(bool)>& then : waiting) {
        try {
            then(stored);
        } catch (const std::exception& e) {
            LogManager::Error(LogTags::DatabaseManager, "What waited on a transaction failed: {0}", e.what());
        }
    }
}
}  // namespace

void SpoilOpenTransactions() {
    if (g_openTransactions > 0) ++g_spoils;
}

bool DbTransaction::AnyOpen() { return g_openTransactions > 0; }

void DbTransaction::WhenStored(std::function<void(bool stored)> then) {
    if (!then) return;
    if (g_waiting.empty()) then(true);
    else g_waiting.back().push_back(std::move(then));
}

DbTransaction::DbTransaction() {
    RequireManager().ExecuteUpdate("SAVEPOINT tamrik_tx");
    ++g_openTransactions;
    m_spoilsAtStart = g_spoils;
    g_waiting.emplace_back();
}

DbTransaction::~DbTransaction() {
    --g_openTransactions;
    std::vector<std::function<void(bool)>> waiting = std::move(g_waiting.back());
    g_waiting.pop_back();
    if (m_done) {
        // A nested commit is stored only with the transaction around it.
        if (!g_waiting.empty()) {
            for (std::function<void(bool)>& then : waiting) g_waiting.back().push_back(std::move(then));
            return;
        }
        RunWaiting(waiting, true);
        return;
    }
    try {
        DatabaseManager& m = RequireManager();
        if (m.Database().InTransaction()) {  // else already rolled back by SQLite
            m.ExecuteUpdate("ROLLBACK TO tamrik_tx");
            m.ExecuteUpdate("RELEASE tamrik_tx");
        }
    } catch (const std::exception& e) {
        LogManager::Error(LogTags::DatabaseManager, "Could not roll back a transaction: {0}", e.what());
    }
    RunWaiting(waiting, false);
}

void DbTransaction::Commit() {
    if (g_spoils != m_spoilsAtStart)
        throw SqliteException(SQLITE_ABORT, "A write of the transaction failed; none of it is stored.");
    RequireManager().ExecuteUpdate("RELEASE tamrik_tx");
    m_done = true;
}

}  // namespace tamrik
