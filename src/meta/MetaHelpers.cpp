#include "meta/MetaHelpers.h"

#include "app/HelperLocator.h"
#include "meta/chests/StarChestHelper.h"
#include "meta/chests/TreasureEventHelper.h"
#include "meta/daily/DailyChallengeHelper.h"
#include "meta/tournament/TournamentHelper.h"

namespace tamrik {

void MetaHelpers::Install() {
    HelperFactory::EventHelperMakers makers;
    makers.treasure = [] { return std::make_unique<TreasureEventHelper>(); };
    makers.starChest = [] { return std::make_unique<StarChestHelper>(); };
    makers.dailyChallenge = [] { return std::make_unique<DailyChallengeHelper>(); };
    makers.tournament = [] { return std::make_unique<TournamentHelper>(); };
    HelperFactory::SetEventHelperMakers(std::move(makers));
}

StarChestHelper* MetaHelpers::StarChest() { return dynamic_cast<StarChestHelper*>(&HelperLocator::StarChestHelper()); }
TreasureEventHelper* MetaHelpers::Treasure() { return dynamic_cast<TreasureEventHelper*>(&HelperLocator::TreasureEventHelper()); }
DailyChallengeHelper* MetaHelpers::DailyChallenge() { return dynamic_cast<DailyChallengeHelper*>(&HelperLocator::DailyChallengeHelper()); }
TournamentHelper* MetaHelpers::Tournament() { return dynamic_cast<TournamentHelper*>(&HelperLocator::GetITournamentHelper()); }

}  // namespace tamrik
