// The back end's record of a treasure hunt, as one arrives: the helper announces it to the
// map and keeps nothing of it (the hunt's state lives in the event row and its manager). Its
// stage arithmetic is the treasure manager's, from the record's own start level and stage.
#pragma once

#include <cstdint>
#include <string>

#include "data/LevelHelper.h"

namespace tamrik {

struct TreasureEvent {
    int Id = 0;
    std::string Name;
    int64_t StartDateUtc = 0;  // Unix seconds
    int64_t EndDateUtc = 0;    // Unix seconds
    bool ForceClosed = false;
    int MinLevel = 0;
    int MaxLevel = 0;
    int EventVersion = 0;
    std::string AppVersion;
    int TotalLevelCount = 0;
    int CoinReward = 0;
    int StartLevel = 0;
    int StartStage = 0;
    bool DidClaim = false;
    bool DidSeeInfoDialog = false;

    // The last map level: past it the hunt continues in the legends arena.
    static constexpr int kLastMapLevel = LevelHelper::MaxLevel;

    bool DidJoin() const { return StartLevel > 0 || StartStage > 0; }
    bool IsTreasureInLegendsArena() const { return StartStage > 0 || StartLevel + TotalLevelCount > kLastMapLevel; }
    int GetTargetLevel() const {
        if (StartStage > 0) return 0;
        const int t = StartLevel + TotalLevelCount;
        return t <= kLastMapLevel ? t : 0;
    }
    int GetTargetStage() const {
        if (StartStage > 0) return StartStage + TotalLevelCount;
        const int t = StartLevel + TotalLevelCount;
        return t <= kLastMapLevel ? 0 : t - kLastMapLevel;
    }
};

}  // namespace tamrik
