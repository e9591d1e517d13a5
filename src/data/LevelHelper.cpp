/*
 * Keeps one shared object between the game and the `Levels` table, opening the table's DAO on
 * first need. Reads and writes of single operations run through guards that take a fallback or
 * report success as a bool. The highest won level is cached, and each method that changes rows
 * drops that cache first, so the next query goes back to the table.
 */
#include "data/LevelHelper.h"

#include <algorithm>

#include "data/DataGuard.h"

namespace tamrik {

namespace {
std::unique_ptr<LevelHelper> g_instance;
constexpr LogTags kTag = LogTags::LevelHelper;
}  // namespace

LevelHelper& LevelHelper::Instance() {
    if (!g_instance) g_instance.reset(new LevelHelper());
    return *g_instance;
}

void LevelHelper::ResetStatics() { g_instance.reset(); }

LevelDao& LevelHelper::Dao() {
    if (!m_dao) m_dao = std::make_unique<LevelDao>();
    return *m_dao;
}

int32_t LevelHelper::GetHighestLevelUserWon() {
    if (m_highestWon) return *m_highestWon;
    return GuardDb(kTag, "Reading the highest won level", int32_t(0), [&] {
        // If the DAO throws, the assignment is skipped, so a failed read is not cached and the
        // next call tries again.
        m_highestWon = Dao().GetHighestLevelUserWon();
        return *m_highestWon;
    });
}

// The level after the highest won, held at the map's end: 41 won gives 42, while 2340 won stays
// 2340 instead of 2341.
int32_t LevelHelper::GetMaxReachedCoreLevel() { return std::min(GetHighestLevelUserWon() + 1, MaxLevel); }

LevelEntity LevelHelper::GetLevelEntity(int32_t level) {
    return GuardDb(kTag, "Reading a level result", LevelEntity(std::nullopt, level, 0, 0, 0), [&] { return Dao().GetLevelEntity(level); });
}

bool LevelHelper::SaveOrUpdateLevel(int32_t level, int32_t score, int32_t stars) {
    // Dropped before the write, so no old value survives even when the save fails.
    m_highestWon.reset();
    return GuardWrite(kTag, "Saving a level result", [&] {
        Dao().SaveBest(level, score, stars);
        m_highestWon.reset();
    });
}

std::optional<std::vector<LevelEntity>> LevelHelper::GetUnSyncedLevels() {
    return GuardDb(kTag, "Reading unsynced levels", std::optional<std::vector<LevelEntity>>(), [&] { return Dao().GetUnSyncedLevels(); });
}

bool LevelHelper::AreThereUnSyncedLevelsCount() {
    return GuardDb(kTag, "Looking for unsynced levels", false, [&] { return Dao().AreThereUnSyncedLevelsCount(); });
}

bool LevelHelper::MarkLevelsSynced(std::vector<LevelEntity>& list) {
    if (list.empty()) return true;
    m_highestWon.reset();
    // The caller's rows change only once all of them are stored.
    std::vector<LevelEntity> rows = list;
    bool stored = GuardWrite(kTag, "Marking levels synced", [&] {
        DbTransaction tx;
        for (auto& row : rows) {
            row.Synced = 1;
            Dao().CreateOrUpdate(row);
        }
        tx.Commit();
    });
    // On failure the caller's list keeps its old Synced values, so its rows still count as unsent.
    if (stored) list = std::move(rows);
    return stored;
}

bool LevelHelper::UpdateLevelEntity(LevelEntity& row) {
    m_highestWon.reset();
    return GuardWrite(kTag, "Storing a level row", [&] { Dao().CreateOrUpdate(row); });
}

bool LevelHelper::RemoveLevelEntity(const LevelEntity& row) {
    m_highestWon.reset();
    return GuardWrite(kTag, "Removing a level row", [&] { Dao().DeleteEntity(row); });
}

void LevelHelper::Reset() {
    m_highestWon.reset();
    Dao().RemoveAll();
}

}  // namespace tamrik
