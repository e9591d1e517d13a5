// The openers of the meta popups whose screens live above the dialog layer (the crown rush,
// the fortune wheel, the daily challenge), opened through the meta link.
#include "core/LogManager.h"
#include "ui/DialogManager.h"

namespace tamrik {

void DialogManager::ShowCrownInfoDialog(std::function<void()> ok, std::function<void()> cancel) {
    LogManager::Debug(LogTags::TOURNAMENT, "DialogManager > Show Crown Info: ");
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        meta->OpenCrownInfo(*this, std::move(ok), std::move(cancel));
        return;
    }
    NoOpener("CrownInfo", cancel);
}

void DialogManager::ShowFortuneWheelDialog() {
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        meta->OpenFortuneWheel(*this);
        return;
    }
    NoOpener("FortuneWheel", nullptr);
}

void DialogManager::ShowDailyChallengeDialog(const std::string& mode, std::function<void()> ok,
                                             std::function<void()> closed) {
    LogManager::Debug(LogTags::DIALOG, "Daily challenge dialog in mode {0}", mode);
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        meta->OpenDailyChallenge(*this, mode, std::move(ok), std::move(closed));
        return;
    }
    NoOpener("DailyChallenge", closed);
}

}  // namespace tamrik
