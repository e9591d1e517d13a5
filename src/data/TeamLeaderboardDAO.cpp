/*
 * Stores leaderboard rows of teams in SQLite, with a leaderboardType telling the lists apart. A
 * list from the backend replaces the stored rows of its type in one transaction; between such
 * updates, single scores can be set or shifted in place. The one instance creates or upgrades its
 * table when it is first asked for.
 */
#include "data/TeamLeaderboardDAO.h"

#include <algorithm>

#include "core/LogManager.h"

namespace tamrik {

namespace {
std::unique_ptr<TeamLeaderboardDAO> g_instance;
// Seven parameters a row make at most 700 per statement, under 999, the long-standing default
// limit of SQLite.
constexpr size_t kRowsPerInsert = 100;
}  // namespace

TeamLeaderboardDAO& TeamLeaderboardDAO::Instance() {
    if (!g_instance) g_instance.reset(new TeamLeaderboardDAO());
    return *g_instance;
}

void TeamLeaderboardDAO::ResetStatics() { g_instance.reset(); }

// The order matters: CREATE TABLE IF NOT EXISTS leaves an older table as it is, and Migrate then
// adds what that one lacks.
TeamLeaderboardDAO::TeamLeaderboardDAO() {
    CreateTable();
    Migrate();
}

std::string TeamLeaderboardDAO::CreateTableSql() const {
    return "CREATE TABLE IF NOT EXISTS `" + TableName() +
           "` (\n"
           "\t`id`\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
           "\t`teamId`\tINTEGER NOT NULL,\n"
           "\t`name`\tTEXT NOT NULL,\n"
           "\t`count`\tINTEGER NOT NULL,\n"
           "\t`badge`\tTEXT NOT NULL,\n"
           "\t`score`\tINTEGER NOT NULL,\n"
           "\t`orderId`\tINTEGER NOT NULL,\n"
           "\t`leaderboardType`\tINTEGER DEFAULT 1\n"
           ");";
}

void TeamLeaderboardDAO::Migrate() {
    auto info = Query("PRAGMA table_info(" + TableName() + ")");
    if (!info) return;
    // The current table has eight columns, so seven means leaderboardType is absent. Once added,
    // the count is eight and this step is skipped; existing rows read as type 1.
    if (info->Rows.size() == 7) {
        LogManager::Warning(LogTags::LeaderBoardDao, "Migrated from old Team Leaderboard Database.");
        Execute("ALTER TABLE " + TableName() + " ADD COLUMN leaderboardType INTEGER DEFAULT 1;");
    }
}

TeamLeaderboardItemEntity TeamLeaderboardDAO::FromRow(const DataRow& row) const {
    return TeamLeaderboardItemEntity(row["id"].AsInt32(), row["teamId"].AsInt32(), row["name"].AsText().value_or(""),
                                     row["count"].AsInt32(), row["badge"].AsText().value_or(""), row["score"].AsInt32(),
                                     row["orderId"].AsInt32(), row["leaderboardType"].AsInt32());
}

void TeamLeaderboardDAO::UpdateFromBackend(const std::vector<TeamLeaderboardEntry>& teamList, int32_t leaderboardType) {
    // The delete and all inserts are committed together, after the last batch. An empty teamList
    // just clears this type.
    DbTransaction tx;
    Execute("DELETE from " + TableName() + " WHERE leaderboardType=?;", {leaderboardType});
    const std::string head = "INSERT INTO " + TableName() + " ('teamId','name','count','badge','score','orderId','leaderboardType') VALUES ";
    for (size_t start = 0; start < teamList.size(); start += kRowsPerInsert) {
        // With 250 teams the batches are 0-99, 100-199 and 200-249, the last binding 350 values.
        size_t end = std::min(teamList.size(), start + kRowsPerInsert);
        std::string sql = head;
        std::vector<DbValue> params;
        params.reserve((end - start) * 7);
        for (size_t i = start; i < end; ++i) {
            const auto& e = teamList[i];
            sql += i == start ? "(?,?,?,?,?,?,?)" : ",(?,?,?,?,?,?,?)";
            // The values must follow the column order in head, as the placeholders are positional.
            params.insert(params.end(), {DbValue(e.id), DbValue(e.name), DbValue(e.count), DbValue(e.badge), DbValue(e.score),
                                         DbValue(e.order), DbValue(leaderboardType)});
        }
        Execute(sql, params);
    }
    tx.Commit();
}

// Ranking comes from score, so a changed score moves a team whatever its stored orderId.
std::optional<std::vector<TeamLeaderboardItemEntity>> TeamLeaderboardDAO::GetLeaderBoardEntries(int32_t leaderboardType) {
    return QueryList("SELECT * FROM " + TableName() + " WHERE leaderboardType=? ORDER BY score DESC;", {leaderboardType});
}

bool TeamLeaderboardDAO::UpdateTeamScoreIfPossible(int32_t teamId, int32_t score, int32_t leaderboardType) {
    auto row = QueryOne("SELECT * FROM " + TableName() + " WHERE teamId =? AND leaderboardType =?", {teamId, leaderboardType});
    // An unchanged score counts as no update, which spares a write.
    if (!row || row->Score == score) return false;
    row->Score = score;
    UpdateEntity(*row);
    return true;
}

bool TeamLeaderboardDAO::UpdateTeamScoreIfPossibleInAllLeaderboards(int32_t teamId, int32_t score) {
    // Both calls run before the results are joined; putting them straight into the || would skip
    // type 2 whenever type 1 changed.
    bool first = UpdateTeamScoreIfPossible(teamId, score, 1);
    bool second = UpdateTeamScoreIfPossible(teamId, score, 2);
    return first || second;
}

// Adds delta to the team's row in every leaderboard type: scores 120 and 80 with delta 5 become
// 125 and 85. A negative delta lowers them.
void TeamLeaderboardDAO::UpdateUserTeamIfPossible(int32_t teamId, int32_t delta) {
    auto rows = QueryList("SELECT * FROM " + TableName() + " WHERE teamId =?", {teamId});
    if (!rows) return;
    DbTransaction tx;
    for (auto& row : *rows) {
        row.Score += delta;
        UpdateEntity(row);
    }
    tx.Commit();
}

}  // namespace tamrik
