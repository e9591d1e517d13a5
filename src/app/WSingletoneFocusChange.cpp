/*
 * Measures how long the application stays in focus: each focus gain starts a fresh counting
 * routine and each loss stops it.
 */
#include "app/WSingletoneFocusChange.h"

#include "engine/GameObject.h"
#include "engine/Object.h"

namespace tamrik {

WSingletoneFocusChange* WSingletoneFocusChange::Instance() {
    if (!s_instance) {
        s_instance = engine::FindObjectOfType<WSingletoneFocusChange>();
        if (s_instance) engine::Object::DontDestroyOnLoad(s_instance->gameObject());
    }
    return s_instance.get();
}

void WSingletoneFocusChange::Awake() {
    if (s_instance && s_instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    s_instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void WSingletoneFocusChange::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) StartTimeTracking();
    else StopTimeTracking();
}

void WSingletoneFocusChange::StartTimeTracking() {
    // Stopping first keeps a single routine alive when focus is reported twice in a row; two would
    // both raise m_minutes.
    StopTimeTracking();
    trackingRoutine = StartRoutine(CountMinutes());
}

void WSingletoneFocusChange::StopTimeTracking() {
    if (trackingRoutine) StopRoutine(trackingRoutine);
    trackingRoutine = {};
}

engine::Routine WSingletoneFocusChange::CountMinutes() {
    // The reset is here, not in StopTimeTracking, so minutes() keeps its last total without focus;
    // 150 focused seconds give 2.
    m_minutes = 0;
    for (;;) {
        co_yield engine::WaitRealSeconds(60.0);
        ++m_minutes;
    }
}

}  // namespace tamrik
