// The loopback back end's thin layer over SQLite: a prepared statement with bound parameters,
// and one statement run for its effect. Errors throw std::runtime_error.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace loopback {

// A prepared statement with bound parameters; finalised with the object.
class Stmt {
public:
    Stmt(sqlite3* db, const char* sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("loopback back end: ") + sqlite3_errmsg(db));
    }
    ~Stmt() { sqlite3_finalize(m_st); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt& Int(int i, int64_t v) {
        sqlite3_bind_int64(m_st, i, v);
        return *this;
    }
    Stmt& Text(int i, const std::string& v) {
        sqlite3_bind_text(m_st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& Blob(int i, const std::string& v) {
        sqlite3_bind_blob(m_st, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool Row() {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) throw std::runtime_error(std::string("loopback back end: ") + sqlite3_errmsg(m_db));
        return false;
    }
    void Run() { Row(); }
    int64_t I(int col) { return sqlite3_column_int64(m_st, col); }
    std::string S(int col) {
        const void* p = sqlite3_column_blob(m_st, col);
        return p ? std::string(static_cast<const char*>(p), size_t(sqlite3_column_bytes(m_st, col))) : std::string();
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

inline void Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("loopback back end: " + why);
    }
}

}  // namespace loopback

#include <condition_variable>
#include <mutex>
#include <vector>

namespace loopback {

// Connections to one database, lent one at a time to whoever answers: each answering thread
// works on a connection of its own, so that readers never wait for each other (WAL mode) and
// writers take turns through SQLite's own lock. A database in memory lives in one connection,
// which is then lent to one user at a time.
class ConnectionPool {
public:
    // Opens the first connection and sets the database up; throws std::runtime_error when the
    // file cannot be used. At most `size` connections are open at once.
    ConnectionPool(const std::string& path, size_t size);
    ~ConnectionPool();
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    // A connection lent until the lease ends.
    class Lease {
    public:
        Lease(ConnectionPool& pool, sqlite3* db) : m_pool(&pool), m_db(db) {}
        ~Lease() {
            if (m_pool) m_pool->Return(m_db);
        }
        Lease(Lease&& o) noexcept : m_pool(o.m_pool), m_db(o.m_db) { o.m_pool = nullptr; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;
        sqlite3* get() const { return m_db; }
        operator sqlite3*() const { return m_db; }

    private:
        ConnectionPool* m_pool;
        sqlite3* m_db;
    };
    Lease Take();

private:
    sqlite3* Open();
    void Return(sqlite3* db);

    std::string m_path;
    size_t m_size;
    std::mutex m_mutex;
    std::condition_variable m_returned;
    std::vector<sqlite3*> m_idle;
    std::vector<sqlite3*> m_all;
};

}  // namespace loopback
