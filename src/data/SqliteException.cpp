/*
 * Appends the code to the text: "locked" with 5 reads "locked(ErrorCode:5)".
 */
#include "data/SqliteException.h"

namespace tamrik {

SqliteException::SqliteException(int errorCode, const std::string& message)
    : std::runtime_error(message + "(ErrorCode:" + std::to_string(errorCode) + ")"), m_errorCode(errorCode) {}

}  // namespace tamrik
