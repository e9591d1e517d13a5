// Follows the application's focus and reports the diagnostic event "Time Cheat Focus Error"
// for every focus change other than the first gain and the losses after it.
#pragma once

#include "core/ICrashReportHelper.h"
#include "engine/Event.h"

namespace tamrik {

class TimeCheatHelper {
public:
    // The reporter may be null (nothing is reported).
    explicit TimeCheatHelper(ICrashReportHelper* crashReport = nullptr) : m_crashReport(crashReport) {}

    // Called with the new focus state by the application's focus handling.
    void OnApplicationFocus(bool focus);
    void SetTimeCheatFeatureActive(bool) {}
    // Nothing raises it; listeners may subscribe and leave.
    engine::Event<> TimeHackDetected;

    bool focusedOnce() const { return m_focusedOnce; }
    float firstFocusTime() const { return m_firstFocusTime; }
    // The reporter it was given.
    ICrashReportHelper* crashReport() const { return m_crashReport; }

private:
    ICrashReportHelper* m_crashReport;
    bool m_focusedOnce = false;
    float m_firstFocusTime = 0;
};

}  // namespace tamrik
