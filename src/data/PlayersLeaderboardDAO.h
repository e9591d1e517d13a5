// The players' leaderboard the server sent, table `PlayersLeaderboard`, with the player's
// own rows kept current.
#pragma once

#include <memory>
#include <vector>

#include "data/GenericDao.h"
#include "data/LeaderboardEntities.h"
#include "engine/StaticState.h"

namespace tamrik {

class PlayersLeaderboardDAO : public GenericDao<PlayersLeaderboardEntity> {
public:
    static PlayersLeaderboardDAO& Instance();
    static void ResetStatics();

    // Replaces the rows of one leaderboard type with the server's list, all or none. Empty
    // nicknames become "Player" and empty team names "Zorbel Master", in the list itself.
    void UpdateFromBackend(std::vector<PlayersLeaderboardEntry>& leaderboard, int32_t leaderboardType);
    // The player's own rows get the current nickname, level and league floor.
    void UpdateCurrentUser();
    // Ordered by score, then league score (both descending), then the earlier update time.
    std::optional<std::vector<PlayersLeaderboardEntity>> GetLeaderBoardEntries(int32_t leaderboardType);

    std::string TableName() const override { return "PlayersLeaderboard"; }
    std::vector<DbValue> ToValueArray(const PlayersLeaderboardEntity& e) const override;
    std::string CreateTableSql() const override;
    ColumnMap ToColumnMap(const PlayersLeaderboardEntity& e) const override;
    PlayersLeaderboardEntity FromRow(const DataRow& row) const override;

private:
    PlayersLeaderboardDAO();
    void Migrate();
};

TAMRIK_RESET_STATICS(PlayersLeaderboardDAO);

}  // namespace tamrik
