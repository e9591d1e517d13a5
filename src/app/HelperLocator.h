// Reaches the game's services; each is made on first use and lives for the whole run.
#pragma once

#include "app/CrashReportHelper.h"
#include "app/NotificationCenter.h"
#include "app/SessionDataHelper.h"

namespace tamrik {

class HelperLocator {
public:
    static CrashReportHelper& GetCrashReportHelper();
    static NotificationCenter& GetNotificationCenter();
    static tamrik::SessionDataHelper& SessionDataHelper();
    // Drops every service (tests).
    static void ResetStatics();
};

}  // namespace tamrik
