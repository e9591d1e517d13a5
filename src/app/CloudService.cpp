#include "app/CloudService.h"

#include "app/EventSender.h"
#include "app/SondryNativeTools.h"
#include "core/LogManager.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"

namespace tamrik {

CloudService::CloudService() {
    SondryNativeTools::Instance().ReadDataFromCloud(kCloudKey, [this](const std::string& record) { OnRecordRead(record); });
}

void CloudService::ClearCloudData() { SondryNativeTools::Instance().WriteDataToCloud(kCloudKey, ""); }

void CloudService::OnRecordRead(const std::string& record) {
    const int64_t userId = UserIdHelper::Instance().UserId();
    if (userId <= 0 || record.empty()) return;
    EventSender::SendEventThreaded("CloudBackup", LevelHelper::Instance().GetHighestLevelUserWon() + 1, std::nullopt,
                                   std::to_string(userId), std::nullopt, std::nullopt);
}

}  // namespace tamrik
