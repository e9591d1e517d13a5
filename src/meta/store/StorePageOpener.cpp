#include "meta/store/StorePageOpener.h"

#include "meta/store/StorePageScript.h"
#include "ui/MapPanels.h"

namespace tamrik {

void StorePageOpener::Install() {
    // The map's coin panel shows its red dot while the store offers free coins.
    TopCoinPanelScript::freeCoinsAvailable = [] { return StorePageScript::ShowsFreeCoinsRow(); };
}

}  // namespace tamrik
