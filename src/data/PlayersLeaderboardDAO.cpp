/*
 * Stores leaderboards of several types in one table, told apart by the leaderboardType column. The
 * first Instance() call creates the table and brings an older layout up to date, so later queries
 * can rely on that column. UpdateFromBackend swaps in a new list for one type and then calls
 * UpdateCurrentUser, which overlays local progress on the player's rows. GetLeaderBoardEntries
 * reads the result back in ranking order.
 */
#include "data/PlayersLeaderboardDAO.h"

#include <algorithm>

#include "core/LogManager.h"
#include "data/DataLinks.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"

namespace tamrik {

namespace {
std::unique_ptr<PlayersLeaderboardDAO> g_instance;
// Rows per INSERT: well inside SQLite's limits on bound parameters and compound terms.
constexpr size_t kRowsPerInsert = 100;
}  // namespace

// Created on first use, which runs the table setup. A reference obtained here dangles after
// ResetStatics destroys the object.
PlayersLeaderboardDAO& PlayersLeaderboardDAO::Instance() {
    if (!g_instance) g_instance.reset(new PlayersLeaderboardDAO());
    return *g_instance;
}

void PlayersLeaderboardDAO::ResetStatics() { g_instance.reset(); }

// CreateTable leaves an existing table as it is, so Migrate must follow to add the column an older
// one lacks.
PlayersLeaderboardDAO::PlayersLeaderboardDAO() {
    CreateTable();
    Migrate();
}

std::string PlayersLeaderboardDAO::CreateTableSql() const {
    return "CREATE TABLE IF NOT EXISTS `" + TableName() +
           "` (\n"
           "\t`id`\tINTEGER NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
           "\t`nickName`\tTEXT NOT NULL,\n"
           "\t`teamId`\tINTEGER NOT NULL,\n"
           "\t`teamName`\tTEXT NOT NULL,\n"
           "\t`badge`\tTEXT NOT NULL,\n"
           "\t`score`\tINTEGER NOT NULL,\n"
           "\t`clScore`\tINTEGER NOT NULL DEFAULT(0),\n"
           "\t`updateTime`\tINTEGER NOT NULL,\n"
           "\t`userId`\tINTEGER NOT NULL,\n"
           "\t`leaderboardType`\tINTEGER DEFAULT 1\n"
           ");";
}

void PlayersLeaderboardDAO::Migrate() {
    auto info = Query("PRAGMA table_info(" + TableName() + ")");
    if (!info) return;
    // The current layout has 10 columns and the older one 9, all but leaderboardType. Once the
    // column is added the count is 10, so the step does not repeat. A new column in CreateTableSql
    // needs its own step here.
    if (info->Rows.size() == 9) {
        LogManager::Warning(LogTags::LeaderBoardDao, "Migrated from old Players Leaderboard Database.");
        // The default places the rows already stored in leaderboard type 1.
        Execute("ALTER TABLE " + TableName() + " ADD COLUMN leaderboardType INTEGER DEFAULT 1;");
    }
}

// The values follow the column order of CreateTableSql, id first; keep the two in step.
std::vector<DbValue> PlayersLeaderboardDAO::ToValueArray(const PlayersLeaderboardEntity& e) const {
    return {e.Id, e.NickName, e.TeamId, e.TeamName, e.Badge, e.Score, e.CLScore, e.UpdateTime, e.UserId, e.LeaderboardType};
}

// Leaves out id and userId, the two fields that identify a row. SQLite compares column names
// without regard to case, so "leaderboardtype" names the same column as leaderboardType.
ColumnMap PlayersLeaderboardDAO::ToColumnMap(const PlayersLeaderboardEntity& e) const {
    return {{"nickName", e.NickName}, {"teamId", e.TeamId},         {"teamName", e.TeamName},
            {"badge", e.Badge},       {"score", e.Score},           {"clScore", e.CLScore},
            {"updateTime", e.UpdateTime}, {"leaderboardtype", e.LeaderboardType}};
}

PlayersLeaderboardEntity PlayersLeaderboardDAO::FromRow(const DataRow& row) const {
    return PlayersLeaderboardEntity(row["id"].AsInt32(), row["nickName"].AsText().value_or(""), row["teamId"].AsInt32(),
                                    row["teamName"].AsText().value_or(""), row["badge"].AsText().value_or(""), row["score"].AsInt32(),
                                    row["clScore"].AsInt32(), row["updateTime"].AsInt64(), row["userId"].AsInt64(),
                                    row["leaderboardType"].AsInt32());
}

void PlayersLeaderboardDAO::UpdateFromBackend(std::vector<PlayersLeaderboardEntry>& leaderboard, int32_t leaderboardType) {
    DbTransaction tx;
    // Rows of other leaderboard types stay. An empty list still commits this delete, leaving the
    // type with no rows.
    Execute("DELETE from " + TableName() + " WHERE leaderboardType = ?;", {leaderboardType});
    if (leaderboard.empty()) {
        tx.Commit();
        return;
    }
    UserIdHelper& user = UserIdHelper::Instance();
    for (auto& entry : leaderboard) {
        // The empty check comes first so that the placeholder "Player" is not taken over as the
        // user's own nickname. A real name from the server is adopted only when the local one is
        // empty and the entry is the user's.
        if (entry.nickname.empty()) {
            entry.nickname = "Player";
        } else if (user.NickName().value_or("").empty() && entry.userId == user.UserId()) {
            user.UpdateNickName(entry.nickname);
        }
        if (entry.teamName.empty()) entry.teamName = "Zorbel Master";
    }
    const std::string head = "INSERT INTO " + TableName() +
                             " ('nickName','teamId','teamName','badge','score','clScore','updateTime', 'userId', 'leaderboardType') VALUES ";
    // Splits the list into batches: 250 entries give inserts of 100, 100 and 50 rows. A full batch
    // binds 900 parameters, 9 for each row, in the order of the columns named in head.
    for (size_t start = 0; start < leaderboard.size(); start += kRowsPerInsert) {
        size_t end = std::min(leaderboard.size(), start + kRowsPerInsert);
        std::string sql = head;
        std::vector<DbValue> params;
        params.reserve((end - start) * 9);
        for (size_t i = start; i < end; ++i) {
            const auto& e = leaderboard[i];
            sql += i == start ? "(?,?,?,?,?,?,?,?,?)" : ",(?,?,?,?,?,?,?,?,?)";
            params.insert(params.end(), {DbValue(e.nickname), DbValue(e.teamId), DbValue(e.teamName), DbValue(e.teamBadge), DbValue(e.score),
                                         DbValue(e.clScore), DbValue(e.updateTime), DbValue(e.userId), DbValue(leaderboardType)});
        }
        Execute(sql, params);
    }
    // Runs after the inserts because it changes the rows just written, and before the commit so
    // both become visible together.
    UpdateCurrentUser();
    tx.Commit();
}

// Selects by userId alone, so the player's rows in every leaderboard type are changed. The score
// is the highest level won plus one: with level 41 won it becomes 42. The league score is only
// raised: with a floor of 10, 4 becomes 10 and 15 stays.
void PlayersLeaderboardDAO::UpdateCurrentUser() {
    UserIdHelper& user = UserIdHelper::Instance();
    auto rows = QueryList("select * from " + TableName() + " where userId=?", {user.UserId()});
    if (!rows) return;
    int32_t level = LevelHelper::Instance().GetHighestLevelUserWon() + 1;
    int32_t leagueFloor = DataLinks::Meta().ChampionsLeagueFloor();
    DbTransaction tx;
    for (auto& row : *rows) {
        row.NickName = user.NickName().value_or("");
        row.Score = level;
        if (row.CLScore < leagueFloor) row.CLScore = leagueFloor;
        UpdateEntity(row);
    }
    tx.Commit();
}

std::optional<std::vector<PlayersLeaderboardEntity>> PlayersLeaderboardDAO::GetLeaderBoardEntries(int32_t leaderboardType) {
    return QueryList("SELECT * FROM " + TableName() + " WHERE leaderboardType = ? ORDER BY score DESC, clScore DESC, updateTime ASC;",
                     {leaderboardType});
}

}  // namespace tamrik
