/*
 * Passes the HTTP client's warnings, errors and exceptions on to LogManager, writing exceptions at
 * error level with their text appended.
 */
#include "backend/SondryHttpLogger.h"

#include "core/LogManager.h"

namespace tamrik {

void SondryHttpLogger::Warning(const std::string& division, const std::string& message) {
    LogManager::Warning(LogTags::HttpClient, "{0}: {1}", division, message);
}

void SondryHttpLogger::Error(const std::string& division, const std::string& message) {
    LogManager::Error(LogTags::HttpClient, "{0}: {1}", division, message);
}

void SondryHttpLogger::Exception(const std::string& division, const std::string& message, const std::string& exception) {
    LogManager::Error(LogTags::HttpClient, "{0}: {1}. Exception {2}", division, message, exception);
}

void SondryHttpLogger::Install() {
    // The client is given a bare pointer, so the logger is static and outlives this call;
    // installing again hands over the same object.
    static SondryHttpLogger logger;
    engine::HttpClient::SetMaxConnectionsPerServer(4);
    engine::HttpClient::SetLogger(&logger);
}

}  // namespace tamrik
