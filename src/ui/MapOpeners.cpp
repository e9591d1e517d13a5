// The openers of the map's own overlays and jobs, installed by the map's layer.
#include "core/LogManager.h"
#include "ui/BasicJob.h"
#include "ui/DialogManager.h"

namespace tamrik {

void DialogManager::EnqueueMapJob(MapQueuedJob kind) {
    if (!mapJobMaker) return;
    EnqueueDialogIfMapScene(mapJobMaker(kind));
}

void DialogManager::ShowTournamentCelebration(int order, int balanceAfter, int rewardCoins, std::function<void()> done) {
    if (tournamentCelebrationOpener) {
        tournamentCelebrationOpener(*this, order, balanceAfter, rewardCoins, std::move(done));
        return;
    }
    LogManager::Debug(LogTags::TOURNAMENT, "Tournament reward of {0} coins, no celebration here", rewardCoins);
    if (done) done();
}

void DialogManager::ShowTournamentRewardCelebration(std::function<void()> done) {
    if (tournamentRewardCelebrationOpener) {
        tournamentRewardCelebrationOpener(*this, std::move(done));
        return;
    }
    if (done) done();
}

}  // namespace tamrik
