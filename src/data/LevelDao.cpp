#include "data/LevelDao.h"

#include "core/LogManager.h"
#include "data/DatabaseManager.h"

namespace tamrik {

LevelDao::LevelDao() {
    // A DAO is made for each level played; once the table and both indexes are in place, one
    // look at the schema replaces the statements that would find them there.
    const SchemaFound found = FindSchema();
    if (found.table && found.index && found.uniqueIndex) return;
    CreateTable();
    // A table made just now holds no rows, so none can be doubled.
    if (!found.table) Execute(UniqueIndexSql());
    else if (!found.uniqueIndex) MakeLevelNumbersUnique();
}

LevelDao::SchemaFound LevelDao::FindSchema() {
    SchemaFound found;
    auto names = Query("select type, name from sqlite_master where (type='table' and name=?) or "
                       "(type='index' and name in ('Levels_levelNo', 'Levels_levelNo_unique'))",
                       {TableName()});
    if (!names) return found;
    for (const DataRow& row : names->Rows) {
        const std::string name = row["name"].AsText().value_or("");
        if (row["type"].AsText().value_or("") == "table") found.table = true;
        else if (name == "Levels_levelNo") found.index = true;
        else if (name == "Levels_levelNo_unique") found.uniqueIndex = true;
    }
    return found;
}

std::string LevelDao::UniqueIndexSql() const {
    return "CREATE UNIQUE INDEX IF NOT EXISTS `Levels_levelNo_unique` ON `" + TableName() + "` (`levelNo`)";
}

void LevelDao::MakeLevelNumbersUnique() {
    // Earlier versions could store a level twice. Each level keeps its first row, holding the
    // best score and stars of all its rows, and counts as sent only when every row was.
    DbTransaction tx;
    const std::string t = TableName();
    const std::string doubled = "SELECT levelNo FROM " + t + " GROUP BY levelNo HAVING count(*) > 1";
    auto counted = Query("select count(*) as cnt from " + t + " where levelNo in (" + doubled + ")");
    const int32_t rows = counted && !counted->Rows.empty() ? counted->Rows.front()["cnt"].AsInt32() : 0;
    if (rows > 0) {
        Execute("UPDATE " + t + " SET score = (SELECT max(b.score) FROM " + t + " b WHERE b.levelNo = " + t +
                ".levelNo), stars = (SELECT max(b.stars) FROM " + t + " b WHERE b.levelNo = " + t +
                ".levelNo), synced = (SELECT min(b.synced) FROM " + t + " b WHERE b.levelNo = " + t +
                ".levelNo) WHERE levelNo IN (" + doubled + ")");
        Execute("DELETE FROM " + t + " WHERE levelNo IN (" + doubled + ") AND id NOT IN (SELECT min(id) FROM " + t +
                " GROUP BY levelNo)");
        LogManager::Warning(LogTags::LevelHelper, "Merged {0} stored rows of levels kept more than once", rows);
    }
    Execute(UniqueIndexSql());
    tx.Commit();
}

void LevelDao::SaveBest(int32_t levelNo, int32_t score, int32_t stars) {
    // One statement: two saves of the same level can never make two rows.
    Execute("INSERT INTO " + TableName() +
                " (levelNo, score, stars, synced) SELECT ?, ?, ?, 0 WHERE ? > 0 OR ? > 0"
                " ON CONFLICT(levelNo) DO UPDATE SET score = max(score, excluded.score),"
                " stars = max(stars, excluded.stars), synced = 0"
                " WHERE excluded.score > score OR excluded.stars > stars",
            {levelNo, score, stars, score, stars});
}

std::string LevelDao::CreateTableSql() const {
    return "CREATE TABLE IF NOT EXISTS `" + TableName() +
           "` (\n"
           "\t`id`\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
           "\t`levelNo`\tINTEGER NOT NULL,\n"
           "\t`score`\tINTEGER NOT NULL DEFAULT 0,\n"
           "\t`stars`\tINTEGER NOT NULL DEFAULT 0,\n"
           "\t`synced`\tINTEGER NOT NULL DEFAULT 0\n"
           ");";
}

LevelEntity LevelDao::FromRow(const DataRow& row) const {
    return LevelEntity(row["id"].AsInt32(), row["levelNo"].AsInt32(), row["score"].AsInt32(), row["stars"].AsInt32(),
                       row["synced"].AsInt32());
}

LevelEntity LevelDao::GetLevelEntity(int32_t levelNo) {
    auto found = QueryOne("select * from " + TableName() + " where levelNo=?", {levelNo});
    if (found) return *found;
    return LevelEntity(std::nullopt, levelNo, 0, 0, 0);
}

bool LevelDao::AreThereUnSyncedLevelsCount() {
    auto table = Query("select * from " + TableName() + " where synced = 0 limit 1");
    return table && !table->Rows.empty();
}

std::optional<std::vector<LevelEntity>> LevelDao::GetUnSyncedLevels() {
    return QueryList("select * from " + TableName() + " where synced = 0");
}

void LevelDao::RemoveSynced() {
    Execute("DELETE FROM " + TableName() + " WHERE id IN (SELECT id FROM " + TableName() + " WHERE synced = 1 LIMIT 300)");
}

int32_t LevelDao::GetHighestLevelUserWon() {
    auto table = Query("select levelNo from " + TableName() + " order by levelNo DESC limit 1");
    if (!table || table->Rows.empty()) return 0;
    return table->Rows.front()["levelNo"].AsInt32();
}

}  // namespace tamrik
