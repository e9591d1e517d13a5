// The timed events' helpers as the locator hands them out: the maker of the real ones, which the
// start-up installs into the shell's locator, and typed access for the features above.
#pragma once

#include "app/HelperLocator.h"

namespace tamrik {

class StarChestHelper;
class TreasureEventHelper;
class DailyChallengeHelper;
class TournamentHelper;

// Makes this layer's helpers for the locator (HelperFactory::SetEventHelperMaker).
class MetaHelperMaker : public IEventHelperMaker {
public:
    std::unique_ptr<ITreasureEventHelper> MakeTreasureEventHelper() override;
    std::unique_ptr<IStarChestHelper> MakeStarChestHelper() override;
    std::unique_ptr<IDailyChallengeHelper> MakeDailyChallengeHelper() override;
    std::unique_ptr<ITournamentHelper> MakeTournamentHelper() override;
};

class MetaHelpers {
public:
    // The locator's helpers; each is the real one once the maker was installed before its first
    // use, else null.
    static StarChestHelper* StarChest();
    static TreasureEventHelper* Treasure();
    static DailyChallengeHelper* DailyChallenge();
    static TournamentHelper* Tournament();
};

}  // namespace tamrik
