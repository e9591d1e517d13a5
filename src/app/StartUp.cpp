#include "app/StartUp.h"

#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "data/InventoryHelper.h"

namespace tamrik {

void StartUp::InitServices() {
    WLocalization::InitLanguage();
    InventoryHelper::Instance().SetInitialValues();
    LogManager::Debug(LogTags::INIT, "Services ready");
}

}  // namespace tamrik
