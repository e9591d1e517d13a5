// The player's level progress: the best result per level (score and stars never decrease),
// the highest level won (cached), the caps derived from it, and which results the back end
// still has to receive.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/IReset.h"
#include "data/LevelDao.h"
#include "engine/StaticState.h"

namespace tamrik {

class LevelHelper : public IReset {
public:
    // The last level of the map.
    static constexpr int32_t MaxLevel = 2340;

    static LevelHelper& Instance();
    static void ResetStatics();

    int32_t GetHighestLevelUserWon();
    int32_t GetLeaderboardLevel() { return GetHighestLevelUserWon() + 1; }
    int32_t GetMaxReachedCoreLevel();
    bool IsAllLevelsCompleted() { return GetHighestLevelUserWon() >= MaxLevel; }
    LevelEntity GetLevelEntity(int32_t level);
    // Keeps the better result and marks it for the back end. False when it could not be stored.
    bool SaveOrUpdateLevel(int32_t level, int32_t score, int32_t stars);
    std::optional<std::vector<LevelEntity>> GetUnSyncedLevels();
    bool AreThereUnSyncedLevelsCount();
    // Marks the rows synced and stores them, all or none.
    bool MarkLevelsSynced(std::vector<LevelEntity>& list);
    bool UpdateLevelEntity(LevelEntity& row);
    bool RemoveLevelEntity(const LevelEntity& row);
    // Drops the cache and removes every row of `Levels`.
    void Reset() override;

private:
    LevelHelper() = default;
    LevelDao& Dao();

    std::unique_ptr<LevelDao> m_dao;
    std::optional<int32_t> m_highestWon;  // none: not read since the last change
};

TAMRIK_RESET_STATICS(LevelHelper);

}  // namespace tamrik
