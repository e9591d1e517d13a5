// The star chest's information popup lives with the star chest above the dialog layer, and
// opens through the meta link.
#include "ui/DialogManager.h"

namespace tamrik {

void DialogManager::ShowStarChestDialog(std::function<void()> ok, std::function<void()> cancel) {
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        meta->OpenStarChestInfo(*this, std::move(ok), std::move(cancel));
        return;
    }
    NoOpener("StarChestInfo", cancel);
}

}  // namespace tamrik
