#include "app/HelperLocator.h"

#include <memory>

namespace tamrik {

namespace {
std::unique_ptr<CrashReportHelper> g_crash;
std::unique_ptr<NotificationCenter> g_hub;
std::unique_ptr<tamrik::SessionDataHelper> g_session;

template <typename T>
T& Lazy(std::unique_ptr<T>& slot) {
    if (!slot) slot = std::make_unique<T>();
    return *slot;
}
}  // namespace

CrashReportHelper& HelperLocator::GetCrashReportHelper() { return Lazy(g_crash); }
NotificationCenter& HelperLocator::GetNotificationCenter() { return Lazy(g_hub); }
tamrik::SessionDataHelper& HelperLocator::SessionDataHelper() { return Lazy(g_session); }

void HelperLocator::ResetStatics() {
    g_crash.reset();
    g_hub.reset();
    g_session.reset();
}

}  // namespace tamrik
