// What the map asks of the timed events (champions league, treasure event) without knowing
// them. The plain answers are those of a game without these events running; the start-up
// installs the real ones.
#pragma once

#include <functional>

#include "engine/StaticState.h"

namespace tamrik {

struct MapLinks {
    // The league's button above the last page can be seen.
    static inline std::function<bool()> LeagueButtonVisible = [] { return false; };
    // The level the treasure event's chest stands on; 0 when the event targets no stop.
    static inline std::function<int()> TreasureTargetLevel = [] { return 0; };
    // The player's crown rush stage; 0 when none is reached.
    static inline std::function<int()> CrownStage = [] { return 0; };
    static void ResetStatics() {
        LeagueButtonVisible = [] { return false; };
        TreasureTargetLevel = [] { return 0; };
        CrownStage = [] { return 0; };
    }
};

TAMRIK_RESET_STATICS(MapLinks);

}  // namespace tamrik
