// Hands the result of a worker back to the main thread: the worker stores an action with
// ExecuteOnUi; the adapter, an object of its own that survives scene loads, looks every 0.05 s
// of game time, runs the action on the main thread, then destroys its object. Adapter objects
// are named "ThreadAdapter-0", "ThreadAdapter-1", ... in order of creation over the run.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "core/upload/UploadCallbacks.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace tamrik {

class ThreadAdapter : public engine::Component {
public:
    static constexpr double kPollSeconds = 0.05;

    // The hand-over itself: shared with the worker, so that a worker never reaches an
    // adapter object that has gone. The action is stored before the flag is cleared; the
    // main thread reads the flag first.
    class Handoff {
    public:
        void ExecuteOnUi(MainThreadAction action);
        bool waiting() const { return m_waiting.load(std::memory_order_seq_cst); }
        MainThreadAction Take();

    private:
        std::atomic<bool> m_waiting{true};
        std::mutex m_lock;
        MainThreadAction m_action;
    };

    // Any thread.
    void ExecuteOnUi(MainThreadAction action) { m_handoff->ExecuteOnUi(std::move(action)); }
    const std::shared_ptr<Handoff>& handoff() const { return m_handoff; }
    bool waiting() const { return m_handoff->waiting(); }

    // The number the next adapter object gets.
    static int x() { return s_x.load(); }

    void Awake() override;
    void Start() override;

private:
    engine::Routine Poll();

    std::shared_ptr<Handoff> m_handoff = std::make_shared<Handoff>();
    static inline std::atomic<int> s_x{0};
};

}  // namespace tamrik
