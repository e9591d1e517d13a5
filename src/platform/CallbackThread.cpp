/*
 * Runs posted jobs one at a time on a thread it owns. Post queues under the mutex and wakes Loop,
 * which moves the job out and runs it with the mutex released, so a job may itself post. WaitIdle
 * and Shutdown meet Loop through m_running and m_stop under that mutex.
 */
#include "platform/CallbackThread.h"

#include <exception>

#include "engine/Debug.h"

namespace platform {

CallbackThread::CallbackThread(std::string name) : m_name(std::move(name)) {
    m_thread = std::thread([this] { Loop(); });
}

CallbackThread::~CallbackThread() { Shutdown(); }

void CallbackThread::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop) return;
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void CallbackThread::WaitIdle() {
    // A job waiting here would wait for its own end, since m_running stays true until it returns.
    if (OnThisThread()) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_stop || (m_jobs.empty() && !m_running); });
}

void CallbackThread::Shutdown() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop && !m_thread.joinable()) return;
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_idle.notify_all();
    // A thread cannot join itself, so a Shutdown from inside a job leaves the join to a later
    // call.
    if (m_thread.joinable() && !OnThisThread()) m_thread.join();
}

void CallbackThread::Loop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_stop) break;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_running = true;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            engine::Debug::LogException(m_name + ": " + e.what());
        }
        lock.lock();
        m_running = false;
        if (m_jobs.empty()) m_idle.notify_all();
    }
    m_running = false;
    m_idle.notify_all();
}

}  // namespace platform
