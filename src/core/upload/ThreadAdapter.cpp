#include "core/upload/ThreadAdapter.h"

#include <string>

#include "core/LogManager.h"
#include "engine/GameObject.h"

namespace tamrik {

void ThreadAdapter::Handoff::ExecuteOnUi(MainThreadAction action) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_action = std::move(action);
    }
    m_waiting.store(false, std::memory_order_seq_cst);
}

MainThreadAction ThreadAdapter::Handoff::Take() {
    std::lock_guard<std::mutex> lock(m_lock);
    return std::exchange(m_action, nullptr);
}

void ThreadAdapter::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    gameObject()->setName("ThreadAdapter-" + std::to_string(s_x.fetch_add(1)));
}

void ThreadAdapter::Start() { StartRoutine(Poll()); }

engine::Routine ThreadAdapter::Poll() {
    while (m_handoff->waiting()) co_yield engine::WaitSeconds(kPollSeconds);
    if (MainThreadAction action = m_handoff->Take()) {
        try {
            action();
        } catch (const std::exception& e) {
            LogManager::Error(LogTags::LogManager, "A log upload callback failed: {0}", e.what());
        }
    }
    engine::Object::Destroy(gameObject());
}

}  // namespace tamrik
