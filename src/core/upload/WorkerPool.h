// A small pool of worker threads for slow work away from the main thread (copying and mailing
// the log files). Items run in the order queued; the threads start on first use and end with
// the process, after the item each is running.
#pragma once

#include <functional>

namespace tamrik {

class WorkerPool {
public:
    static constexpr int kThreads = 2;

    // Throws std::system_error when no worker thread can be started.
    static void Queue(std::function<void()> item);
    // Blocks until every item queued so far has run (tests, and the quit).
    static void WaitIdle();
};

}  // namespace tamrik
