// A failure of the local database, carrying SQLite's (extended) result code, or -1 when the
// database is not open.
#pragma once

#include <stdexcept>
#include <string>

namespace tamrik {

// SQLite's result code for an operation used the wrong way.
constexpr int kSqliteMisuse = 21;

class SqliteException : public std::runtime_error {
public:
    // The message reads: the given text, "(ErrorCode:", the code and ")".
    SqliteException(int errorCode, const std::string& message);
    int ErrorCode() const { return m_errorCode; }

private:
    int m_errorCode;
};

}  // namespace tamrik
