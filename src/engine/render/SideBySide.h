// Runs a few jobs at once: the calling thread does job 0, helper threads the others.
#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

// How many pictures of a batch (a frame's new art, its new copies) are made at once: one per
// hardware thread, at least 4 and at most 8.
inline size_t PaintersAtOnce() {
    static const size_t count = std::clamp<size_t>(std::thread::hardware_concurrency(), 4, 8);
    return count;
}

// Runs job(0) ... job(count - 1) and returns when all are done. Jobs 1 and up each get a thread
// of their own while threads can be had; job 0, and any job no thread could be started for, run
// on the calling thread. The jobs must not throw.
template <typename Job>
void RunSideBySide(int count, const Job& job) {
    std::vector<std::thread> helpers;
    std::vector<int> left;
    for (int i = 1; i < count; ++i) {
        try {
            helpers.emplace_back([&job, i] { job(i); });
        } catch (const std::system_error&) {
            left.push_back(i);  // no thread to be had: this one does it
        }
    }
    job(0);
    for (int i : left) job(i);
    for (std::thread& t : helpers) t.join();
}

}  // namespace engine
