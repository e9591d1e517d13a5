/*
 * Stores the static Open functions of four dialogs in static slots of DialogManager; a second
 * Install writes the same values again, so repeating it has no further effect.
 */
#include "meta/chests/ChestPageOpeners.h"

#include "meta/chests/ChestClaimPage.h"
#include "meta/chests/StarChestInfoDialog.h"
#include "meta/chests/TreasureChestPopup.h"
#include "ui/DialogManager.h"

namespace tamrik {

void ChestPageOpeners::Install() {
    DialogManager::starChestPageOpener = &StarChestClaimPageScript::Open;
    DialogManager::treasurePageOpener = &TreasureEventClaimPage::Open;
    DialogManager::treasureChestPopupOpener = &TreasureEventChestDetailDialogScript::Open;
    DialogManager::starChestDialogOpener = &StarChestInfoDialog::Open;
}

}  // namespace tamrik
