#include "data/SqliteDatabase.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/LogManager.h"
#include "data/PrivateFile.h"
#include "data/SqliteException.h"
#include "engine/Application.h"

namespace tamrik {

namespace fs = std::filesystem;

namespace {

// How long a statement waits for a lock another process holds before it fails.
constexpr int kBusyTimeoutMs = 250;

// Finalizes a statement on every way out.
struct StatementGuard {
    sqlite3_stmt* stmt = nullptr;
    ~StatementGuard() {
        if (stmt) sqlite3_finalize(stmt);
    }
    int Finalize() {
        int rc = sqlite3_finalize(stmt);
        stmt = nullptr;
        return rc;
    }
};

// Resets a kept statement on every way out: it holds no lock and no bound value between runs.
// A run that failed drops it instead (finalized), so the next run compiles it afresh.
struct KeptGuard {
    sqlite3_stmt* stmt = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*>* kept = nullptr;
    const std::string* sql = nullptr;
    bool failed = true;
    ~KeptGuard() {
        if (!stmt) return;
        if (failed) {
            kept->erase(*sql);
            sqlite3_finalize(stmt);
            return;
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// How many distinct reads a connection keeps compiled; texts past that are compiled each time.
constexpr size_t kMaxKeptReads = 64;

// A read that is worth keeping: a plain SELECT (not a PRAGMA, whose answer may be fixed when it
// is compiled) that writes nothing.
bool KeepableRead(const std::string& sql, sqlite3_stmt* stmt) {
    return sql.size() > 7 && (sql[0] == 's' || sql[0] == 'S') && sqlite3_strnicmp(sql.c_str(), "select ", 7) == 0 &&
           sqlite3_stmt_readonly(stmt) != 0;
}

bool LooksLikeDatabase(const std::vector<char>& bytes) {
    static const char kHeader[] = "SQLite format 3";  // followed by a zero byte
    return bytes.empty() || (bytes.size() >= 16 && std::memcmp(bytes.data(), kHeader, 16) == 0);
}

}  // namespace

SqliteDatabase::SqliteDatabase(const std::string& fileName, const std::string& dbPath, const std::string& seedFolder)
    : m_dbPath(dbPath) {
    std::string seedPath = (fs::path(seedFolder) / fileName).string();
    if (seedFolder.find("://") != std::string::npos) seedPath = seedFolder + "/" + fileName;
    m_seedPath = seedPath;
    PutFileInPlace(seedPath);
}

SqliteDatabase::~SqliteDatabase() { Close(); }

void SqliteDatabase::PutFileInPlace(const std::string& seedPath) {
    m_copyMayRetry = false;
    // Every way of failing leaves no file in place; a retry that fails again stays quiet (the
    // refused write logs its own line).
    auto fail = [this](LogTags tag, const std::string& format, const auto&... args) {
        m_dbFileReady = false;
        if (!m_retrying) LogManager::Error(tag, format, args...);
    };
    std::error_code ec;
    if (fs::exists(m_dbPath, ec)) {
        m_dbFileReady = true;
        return;
    }
    if (ec) {
        // Whether a file is there cannot be told: never risk writing over it.
        fail(LogTags::DatabaseManager, "ERROR: the database file {0} cannot be checked: {1}", m_dbPath, ec.message());
        return;
    }
    std::string fileName = fs::path(m_dbPath).filename().string();
    if (seedPath.find("://") != std::string::npos) {
        // Shipped data sits in a plain folder in this build; a packaged location cannot be read.
        fail(LogTags::DownloadManager, "ERROR: the file DB named {0} cannot be read from {1}.", fileName, seedPath);
        return;
    }
    if (!fs::is_regular_file(seedPath, ec)) {
        fail(LogTags::DownloadManager,
             "ERROR: the file DB named {0} doesn't exist in the shipped data folder, please copy it there.", fileName);
        return;
    }
    std::ifstream in(seedPath, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        fail(LogTags::DownloadManager, "ERROR: the file DB named {0} could not be read from {1}.", fileName, seedPath);
        return;
    }
    if (!LooksLikeDatabase(bytes)) {
        fail(LogTags::DownloadManager, "ERROR: the file DB named {0} at {1} is not a database.", fileName, seedPath);
        return;
    }
    std::string error;
    if (engine::Application::isInThrowawayDataFolder(m_dbPath)) {
        // Nothing reads a folder made for this run alone after a crash, so a copy cut short
        // there does no harm: it is written in place, as a new file that replaces nothing.
        bool made = false;
        if (!WritePrivateFile(m_dbPath, std::string_view(bytes.data(), bytes.size()), true, error, &made)) {
            if (made) ::unlink(m_dbPath.c_str());
            m_copyMayRetry = true;
            fail(LogTags::DownloadManager, "ERROR: the file DB named {0} could not be copied to {1}: {2}", fileName, m_dbPath, error);
            return;
        }
        m_dbFileReady = true;
        return;
    }
    // Copy beside the target, then link it into place: a crash never leaves a half-written
    // database behind, and a file that appeared meanwhile is never replaced.
    std::string tmp = m_dbPath + ".seed-" + std::to_string(::getpid());
    ::unlink(tmp.c_str());
    if (!WritePrivateFile(tmp, std::string_view(bytes.data(), bytes.size()), true, error)) {
        ::unlink(tmp.c_str());
        m_copyMayRetry = true;
        fail(LogTags::DownloadManager, "ERROR: the file DB named {0} could not be copied to {1}: {2}", fileName, m_dbPath, error);
        return;
    }
    if (::link(tmp.c_str(), m_dbPath.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(tmp.c_str());
        m_copyMayRetry = true;
        fail(LogTags::DownloadManager, "ERROR: the file DB named {0} could not be put in place at {1}: {2}", fileName, m_dbPath, error);
        return;
    }
    ::unlink(tmp.c_str());
    m_dbFileReady = true;
}

void SqliteDatabase::RetryPuttingFileInPlace() {
    if (m_dbFileReady || !m_copyMayRetry) return;
    // A retry that fails again is not logged: the refused write logs its own line.
    m_retrying = true;
    PutFileInPlace(m_seedPath);
    m_retrying = false;
    if (m_dbFileReady)
        LogManager::Debug(LogTags::DatabaseManager, "The database file {0} is in place now; player data is kept from here on.", m_dbPath);
}

void SqliteDatabase::Open() {
    sqlite3* handle = nullptr;
    // Read-write without create: a database file that vanished is an error, not a fresh start.
    int rc = sqlite3_open_v2(m_dbPath.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        if (handle) sqlite3_close(handle);
        throw SqliteException(rc, "Could not open database file: " + m_dbPath);
    }
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    m_handle = handle;
    m_isOpen = true;
    // Write-ahead logging: a commit appends to the log, which keeps a save well under a
    // millisecond. A crash of the game at any point leaves the last committed state; the log is
    // synced to the file when it is folded back, at the latest when the connection closes on
    // pause or quit, so only a power cut before that can undo the last commits (never damage
    // the file).
    //
    // A database in a folder removed when the run ends is read by nothing after the run, so what
    // a crash leaves of it does not matter: it is never synced, and a commit writes its pages
    // straight into the file, keeping what it replaces in memory only for a rollback (no log or
    // journal file is made, and the file's header is not switched to the log). It is also this
    // run's alone: the connection holds its lock from the first read until it closes, in place
    // of taking and dropping file locks around every statement.
    const bool throwaway = engine::Application::isInThrowawayDataFolder(m_dbPath);
    const char* const pragmas[] = {throwaway ? "PRAGMA locking_mode=EXCLUSIVE" : "PRAGMA journal_mode=WAL",
                                   throwaway ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL",
                                   throwaway ? "PRAGMA journal_mode=MEMORY" : nullptr};
    for (const char* pragma : pragmas) {
        if (!pragma) continue;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, pragma, -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
            }
        }
        // A failure here shows again, with its cause, at the first real statement.
        sqlite3_finalize(stmt);
    }
}

void SqliteDatabase::EnsureOpen() {
    if (!m_isOpen) Open();
    if (!m_isOpen) throw SqliteException(SqliteErrorNotOpened, "SQLite database is not open.");
}

sqlite3_stmt* SqliteDatabase::Prepare(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement of the text is compiled; the tail is ignored.
    int rc = sqlite3_prepare_v2(m_handle, sql.c_str(), int(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        NoteDamage(rc);
        throw SqliteException(rc, std::string(sqlite3_errmsg(m_handle)) + " FullQuery=|" + sql + "|");
    }
    return stmt;
}

void SqliteDatabase::Bind(sqlite3_stmt* stmt, const std::vector<DbValue>& params) {
    int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != int(params.size()))
        throw SqliteException(SQLITE_RANGE, "Statement takes " + std::to_string(expected) + " parameters, " +
                                                 std::to_string(params.size()) + " given.");
    for (size_t i = 0; i < params.size(); ++i) {
        int index = int(i) + 1;
        const auto& s = params[i].storage();
        int rc = SQLITE_OK;
        if (auto* v = std::get_if<int64_t>(&s)) rc = sqlite3_bind_int64(stmt, index, *v);
        else if (auto* d = std::get_if<double>(&s)) rc = sqlite3_bind_double(stmt, index, *d);
        else if (auto* t = std::get_if<std::string>(&s)) rc = sqlite3_bind_text(stmt, index, t->data(), int(t->size()), SQLITE_TRANSIENT);
        else if (auto* b = std::get_if<DbValue::Blob>(&s)) {
            rc = b->empty() ? sqlite3_bind_zeroblob(stmt, index, 0)
                            : sqlite3_bind_blob(stmt, index, b->data(), int(b->size()), SQLITE_TRANSIENT);
        } else rc = sqlite3_bind_null(stmt, index);
        if (rc != SQLITE_OK) throw SqliteException(rc, "Could not bind parameter " + std::to_string(index) + ".");
    }
}

void SqliteDatabase::NoteDamage(int code) {
    int primary = code & 0xff;
    if ((primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) && !m_damageReported) {
        m_damageReported = true;
        LogManager::Error(LogTags::DatabaseManager,
                          "The database file {0} is damaged ({1}: {2}); it is left untouched and player data cannot be saved this run.",
                          m_dbPath, code, sqlite3_errstr(code));
    }
}

sqlite3_stmt* SqliteDatabase::PrepareRead(const std::string& sql, bool& kept) {
    if (auto it = m_keptReads.find(sql); it != m_keptReads.end()) {
        kept = true;
        return it->second;
    }
    sqlite3_stmt* stmt = Prepare(sql);
    kept = stmt && m_keptReads.size() < kMaxKeptReads && KeepableRead(sql, stmt);
    if (kept) m_keptReads.emplace(sql, stmt);
    return stmt;
}

void SqliteDatabase::DropKeptReads() {
    for (auto& [sql, stmt] : m_keptReads) sqlite3_finalize(stmt);
    m_keptReads.clear();
}

std::optional<DataTable> SqliteDatabase::ExecuteQuery(const std::string& sql, const std::vector<DbValue>& params) {
    // Reads do not retry the copy (they are many, and a fresh seed holds nothing to read); the
    // next write does.
    if (!m_dbFileReady) return std::nullopt;
    DataTable table;
    EnsureOpen();
    bool kept = false;
    sqlite3_stmt* const stmt = PrepareRead(sql, kept);
    // Exactly one of the two guards owns the statement.
    StatementGuard guard;
    KeptGuard keptGuard;
    if (kept) {
        keptGuard.stmt = stmt;
        keptGuard.kept = &m_keptReads;
        keptGuard.sql = &sql;
    } else {
        guard.stmt = stmt;
    }
    if (!stmt) return table;  // nothing but blanks or comments
    Bind(stmt, params);
    int n = sqlite3_column_count(stmt);
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(stmt, i);
        table.Columns.emplace_back(name ? name : "");
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::vector<DbValue> values(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_INTEGER: values[i] = DbValue(int64_t(sqlite3_column_int64(stmt, i))); break;
            case SQLITE_FLOAT: values[i] = DbValue(sqlite3_column_double(stmt, i)); break;
            case SQLITE_TEXT: {
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                int bytes = sqlite3_column_bytes(stmt, i);
                values[i] = DbValue(std::string(text ? text : "", size_t(bytes)));
                break;
            }
            case SQLITE_BLOB: {
                auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(stmt, i));
                int bytes = sqlite3_column_bytes(stmt, i);
                values[i] = DbValue(DbValue::Blob(data, data + bytes));
                break;
            }
            default: break;  // null
            }
        }
        table.AddRow(std::move(values));
    }
    // A failed step ends the loop; finalize (or the reset of a kept read) reports it.
    int rc = SQLITE_OK;
    if (kept) {
        rc = sqlite3_reset(stmt);
        keptGuard.failed = rc != SQLITE_OK;
    } else {
        rc = guard.Finalize();
    }
    if (rc != SQLITE_OK) {
        NoteDamage(rc);
        throw SqliteException(rc, std::string("Could not finalize SQL statement. ") + sqlite3_errmsg(m_handle));
    }
    return table;
}

