// The in-process event hub: observers are plain handlers; one that throws is reported to the
// crash reporter and logged, and the others still run.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/LevelProgressType.h"

namespace tamrik {

class NotificationCenter {
public:
    using LevelStartedHandler = std::function<void(LevelProgressType, int level, bool replay)>;

    // Adds an observer of level starts; the token removes it again.
    int AddLevelStartedObserver(LevelStartedHandler handler);
    void RemoveLevelStartedObserver(int token);
    void TriggerLevelStarted(LevelProgressType type, int level, bool replay);

    // Runs one observer call, reporting what it throws.
    static void Guard(const std::string& eventName, const std::function<void()>& call);

private:
    int m_next = 0;
    std::vector<std::pair<int, LevelStartedHandler>> m_levelStarted;
};

}  // namespace tamrik
