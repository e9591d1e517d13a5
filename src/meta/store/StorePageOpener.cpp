#include "meta/store/StorePageOpener.h"

#include "meta/store/StorePageScript.h"
#include "ui/DialogManager.h"

namespace tamrik {

void StorePageOpener::Install() { DialogManager::storePageOpener = &StorePageScript::Open; }

}  // namespace tamrik
