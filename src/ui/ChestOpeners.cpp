// The openers of the chest pages and the treasure chest popup: the pages of the meta layer,
// opened through its link.
#include "core/LogManager.h"
#include "ui/DialogManager.h"

namespace tamrik {

void DialogManager::ShowTreasureEventChestDetailDialog(const std::string& mode, std::function<void()> action) {
    LogManager::Debug(LogTags::DIALOG, "Treasure chest detail in mode {0}", mode);
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        meta->OpenTreasureChestPopup(*this, mode, std::move(action));
        return;
    }
    NoOpener("TreasureChestDetail", action);
}

void DialogManager::ShowStarChestClaimPage(std::function<void()> closed) {
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        meta->OpenStarChestClaimPage(*this, std::move(closed));
        return;
    }
    NoOpener("StarChestClaim", closed);
}

void DialogManager::ShowTreasureEventChestClaimPage(std::function<void()> closed, bool) {
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        meta->OpenTreasureClaimPage(*this, std::move(closed));
        return;
    }
    NoOpener("TreasureClaim", closed);
}

}  // namespace tamrik
