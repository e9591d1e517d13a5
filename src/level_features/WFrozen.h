// Ice on new path balls. A level can give four chances, one per ice level 1 to 4, each the
// share in percent of all new plain balls that start at that level; while iced a ball ends any
// run of its colour, and each hit that would destroy it takes one level off instead.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "core/Random.h"
#include "engine/StaticState.h"

namespace tamrik {

class WBall;

class WFrozen {
public:
    // This level's copy of its four ice chances (an entry of 100 drops to 10 once used), or
    // none when the level gives no ice.
    static inline std::optional<std::array<float, 4>> freezePercents;
    static inline std::unique_ptr<RandomSource> random;

    // When play starts: the level's chances, when it has exactly four.
    static void Initialize();
    // Whether the new ball starts iced, and at which level.
    static bool AddFrozenSprite(WBall* ball);

    static void ResetStatics();
};

TAMRIK_RESET_STATICS(WFrozen);

}  // namespace tamrik
