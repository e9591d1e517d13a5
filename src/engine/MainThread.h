// Hand-back of results from worker threads: post() from any thread; the engine runs the
// posted functions on the main thread at the next frame start, in posting order.
#pragma once

#include <functional>

namespace engine {

class MainThread {
public:
    static void post(std::function<void()> fn);
    static void Drain();
    static void Clear();
    static bool IsMainThread();
};

}  // namespace engine
