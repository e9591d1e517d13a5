// Counts the minutes the application keeps its focus. One object for the whole run: the first
// one made stays across scene changes, later ones remove themselves.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/StaticState.h"

namespace tamrik {

class WSingletoneFocusChange : public engine::Component {
public:
    // The live counter; on first use, the one found in the scene (which then stays).
    static WSingletoneFocusChange* Instance();

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Restarts the count from 0.
    void StartTimeTracking();
    void StopTimeTracking();
    bool tracking() const { return static_cast<bool>(trackingRoutine); }
    int minutes() const { return m_minutes; }

    static void ResetStatics() { s_instance = nullptr; }

private:
    engine::Routine CountMinutes();
    engine::RoutineHandle trackingRoutine{};
    int m_minutes = 0;
    static inline engine::Ref<WSingletoneFocusChange> s_instance;
};

TAMRIK_RESET_STATICS(WSingletoneFocusChange);

}  // namespace tamrik
