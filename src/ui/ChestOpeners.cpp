// The openers of the chest pages and the treasure chest popup: the pages of the meta layer
// when it has installed them, else the placeholders.
#include "core/LogManager.h"
#include "ui/DialogManager.h"

namespace tamrik {

void DialogManager::ShowTreasureEventChestDetailDialog(const std::string& mode, std::function<void()> action) {
    LogManager::Debug(LogTags::DIALOG, "Treasure chest detail in mode {0}", mode);
    if (treasureChestPopupOpener) {
        treasureChestPopupOpener(*this, mode, std::move(action));
        return;
    }
    OpenPlaceholder("TreasureChestDetail", "TreasureChestDetailDialog", "chestInfoDialog", action, action, true,
                    [] { BackButtonDisabled = false; });
}

void DialogManager::ShowStarChestClaimPage(std::function<void()> closed) {
    if (starChestPageOpener) {
        starChestPageOpener(*this, std::move(closed));
        return;
    }
    if (m_starChestPageOpen) return;
    LogManager::Debug(LogTags::STAR_CHEST, "DialogManager > Show Starchest Claim Page");
    OpenPage("StarChestClaim", "StarChestClaimPage", &m_starChestPageOpen, std::move(closed));
}

void DialogManager::ShowTreasureEventChestClaimPage(std::function<void()> closed, bool) {
    if (treasurePageOpener) {
        treasurePageOpener(*this, std::move(closed));
        return;
    }
    OpenPage("TreasureClaim", "TreasureClaimPage", &m_treasurePageOpen, std::move(closed));
}

}  // namespace tamrik
