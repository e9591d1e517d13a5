#include "Sqlite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace loopback {

namespace {
// The database holds every account's token: its file is made, or kept, readable and writable
// by its owner only. SQLite gives its journal files the mode of the database file.
void MakeOwnerOnlyFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("loopback back end: cannot open " + path + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) ::fchmod(fd, st.st_mode & 0700);
    ::close(fd);
}
}  // namespace

ConnectionPool::ConnectionPool(const std::string& path, size_t size)
    : m_path(path), m_size(path == ":memory:" ? 1 : std::max<size_t>(size, 1)) {
    // Without SQLite's memory statistics its allocations take no lock shared by every
    // connection (refused, and harmless, once SQLite has started in this process).
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    if (path != ":memory:") MakeOwnerOnlyFile(path);
    sqlite3* db = Open();
    m_all.push_back(db);
    m_idle.push_back(db);
}

ConnectionPool::~ConnectionPool() {
    for (sqlite3* db : m_all) sqlite3_close(db);
}

sqlite3* ConnectionPool::Open() {
    sqlite3* db = nullptr;
    if (sqlite3_open(m_path.c_str(), &db) != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw std::runtime_error("loopback back end: cannot open " + m_path + ": " + why);
    }
    // A writer waits for another's commit instead of failing.
    sqlite3_busy_timeout(db, 10000);
    try {
        Exec(db, "PRAGMA journal_mode=WAL");
        // The accounts of a test or a person's machine fit in a small cache; a connection per
        // thread with SQLite's default of 2 MB each would hold far more memory than the data.
        Exec(db, "PRAGMA cache_size=-256");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    return db;
}

ConnectionPool::Lease ConnectionPool::Take() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_idle.empty() && m_all.size() >= m_size) m_returned.wait(lock);
    if (!m_idle.empty()) {
        sqlite3* db = m_idle.back();
        m_idle.pop_back();
        return Lease(*this, db);
    }
    sqlite3* db = Open();
    m_all.push_back(db);
    return Lease(*this, db);
}

void ConnectionPool::Return(sqlite3* db) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_idle.push_back(db);
    }
    m_returned.notify_one();
}

}  // namespace loopback
