// Countdown displays register here and are told once a second, in game time, to count down.
// The helper belongs to the current scene; its timers are forgotten with it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace tamrik {

class ITimer {
public:
    virtual ~ITimer() = default;
    // Called once a second while registered.
    virtual void DecreaseTimeLeft() = 0;
};

class TimerHelper : public engine::Component {
public:
    // The scene's helper, made on an object "TimerHelper" when there is none (never made, or
    // gone with its scene).
    static TimerHelper& Instance();

    // Appends a timer that is not registered yet (the caller keeps it alive until it
    // deregisters) and starts ticking when the helper was idle.
    void RegisterTimer(ITimer* timer);
    void DeregisterTimer(ITimer* timer);

    size_t timerCount() const { return m_timers.size(); }
    bool ticking() const { return static_cast<bool>(m_tickRoutine); }

    void OnDestroy() override;

private:
    engine::Routine TickLoop();

    std::vector<ITimer*> m_timers;
    engine::RoutineHandle m_tickRoutine;
    static inline engine::Ref<TimerHelper> s_instance;
};

}  // namespace tamrik
