/*
 * Writes a leaderboard view row as one line of text; arguments follow the placeholder numbers, not
 * declaration order.
 */
#include "data/LeaderboardEntities.h"

#include "core/Format.h"

namespace tamrik {

std::string LeaderboardItemEntity::ToString() const {
    return Format("FacebookId:{0} Name:{1} Badge:{2} TeamId:{3} Level:{4} Score:{5} TeamName:{6} NickName:{7} CLScore:{8}", FacebookId, Name,
                  Badge, TeamId, Level, Score, TeamName, NickName, CLScore);
}

}  // namespace tamrik
