// Helpers shared by the foundation tests.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "core/LogManager.h"
#include "core/CoreLinks.h"

namespace core_test {

// Everything the game logged so far into the data folder's log file.
inline std::string LogText(const std::string& dataDir) {
    tamrik::LogManager::Flush();
    std::ifstream in(dataDir + "/tamrik.log", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline bool Logged(const std::string& dataDir, const std::string& needle) {
    return LogText(dataDir).find(needle) != std::string::npos;
}

// A property table of the test's own, installed for the test's lifetime.
// A table of the test's own in place of the plain one while it lives (a fixture installs it again
// after the registry's reset, which puts the plain one back).
struct ScopedPropertyTable {
    tamrik::MemoryPropertyTable table;
    ScopedPropertyTable() { tamrik::CoreLinks::SetProperties(&table); }
    ~ScopedPropertyTable() { tamrik::CoreLinks::SetProperties(nullptr); }
};

}  // namespace core_test
