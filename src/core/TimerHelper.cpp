#include "core/TimerHelper.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace tamrik {

TimerHelper& TimerHelper::Instance() {
    if (TimerHelper* helper = s_instance.get()) return *helper;
    engine::GameObject* go = engine::GameObject::Create();
    TimerHelper* helper = go->AddComponent<TimerHelper>();
    go->setName("TimerHelper");
    s_instance = helper;
    return *helper;
}

void TimerHelper::RegisterTimer(ITimer* timer) {
    if (!timer || std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end()) return;
    m_timers.push_back(timer);
    if (!m_tickRoutine) m_tickRoutine = StartRoutine(TickLoop());
}

void TimerHelper::DeregisterTimer(ITimer* timer) {
    auto it = std::find(m_timers.begin(), m_timers.end(), timer);
    if (it != m_timers.end()) m_timers.erase(it);
}

void TimerHelper::OnDestroy() {
    if (s_instance.identity() == this) s_instance = nullptr;
}

engine::Routine TimerHelper::TickLoop() {
    for (;;) {
        if (m_timers.empty()) {
            m_tickRoutine = {};
            co_return;
        }
        co_yield engine::WaitSeconds(1.0);
        // From the last down, reading the list anew each step: a timer may leave during its
        // own call without the others missing their tick.
        for (int i = int(m_timers.size()) - 1; i >= 0; --i)
            if (size_t(i) < m_timers.size()) m_timers[size_t(i)]->DecreaseTimeLeft();
    }
}

}  // namespace tamrik
