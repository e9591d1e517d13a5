// The openers of the meta popups whose screens live above the dialog layer (the crown rush,
// the fortune wheel, the daily challenge): the owning layer installs them.
#include "core/LogManager.h"
#include "ui/DialogManager.h"

namespace tamrik {

void DialogManager::ShowCrownInfoDialog(std::function<void()> ok, std::function<void()> cancel) {
    LogManager::Debug(LogTags::TOURNAMENT, "DialogManager > Show Crown Info: ");
    if (crownInfoOpener) {
        crownInfoOpener(*this, std::move(ok), std::move(cancel));
        return;
    }
    NoOpener("CrownInfo", cancel);
}

void DialogManager::ShowFortuneWheelDialog() {
    if (fortuneWheelOpener) {
        fortuneWheelOpener(*this);
        return;
    }
    NoOpener("FortuneWheel", nullptr);
}

void DialogManager::ShowDailyChallengeDialog(const std::string& mode, std::function<void()> ok,
                                             std::function<void()> closed) {
    LogManager::Debug(LogTags::DIALOG, "Daily challenge dialog in mode {0}", mode);
    if (dailyChallengeOpener) {
        dailyChallengeOpener(*this, mode, std::move(ok), std::move(closed));
        return;
    }
    NoOpener("DailyChallenge", closed);
}

}  // namespace tamrik
