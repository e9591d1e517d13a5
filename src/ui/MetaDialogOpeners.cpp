// The openers of the meta popups whose screens live above the dialog layer (the crown rush,
// the fortune wheel, the daily challenge): the owning layer installs them; until it does, a
// placeholder under the popup's reveal item stands in.
#include "core/LogManager.h"
#include "ui/DialogManager.h"
#include "ui/PlaceholderDialog.h"

namespace tamrik {

void DialogManager::ShowCrownInfoDialog(std::function<void()> ok, std::function<void()> cancel) {
    LogManager::Debug(LogTags::TOURNAMENT, "DialogManager > Show Crown Info: ");
    if (crownInfoOpener) {
        crownInfoOpener(*this, std::move(ok), std::move(cancel));
        return;
    }
    OpenPlaceholder("CrownInfo", "CrownInfoDialog", "crownInfoDialog", std::move(ok), std::move(cancel), true);
}

void DialogManager::ShowFortuneWheelDialog() {
    if (fortuneWheelOpener) {
        fortuneWheelOpener(*this);
        return;
    }
    OpenPlaceholder("FortuneWheel", "FortuneWheelDialog", "fortunewhellani", nullptr, nullptr, false);
}

void DialogManager::ShowDailyChallengeDialog(const std::string& mode, std::function<void()> ok,
                                             std::function<void()> closed) {
    LogManager::Debug(LogTags::DIALOG, "Daily challenge dialog in mode {0}", mode);
    if (dailyChallengeOpener) {
        dailyChallengeOpener(*this, mode, std::move(ok), std::move(closed));
        return;
    }
    OpenPlaceholder("DailyChallenge", "DailyChallengeDialog", "dailyChallengeDialog", std::move(ok), closed, true);
}

}  // namespace tamrik
