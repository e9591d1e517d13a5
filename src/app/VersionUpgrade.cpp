#include "app/VersionUpgrade.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/HelperLocator.h"
#include "app/VersionHelper.h"
#include "core/LogManager.h"
#include "data/DatabaseManager.h"
#include "data/SimpleDbPropertyDao.h"
#include "app/AppIdentity.h"

namespace tamrik {

namespace {
std::unique_ptr<VersionUpgrade> g_instance;
}  // namespace

VersionUpgrade::VersionUpgrade() : m_properties(SimpleDbPropertyDao::Instance()) {}

VersionUpgrade& VersionUpgrade::Instance() {
    if (!g_instance) g_instance.reset(new VersionUpgrade());
    return *g_instance;
}

void VersionUpgrade::ResetStatics() { g_instance.reset(); }

void VersionUpgrade::CheckVersionUpgrade() { CheckVersionUpgrade(AppIdentity::VersionNo()); }

void VersionUpgrade::CheckVersionUpgrade(int32_t version) {
    // A version that is not a number (-1) is never stored.
    if (version <= 0) return;
    try {
        const std::optional<std::string> stored = m_properties.FindValueByKey(KeyVersion);
        // Stored before anything is compared.
        m_properties.UpdateOrCreateValueByKey(KeyVersion, std::to_string(version));
        const int32_t old = VersionHelper::ParseInt32(stored.value_or("0")).value_or(0);
        if (old == 0) IsNewInstall = true;
        if (old != version) {
            IsUpgraded = old != 0;
            RunUpgradeSteps(old, version);
        }
    } catch (const std::exception& e) {
        // The check runs again at the next start; this one goes on as a known install.
        HelperLocator::GetCrashReportHelper().RecordCustomException("CheckVersionUpgrade", "", e.what());
    }
}

void VersionUpgrade::RunUpgradeSteps(int32_t oldVersion, int32_t newVersion) {
    LogManager::Debug(LogTags::VersionUpgrade, "OLD:{0} NEW:{1}", oldVersion, newVersion);
    if (oldVersion <= 10000 && newVersion > 10000) {
        if (DatabaseManager* db = DatabaseManager::Instance()) db->ExecuteUpdate("DROP TABLE IF EXISTS TempInventory");
    }
}

}  // namespace tamrik
