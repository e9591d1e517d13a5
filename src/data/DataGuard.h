// The boundary of the player-data services: a failed database operation is logged with what
// was being done, and the caller gets the fallback answer (false for a write).
#pragma once

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "core/LogManager.h"
#include "engine/StaticState.h"

namespace tamrik {

// A guarded operation that fails inside an open DbTransaction spoils it: the transaction's
// Commit then throws and everything it grouped is rolled back, so a caller that went on with
// the fallback never gets half of its writes stored (a purchase marked granted without its
// coins). Defined with DbTransaction.
void SpoilOpenTransactions();

template <class R, class F>
R GuardDb(LogTags tag, const char* operation, R fallback, F&& fn) {
    try {
        return std::forward<F>(fn)();
    } catch (const std::exception& e) {
        LogManager::Error(tag, "{0} failed: {1}", operation, e.what());
        SpoilOpenTransactions();
        return fallback;
    }
}

// The first write of a run that fails is also told on stderr in one short line: on a full disk
// the log itself may no longer grow.
inline bool& FailedWriteTold() {
    static bool told = false;
    return told;
}
inline void ResetFailedWriteTold() { FailedWriteTold() = false; }
TAMRIK_RESET_WITH(FailedWriteTold, ResetFailedWriteTold);

inline void TellFailedWriteOnce(const char* operation, const char* why) {
    bool& told = FailedWriteTold();
    if (told) return;
    told = true;
    std::fprintf(stderr, "tamrik: player data could not be saved (%s: %s); later failures are only logged\n",
                 operation, why);
}

// For writes that answer a value (a new balance, a count): fn's answer, or the fallback when
// it failed, which is logged, told once on stderr and spoils an open transaction.
template <class R, class F>
R GuardWriteOr(LogTags tag, const char* operation, R fallback, F&& fn) {
    try {
        return std::forward<F>(fn)();
    } catch (const std::exception& e) {
        LogManager::Error(tag, "{0} failed: {1}", operation, e.what());
        TellFailedWriteOnce(operation, e.what());
        SpoilOpenTransactions();
        return fallback;
    }
}

// For writes: true when fn ran to its end.
template <class F>
bool GuardWrite(LogTags tag, const char* operation, F&& fn) {
    return GuardWriteOr(tag, operation, false, [&] {
        std::forward<F>(fn)();
        return true;
    });
}

}  // namespace tamrik
