/*
 * Builds the four event helpers behind their interfaces and hands them back under their concrete
 * types. The maker's products go to the locator and the accessors ask the locator for them, so the
 * two halves meet only through HelperLocator.
 */
#include "meta/MetaHelpers.h"

#include "app/HelperLocator.h"
#include "meta/chests/StarChestHelper.h"
#include "meta/chests/TreasureEventHelper.h"
#include "meta/daily/DailyChallengeHelper.h"
#include "meta/tournament/TournamentHelper.h"

namespace tamrik {

std::unique_ptr<ITreasureEventHelper> MetaHelperMaker::MakeTreasureEventHelper() {
    return std::make_unique<TreasureEventHelper>();
}
std::unique_ptr<IStarChestHelper> MetaHelperMaker::MakeStarChestHelper() { return std::make_unique<StarChestHelper>(); }
std::unique_ptr<IDailyChallengeHelper> MetaHelperMaker::MakeDailyChallengeHelper() {
    return std::make_unique<DailyChallengeHelper>();
}
std::unique_ptr<ITournamentHelper> MetaHelperMaker::MakeTournamentHelper() { return std::make_unique<TournamentHelper>(); }

// These casts work on pointers, so a helper of another class gives null where a reference cast
// would throw; callers must test the result.
StarChestHelper* MetaHelpers::StarChest() { return dynamic_cast<StarChestHelper*>(&HelperLocator::StarChestHelper()); }
TreasureEventHelper* MetaHelpers::Treasure() { return dynamic_cast<TreasureEventHelper*>(&HelperLocator::TreasureEventHelper()); }
DailyChallengeHelper* MetaHelpers::DailyChallenge() { return dynamic_cast<DailyChallengeHelper*>(&HelperLocator::DailyChallengeHelper()); }
TournamentHelper* MetaHelpers::Tournament() { return dynamic_cast<TournamentHelper*>(&HelperLocator::GetITournamentHelper()); }

}  // namespace tamrik
