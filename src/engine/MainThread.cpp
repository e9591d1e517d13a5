/*
 * Queues functions under a mutex and runs them in batches when Drain is called.
 */
#include "engine/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/Debug.h"

namespace engine {

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
// Set during static initialisation, so the thread that loads the program counts as the main one.
const std::thread::id g_mainId = std::this_thread::get_id();
}  // namespace

void MainThread::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.push_back(std::move(fn));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Taking the whole queue lets the functions run without the lock: one that posts again
        // does not deadlock, and its post waits for the next Drain.
        batch.swap(g_queue);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Debug::LogException(std::string("main-thread hand-back: ") + e.what());
        }
    }
}

void MainThread::Clear() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_queue.clear();
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == g_mainId; }

}  // namespace engine
