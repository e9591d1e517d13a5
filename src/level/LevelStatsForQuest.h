// What happened during one level, for quests and events: every destroyed ball's kind, what a
// destroyer ball destroyed, flowers, boss stands and newly won stars.
#pragma once

#include <map>
#include <vector>

#include "level/WBallType.h"

namespace tamrik {

class LevelStatsForQuest {
public:
    std::vector<WBallType> allDestroyedBalls;
    std::map<WBallType, int> ballsDestroyedByType;
    std::map<WBallType, int> powerupsDestroyed;
    std::map<WBallType, std::vector<WBallType>> destroyedWith;
    // The destroyer in effect: the chakra's fire ball while it destroys, else any.
    WBallType destroyerBallType = WBallType::any;
    int collectedFlowers = 0;
    int vaduvorStandsDestroyed = 0;
    int newStarsCount = 0;

    // Records a destroyed ball. A mega fire ball takes the place of the colour bomb it grew from.
    void AddDestroyedBall(WBallType type);
    // Records a ball destroyed by the destroyer in effect.
    void AdToDictWithChackra(WBallType type);
    // Counts every destroyed ball by plain colour, and power-ups by kind.
    void CleanUp();
    void SortBall(WBallType type);

    // Balls of a type a destroyer destroyed (all of them for any).
    int GetNumberOf(WBallType destroyer, WBallType type) const;
    // Destroyed balls of a type (power-ups by kind).
    int GetNumberOf(WBallType type) const;
};

struct LevelStats {
    int pointsCollected = 0;
    int starsCollected = 0;

    LevelStats() = default;
    LevelStats(int points, int stars) : pointsCollected(points), starsCollected(stars) {}
};

}  // namespace tamrik
