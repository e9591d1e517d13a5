// The crash reporter of this build. No crash-report service is attached: breadcrumb lines
// wait in a bounded queue that an app-lifetime task drains at most ten a second, keys,
// identifiers and custom events go nowhere, and a recorded failure is written to the game's
// log (and kept, the last 200, for the support screen and tests).
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ICrashReportHelper.h"

namespace tamrik {

// The platforms a crash-report call is meant for.
enum class OperatingSystemFilter : int { All = 0, Android = 1, iOS = 2 };

class CrashReportHelper : public ICrashReportHelper {
public:
    struct Record {
        std::string operation;
        std::string message;
        std::string stackTrace;
    };
    // Lines beyond this many waiting ones push the oldest out.
    static constexpr size_t kMaxQueuedBreadcrumbs = 1000;

    CrashReportHelper();

    // Once: announces the mode, sets the (anonymous) identity and starts the drain task.
    void Init();
    void SetKeyValue(const std::string& key, const std::string& value, OperatingSystemFilter filter);
    void SetUserIdentifier(const std::string& id, OperatingSystemFilter filter);
    // Queues a breadcrumb for the Android build's reporter (All and Android); iOS lines are dropped.
    void Log(const std::string& message, OperatingSystemFilter filter);
    void Log(const std::string& message) override { Log(message, OperatingSystemFilter::All); }
    void ThrowNonFatal(OperatingSystemFilter filter);
    void Crash(OperatingSystemFilter filter);
    void SendCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) override;
    void RecordCustomException(const std::string& operation, const std::string& message,
                               const std::string& stackTrace) override;

    bool started() const { return m_started; }
    size_t queuedBreadcrumbs() const { return m_queue->size(); }
    const std::deque<std::string>& breadcrumbQueue() const { return *m_queue; }
    const std::vector<Record>& exceptions() const { return m_exceptions; }

private:
    bool m_started = false;
    // Shared with the drain task, which may outlive this object in tests.
    std::shared_ptr<std::deque<std::string>> m_queue;
    std::vector<Record> m_exceptions;
};

}  // namespace tamrik
