// The teams' leaderboard the server sent, table `TeamLeaderboard`.
#pragma once

#include <memory>
#include <vector>

#include "data/GenericDao.h"
#include "data/LeaderboardEntities.h"
#include "engine/StaticState.h"

namespace tamrik {

class TeamLeaderboardDAO : public GenericDao<TeamLeaderboardItemEntity> {
public:
    static TeamLeaderboardDAO& Instance();
    static void ResetStatics();

    // Replaces the rows of one leaderboard type with the server's list, all or none.
    void UpdateFromBackend(const std::vector<TeamLeaderboardEntry>& teamList, int32_t leaderboardType);
    std::optional<std::vector<TeamLeaderboardItemEntity>> GetLeaderBoardEntries(int32_t leaderboardType);
    // True when the team's row of that type got a new score.
    bool UpdateTeamScoreIfPossible(int32_t teamId, int32_t score, int32_t leaderboardType);
    // Both leaderboard types; true when either changed.
    bool UpdateTeamScoreIfPossibleInAllLeaderboards(int32_t teamId, int32_t score);
    // Adds delta to every row of the team.
    void UpdateUserTeamIfPossible(int32_t teamId, int32_t delta);

    std::string TableName() const override { return "TeamLeaderboard"; }
    std::vector<DbValue> ToValueArray(const TeamLeaderboardItemEntity& e) const override {
        return {e.Id, e.TeamId, e.Name, e.Count, e.Badge, e.Score, e.OrderId, e.LeaderboardType};
    }
    std::string CreateTableSql() const override;
    ColumnMap ToColumnMap(const TeamLeaderboardItemEntity& e) const override {
        return {{"teamId", e.TeamId}, {"name", e.Name},       {"count", e.Count},
                {"badge", e.Badge},   {"score", e.Score},     {"orderId", e.OrderId}, {"leaderboardType", e.LeaderboardType}};
    }
    TeamLeaderboardItemEntity FromRow(const DataRow& row) const override;

private:
    TeamLeaderboardDAO();
    void Migrate();
};

TAMRIK_RESET_STATICS(TeamLeaderboardDAO);

}  // namespace tamrik
