// The crash reporter as every subsystem sees it: breadcrumbs, caught failures and custom
// events. The application shell provides the implementation.
#pragma once

#include <map>
#include <string>

namespace tamrik {

class ICrashReportHelper {
public:
    virtual ~ICrashReportHelper() = default;
    virtual void Log(const std::string& message) = 0;
    virtual void RecordCustomException(const std::string& operation, const std::string& message,
                                       const std::string& stackTrace) = 0;
    virtual void SendCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
};

}  // namespace tamrik
