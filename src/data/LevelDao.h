// The player's best result per level and whether the server has it, table `Levels`.
#pragma once

#include "data/GenericDao.h"

namespace tamrik {

struct LevelEntity : Entity {
    int32_t LevelNo = 0;
    int32_t Score = 0;
    int32_t Stars = 0;
    int32_t Synced = 0;

    LevelEntity() = default;
    LevelEntity(std::optional<int32_t> id, int32_t levelNo, int32_t score, int32_t stars, int32_t synced)
        : LevelNo(levelNo), Score(score), Stars(stars), Synced(synced) {
        Id = id;
    }
};

class LevelDao : public GenericDao<LevelEntity> {
public:
    LevelDao();

    // Stores a result: the level's row gets the better of its score and stars and is marked
    // unsent when either improved; a level without a row gets one (unless both are 0).
    void SaveBest(int32_t levelNo, int32_t score, int32_t stars);
    // The level's row, or a new unsaved one with zeros; adds no row.
    LevelEntity GetLevelEntity(int32_t levelNo);
    bool AreThereUnSyncedLevelsCount();
    std::optional<std::vector<LevelEntity>> GetUnSyncedLevels();
    // Removes at most 300 synced rows.
    void RemoveSynced();
    // The largest level number stored, 0 without rows.
    int32_t GetHighestLevelUserWon();

    std::string TableName() const override { return "Levels"; }
    std::vector<DbValue> ToValueArray(const LevelEntity& e) const override { return {e.Id, e.LevelNo, e.Score, e.Stars, e.Synced}; }
    std::string CreateTableSql() const override;
    // An index on the level number: every save looks its level up, and the highest won level
    // is the largest number.
    std::vector<std::string> ExtraCreateSql() const override {
        return {"CREATE INDEX IF NOT EXISTS `Levels_levelNo` ON `" + TableName() + "` (`levelNo`)"};
    }
    ColumnMap ToColumnMap(const LevelEntity& e) const override {
        return {{"levelNo", e.LevelNo}, {"score", e.Score}, {"stars", e.Stars}, {"synced", e.Synced}};
    }
    LevelEntity FromRow(const DataRow& row) const override;

private:
    struct SchemaFound {
        bool table = false, index = false, uniqueIndex = false;
    };
    // Which of the table, its index and its unique index exist.
    SchemaFound FindSchema();
    std::string UniqueIndexSql() const;
    // Merges the rows of a level stored more than once, then makes the level number unique.
    void MakeLevelNumbersUnique();
};

}  // namespace tamrik
