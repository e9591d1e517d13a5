// Runs engine frames, with a short real pause each, until a condition holds or a wall-clock
// budget is spent: for waits on another thread (an HTTP server, a worker) that frames alone
// cannot finish.
#pragma once

#include <chrono>
#include <thread>

#include "engine/HeadlessHost.h"

namespace testing_support {

template <typename Pred>
bool RunFramesUntil(engine::HeadlessHost& host, Pred pred, double wallSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        host.RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
}

}  // namespace testing_support
