// The star chest's information popup lives with the star chest above the dialog layer, which
// installs its opener.
#include "ui/DialogManager.h"

namespace tamrik {

void DialogManager::ShowStarChestDialog(std::function<void()> ok, std::function<void()> cancel) {
    if (starChestDialogOpener) {
        starChestDialogOpener(*this, std::move(ok), std::move(cancel));
        return;
    }
    NoOpener("StarChestInfo", cancel);
}

}  // namespace tamrik
