#include "core/upload/WorkerPool.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "engine/net/CurlGlobal.h"

namespace tamrik {

namespace {

class Pool {
public:
    ~Pool() {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            if (t.joinable()) t.join();
    }

    void Queue(std::function<void()> item) {
        std::lock_guard<std::mutex> lock(m_lock);
        if (int(m_threads.size()) < WorkerPool::kThreads) m_threads.emplace_back([this] { Run(); });
        m_items.push_back(std::move(item));
        m_wake.notify_one();
    }

    void WaitIdle() {
        std::unique_lock<std::mutex> lock(m_lock);
        m_idle.wait(lock, [this] { return m_items.empty() && m_busy == 0; });
    }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_items.empty(); });
            if (m_stopping) return;
            std::function<void()> item = std::move(m_items.front());
            m_items.pop_front();
            ++m_busy;
            lock.unlock();
            try {
                item();
            } catch (const std::exception& e) {
                engine::Debug::LogError(std::string("A worker item failed: ") + e.what());
            } catch (...) {
                engine::Debug::LogError("A worker item failed");
            }
            lock.lock();
            --m_busy;
            if (m_items.empty() && m_busy == 0) m_idle.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_items;
    std::vector<std::thread> m_threads;
    int m_busy = 0;
    bool m_stopping = false;
};

// The pool's threads mail the logs through libcurl. libcurl is started before the pool is made,
// so that at exit the pool ends first: its threads are stopped before libcurl and its TLS
// library clean up.
Pool& Instance() {
    engine::StartCurl();
    static Pool pool;
    return pool;
}

}  // namespace

void WorkerPool::Queue(std::function<void()> item) { Instance().Queue(std::move(item)); }
void WorkerPool::WaitIdle() { Instance().WaitIdle(); }

}  // namespace tamrik
