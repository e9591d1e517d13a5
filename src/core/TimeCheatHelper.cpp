/*
 * Remembers when focus was first gained; a loss before that and each later gain go to the crash
 * reporter, if there is one.
 */
#include "core/TimeCheatHelper.h"

#include "engine/Time.h"

namespace tamrik {

void TimeCheatHelper::OnApplicationFocus(bool focus) {
    if (focus && !m_focusedOnce) {
        m_focusedOnce = true;
        m_firstFocusTime = engine::Time::realtimeSinceStartup();
        return;
    }
    if (!focus && m_focusedOnce) return;
    if (m_crashReport) m_crashReport->SendCustomEvent("Time Cheat Focus Error", {{"Focus", focus ? "True" : "False"}});
}

}  // namespace tamrik