void SqliteDatabase::ExecuteUpdate(const std::string& sql, const std::vector<DbValue>& params) {
    RetryPuttingFileInPlace();
    if (!m_dbFileReady) {
        LogManager::Error(LogTags::DownloadManager, "ERROR: Can't execute the query, verify DB origin file");
        throw SqliteException(SQLITE_CANTOPEN, "ERROR: Can't execute the query, verify DB origin file");
    }
    EnsureOpen();
    StatementGuard guard;
    guard.stmt = Prepare(sql);
    if (!guard.stmt) return;
    Bind(guard.stmt, params);
    int rc = sqlite3_step(guard.stmt);
    if (rc != SQLITE_DONE) {
        int ext = sqlite3_extended_errcode(m_handle);
        std::string message = sqlite3_errmsg(m_handle);
        guard.Finalize();
        NoteDamage(ext);
        throw SqliteException(ext, "Could not execute SQL statement.(" + std::to_string(rc) + ") ErrorCode:" + std::to_string(ext) +
                                       " " + message);
    }
    rc = guard.Finalize();
    if (rc != SQLITE_OK) throw SqliteException(rc, "Could not finalize SQL statement.");
}

bool SqliteDatabase::InTransaction() const { return m_isOpen && m_handle && !sqlite3_get_autocommit(m_handle); }

int64_t SqliteDatabase::LastInsertRowId() const { return m_handle ? sqlite3_last_insert_rowid(m_handle) : 0; }

void SqliteDatabase::Close() {
    // A statement still compiled would keep the connection from closing.
    DropKeptReads();
    if (m_isOpen && m_handle) sqlite3_close(m_handle);
    m_handle = nullptr;
    m_isOpen = false;
}

}  // namespace tamrik
