#include "data/LevelDao.h"

namespace tamrik {

LevelDao::LevelDao() { CreateTable(); }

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
