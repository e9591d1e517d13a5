// Closes the gaps at the end of each fixed tick. Balls destroyed during a tick are only marked
// and reported here, with a count per score category; once per tick every path's chains are
// rebuilt without the marked balls, each removed ball gets its effect and goes back to the
// path pool, the tallied score is awarded and a destroyed power-up ball takes effect.
#pragma once

#include <array>

#include "engine/Math.h"
#include "level/WBallType.h"
#include "level/WMain.h"
#include "engine/StaticState.h"

namespace tamrik {

class WBall;
class WLevelPath;

class WRechainer {
public:
    static constexpr int NormalCategory = 0;
    static constexpr int SpecialCategory = 1;
    static constexpr int BoosterCategory = 2;

    static inline bool destroyedThisTick = false;
    static inline std::array<int, 3> talliedCounts{};
    static inline std::array<engine::Vector3, 3> talliedPositions{};
    static inline engine::Vector3 destroyedPositionSum{};
    static inline int destroyedCount = 0;
    static inline WBallType pendingBallType = WBallType::any;
    static inline engine::Vector3 pendingBallPosition{};

    static void SomethingDestroyed(int normalCount, int specialCount, int boosterCount, engine::Vector3 position);
    static void TallyDestroyed(int normalCount, int specialCount, int boosterCount, engine::Vector3 position);
    static void ResetTallies();
    // The end-of-tick step.
    static void RechainWithoutDestroyedBalls_All();
    static void RechainPath(WLevelPath* path);
    // The rebuild of a path none of whose balls is marked, unless one of its chains stays
    // reachable afterwards (then false, and the path is left to the whole rebuild).
    static bool RechainUnmarkedPath(WLevelPath* path);
    static void DestroyBallWithEffect(WBall* ball);
    static void NotifyFireflyDestroyed(WBall* ball);
    static void AwardTalliedScore();
    // The effect of a destroyed power-up ball or the rewind.
    static void HandleSpecialBehaviour(WBallType type, engine::Vector3 position = engine::Vector3::zero());
    static void ActivatePowerUp(WMain::PowerUpType type);

    static void ResetStatics();
};

TAMRIK_RESET_STATICS(WRechainer);

}  // namespace tamrik
