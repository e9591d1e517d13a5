// The openers of the map's own overlays and jobs, through the map's link.
#include "core/LogManager.h"
#include "ui/BasicJob.h"
#include "ui/DialogManager.h"

namespace tamrik {

void DialogManager::EnqueueMapJob(MapQueuedJob kind) {
    IDialogMap* map = DialogLinks::Map();
    // With no map link installed the job is dropped, not kept for later.
    if (!map) return;
    EnqueueDialogIfMapScene(map->MakeMapJob(kind));
}

// Exactly one side owns `done`: it is moved into the map's celebration, hence the return, or it
// runs here at once so that the caller's flow never stalls.
void DialogManager::ShowTournamentCelebration(int order, int balanceAfter, int rewardCoins, std::function<void()> done) {
    if (IDialogMap* map = DialogLinks::Map()) {
        map->CelebrateTournament(*this, order, balanceAfter, rewardCoins, std::move(done));
        return;
    }
    LogManager::Debug(LogTags::TOURNAMENT, "Tournament reward of {0} coins, no celebration here", rewardCoins);
    if (done) done();
}

// Without a map link `done` runs inside this call, before it returns.
void DialogManager::ShowTournamentRewardCelebration(std::function<void()> done) {
    if (IDialogMap* map = DialogLinks::Map()) {
        map->CelebrateTournamentReward(*this, std::move(done));
        return;
    }
    if (done) done();
}

}  // namespace tamrik
