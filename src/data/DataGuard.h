// The boundary of the player-data services: a failed database operation is logged with what
// was being done, and the caller gets the fallback answer (false for a write).
#pragma once

#include <exception>
#include <utility>

#include "core/LogManager.h"

namespace tamrik {

template <class R, class F>
R GuardDb(LogTags tag, const char* operation, R fallback, F&& fn) {
    try {
        return std::forward<F>(fn)();
    } catch (const std::exception& e) {
        LogManager::Error(tag, "{0} failed: {1}", operation, e.what());
        return fallback;
    }
}

// For writes: true when fn ran to its end.
template <class F>
bool GuardWrite(LogTags tag, const char* operation, F&& fn) {
    return GuardDb(tag, operation, false, [&] {
        std::forward<F>(fn)();
        return true;
    });
}

}  // namespace tamrik
