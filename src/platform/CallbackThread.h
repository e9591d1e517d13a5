// The thread a stand-in calls back from: jobs run one after another, in posting order, off
// the main thread. Shutting down drops what has not run yet and joins the thread.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class CallbackThread {
public:
    explicit CallbackThread(std::string name);
    ~CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;

    // From any thread; ignored once shut down.
    void Post(std::function<void()> job);
    // Blocks until every job posted before the call has run (tests, shut-down paths).
    void WaitIdle();
    void Shutdown();
    bool OnThisThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    void Loop();

    std::string m_name;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    bool m_running = false;  // a job is being run
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace platform
