// The in-process event hub: observers are plain handlers, called in the order they were
// added. The level triggers are guarded: an observer that throws is reported to the crash
// reporter and logged, and the others still run.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/EndLevelData.h"
#include "app/LevelProgressType.h"

namespace tamrik {

class NotificationCenter {
public:
    using LevelStartedHandler = std::function<void(LevelProgressType, int level, bool replay)>;
    using LevelWonDelegate = std::function<void(const EndLevelData&)>;
    using LevelFailedDelegate = std::function<void(const EndLevelData&)>;
    using NewStarWonHandler = std::function<void(int level, int starsBefore, int starsNow)>;

    // Each Add returns a token that the matching Remove takes.
    int AddLevelStartedObserver(LevelStartedHandler handler);
    void RemoveLevelStartedObserver(int token);
    void TriggerLevelStarted(LevelProgressType type, int level, bool replay);

    int AddLevelWonObserver(LevelWonDelegate handler);
    void RemoveLevelWonObserver(int token);
    void TriggerLevelWon(const EndLevelData& data);

    int AddLevelFailedObserver(LevelFailedDelegate handler);
    void RemoveLevelFailedObserver(int token);
    void TriggerLevelFailed(const EndLevelData& data);

    // Not guarded: an observer's failure goes back to the raiser.
    int AddNewStarWonObserver(NewStarWonHandler handler);
    void RemoveNewStarWonObserver(int token);
    void TriggerNewStarWon(int level, int starsBefore, int starsNow);

    // Runs one observer call, reporting what it throws.
    static void Guard(const std::string& eventName, const std::function<void()>& call);

private:
    template <typename H>
    using List = std::vector<std::pair<int, H>>;

    int m_next = 0;
    List<LevelStartedHandler> m_levelStarted;
    List<LevelWonDelegate> m_levelWon;
    List<LevelFailedDelegate> m_levelFailed;
    List<NewStarWonHandler> m_newStarWon;
};

}  // namespace tamrik
