// Rows of the two leaderboard tables, a row of a leaderboard view, and the entries the
// server sends for them.
#pragma once

#include <cstdint>
#include <string>

#include "data/Entity.h"

namespace tamrik {

// Rows of this table and of the team table carry LeaderboardType, so rows of several leaderboards
// can be told apart within one table.
struct PlayersLeaderboardEntity : Entity {
    std::string NickName;
    int32_t TeamId = 0;
    std::string TeamName;
    std::string Badge;
    int32_t Score = 0;
    int32_t CLScore = 0;
    // Needs 64 bits along with UserId; passing either through an int32_t would cut off large
    // values.
    int64_t UpdateTime = 0;
    int64_t UserId = 0;
    // A default-built row belongs to type 1, as a default-built team row does; set it for other
    // leaderboards.
    int32_t LeaderboardType = 1;

    PlayersLeaderboardEntity() = default;
    PlayersLeaderboardEntity(std::optional<int32_t> id, std::string nickName, int32_t teamId, std::string teamName, std::string badge,
                             int32_t score, int32_t clScore, int64_t updateTime, int64_t userId, int32_t leaderboardType)
        : NickName(std::move(nickName)), TeamId(teamId), TeamName(std::move(teamName)), Badge(std::move(badge)), Score(score),
          CLScore(clScore), UpdateTime(updateTime), UserId(userId), LeaderboardType(leaderboardType) {
        // Id is a member of the Entity base, which an initializer list here cannot name, so it is
        // assigned in the body. It may be empty.
        Id = id;
    }
};

struct TeamLeaderboardItemEntity : Entity {
    int32_t TeamId = 0;
    std::string Name;
    int32_t Count = 0;
    std::string Badge;
    int32_t Score = 0;
    // Kept as a stored number of its own; nothing here derives it from Score, so changing one
    // leaves the other as it was.
    int32_t OrderId = 0;
    int32_t LeaderboardType = 1;

    TeamLeaderboardItemEntity() = default;
    TeamLeaderboardItemEntity(std::optional<int32_t> id, int32_t teamId, std::string name, int32_t count, std::string badge, int32_t score,
                              int32_t orderId, int32_t leaderboardType)
        : TeamId(teamId), Name(std::move(name)), Count(count), Badge(std::move(badge)), Score(score), OrderId(orderId),
          LeaderboardType(leaderboardType) {
        Id = id;
    }
};

// A row of a leaderboard view (no table).
struct LeaderboardItemEntity : Entity {
    std::string FacebookId;
    std::string Name;
    std::string Badge;
    std::string TeamName;
    std::string NickName;
    int32_t TeamId = 0;
    int32_t Level = 0;
    int32_t Score = 0;
    int32_t CLScore = 0;

    LeaderboardItemEntity() = default;
    // The parameters do not follow the field order: level comes before teamId, and clScore stands
    // last. Neighbouring numbers share a type, so swapped arguments would still compile.
    LeaderboardItemEntity(std::optional<int32_t> id, std::string facebookId, std::string name, int32_t level, int32_t teamId,
                          std::string badge, int32_t score, std::string teamName, std::string nickName, int32_t clScore)
        : FacebookId(std::move(facebookId)), Name(std::move(name)), Badge(std::move(badge)), TeamName(std::move(teamName)),
          NickName(std::move(nickName)), TeamId(teamId), Level(level), Score(score), CLScore(clScore) {
        Id = id;
    }
    std::string ToString() const;
};

// One player of a leaderboard as the server sends it.
struct PlayersLeaderboardEntry {
    // The entry has neither a row id nor a leaderboard type; code that turns it into a table row
    // has to supply the type itself.
    std::string nickname;
    int32_t teamId = 0;
    std::string teamName;
    std::string teamBadge;
    int32_t score = 0;
    int32_t clScore = 0;
    int64_t updateTime = 0;
    int64_t userId = 0;
};

// One team of a leaderboard as the server sends it.
struct TeamLeaderboardEntry {
    // A plain number, unlike the optional Id of a table row, so 0 is the only sign that it was
    // left unfilled.
    int32_t id = 0;
    std::string name;
    int32_t count = 0;
    std::string badge;
    int32_t score = 0;
    int32_t order = 0;
};

}  // namespace tamrik
