// The crash reporter of this build: there is no remote service, so breadcrumbs and caught
// failures go to the game's log and are kept in memory for the support screen and tests.
#pragma once

#include <string>
#include <vector>

#include "core/ICrashReportHelper.h"

namespace tamrik {

class CrashReportHelper : public ICrashReportHelper {
public:
    struct Record {
        std::string operation;
        std::string message;
        std::string stackTrace;
    };

    void Log(const std::string& message) override;
    void RecordCustomException(const std::string& operation, const std::string& message,
                               const std::string& stackTrace) override;
    // Custom events are not reported by this build.
    void SendCustomEvent(const std::string&, const std::map<std::string, std::string>&) override {}

    const std::vector<std::string>& breadcrumbs() const { return m_breadcrumbs; }
    const std::vector<Record>& exceptions() const { return m_exceptions; }

private:
    static constexpr size_t kKeep = 200;
    std::vector<std::string> m_breadcrumbs;
    std::vector<Record> m_exceptions;
};

}  // namespace tamrik
