// The timed events' helpers as the locator hands them out: their makers installed into the
// shell's locator, and typed access for the features above.
#pragma once

namespace tamrik {

class StarChestHelper;
class TreasureEventHelper;
class DailyChallengeHelper;
class TournamentHelper;

class MetaHelpers {
public:
    // The locator makes the real helpers from now on (before their first use).
    static void Install();
    // The locator's helpers; each is the real one once Install ran first.
    static StarChestHelper* StarChest();
    static TreasureEventHelper* Treasure();
    static DailyChallengeHelper* DailyChallenge();
    static TournamentHelper* Tournament();
};

}  // namespace tamrik
