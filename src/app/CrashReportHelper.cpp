#include "app/CrashReportHelper.h"

#include "core/LogManager.h"

namespace tamrik {

namespace {
template <typename T>
void KeepLast(std::vector<T>& v, size_t keep) {
    if (v.size() > keep) v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() - keep));
}
}  // namespace

void CrashReportHelper::Log(const std::string& message) {
    LogManager::Debug(LogTags::Common, "Breadcrumb: {0}", message);
    m_breadcrumbs.push_back(message);
    KeepLast(m_breadcrumbs, kKeep);
}

void CrashReportHelper::RecordCustomException(const std::string& operation, const std::string& message,
                                              const std::string& stackTrace) {
    LogManager::Error(LogTags::Common, "Caught failure in {0}: {1}", operation, message);
    m_exceptions.push_back({operation, message, stackTrace});
    KeepLast(m_exceptions, kKeep);
}

}  // namespace tamrik
