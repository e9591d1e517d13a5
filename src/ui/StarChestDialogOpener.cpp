// The star chest's information popup lives with the star chest above the dialog layer, which
// installs its opener; until it does, a placeholder under the popup's reveal item stands in.
#include "ui/DialogManager.h"
#include "ui/PlaceholderDialog.h"

namespace tamrik {

void DialogManager::ShowStarChestDialog(std::function<void()> ok, std::function<void()> cancel) {
    if (starChestDialogOpener) {
        starChestDialogOpener(*this, std::move(ok), std::move(cancel));
        return;
    }
    OpenPlaceholder("StarChestInfo", "StarChestInfoDialog", "starChestInfoDialog", std::move(ok), std::move(cancel),
                    true);
}

}  // namespace tamrik
