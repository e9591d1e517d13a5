// The champions league as the level sees it: the current league level's modifiers and the
// bookkeeping of a league level start. None while the player is in no league.
#pragma once

#include <memory>
#include "engine/StaticState.h"

namespace tamrik {

class ChampionsLeagueHelper {
public:
    // The helper while there is a league, else none.
    static ChampionsLeagueHelper* Instance() { return s_instance.get(); }
    static void SetInstance(std::unique_ptr<ChampionsLeagueHelper> helper) { s_instance = std::move(helper); }
    static void ResetStatics() { s_instance.reset(); }

    int MoveCount = 1;
    int BallCount = 1;
    int StageNumber = -1;
    int LevelNo = 1;
    int LeagueId = 0;
    int levelStarts = 0;

    void LevelStart() { ++levelStarts; }

private:
    static inline std::unique_ptr<ChampionsLeagueHelper> s_instance;
};

TAMRIK_RESET_STATICS(ChampionsLeagueHelper);

}  // namespace tamrik
