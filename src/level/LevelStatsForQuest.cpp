/*
 * Collects destroyed balls and turns them into counts. AddDestroyedBall fills a list that CleanUp
 * sorts into two maps, so GetNumberOf for a type alone needs CleanUp first. The form with a
 * destroyer reads destroyedWith, which AdToDictWithChackra fills directly, and needs no such step.
 */
#include "level/LevelStatsForQuest.h"

#include <algorithm>

namespace tamrik {

namespace {
// A plain colour carrying a power-up for a while (reverse, slow, stop, plus five).
bool IsPowerup(WBallType t) { return ToInt(t) >= 21 && ToInt(t) <= 199; }

// Firefly and power-up colours give their plain colour; other kinds stay as they are.
WBallType UnspecialType(WBallType t) {
    const int v = ToInt(t);
    if ((v >= 11 && v <= 16) || (v >= 101 && v <= 106) || (v >= 121 && v <= 126) || (v >= 141 && v <= 146) ||
        (v >= 181 && v <= 186))
        return static_cast<WBallType>(v % 10);
    return t;
}
}  // namespace

void LevelStatsForQuest::AddDestroyedBall(WBallType type) {
    allDestroyedBalls.push_back(type);
    if (type == WBallType::megaplomfire_ball) {
        // One bomb entry goes per mega fire ball, the earliest first; with none recorded, the list
        // just grows.
        auto it = std::find(allDestroyedBalls.begin(), allDestroyedBalls.end(), WBallType::colorBomb_ball);
        if (it != allDestroyedBalls.end()) allDestroyedBalls.erase(it);
    }
}

void LevelStatsForQuest::AdToDictWithChackra(WBallType type) { destroyedWith[destroyerBallType].push_back(type); }

void LevelStatsForQuest::CleanUp() {
    // Counts are added to what the maps already hold, so a second call would count the same balls
    // again.
    for (WBallType t : allDestroyedBalls) SortBall(t);
}

void LevelStatsForQuest::SortBall(WBallType type) {
    if (!IsPowerup(type)) {
        ++ballsDestroyedByType[type];
        return;
    }
    ++ballsDestroyedByType[UnspecialType(type)];
    const int v = ToInt(type);
    // A kind is filed under the first value of its ten: 123 gives 123 - 3 + 1 = 121, so
    // GetNumberOf finds it under 121, not 123.
    ++powerupsDestroyed[static_cast<WBallType>(v - v % 10 + 1)];
}

int LevelStatsForQuest::GetNumberOf(WBallType destroyer, WBallType type) const {
    auto it = destroyedWith.find(destroyer);
    if (it == destroyedWith.end()) return 0;
    // Here any stands for all types; as a destroyer it is an ordinary key.
    if (type == WBallType::any) return static_cast<int>(it->second.size());
    return static_cast<int>(std::count(it->second.begin(), it->second.end(), type));
}

int LevelStatsForQuest::GetNumberOf(WBallType type) const {
    const auto& map = IsPowerup(type) ? powerupsDestroyed : ballsDestroyedByType;
    auto it = map.find(type);
    return it == map.end() ? 0 : it->second;
}

}  // namespace tamrik
