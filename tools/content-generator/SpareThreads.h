// Threads the path designers lend each other. A worker with no path file left to design lends
// its place; a designer with parts of its work that do not depend on each other runs some of
// them on lent places, so the last, costliest designs do not run alone while the others wait.
// No more threads run at once than the places lent plus the designers.
#pragma once

#include <atomic>
#include <exception>
#include <functional>
#include <thread>
#include <vector>

namespace contentgen {

class SpareThreads {
public:
    void Lend() { ++m_spare; }

    // Runs task(0) .. task(count - 1), some on lent places if there are any, and returns when
    // all have run. The tasks must not depend on each other; which thread runs which is not fixed.
    void Run(int count, const std::function<void(int)>& task) {
        int taken = 0;
        for (int want = count - 1; taken < want;) {
            int spare = m_spare.load();
            if (spare <= 0 || !m_spare.compare_exchange_weak(spare, spare - 1)) {
                if (spare <= 0) break;
                continue;
            }
            ++taken;
        }
        std::atomic<int> next{0};
        std::vector<std::exception_ptr> failures(static_cast<size_t>(count));
        auto work = [&] {
            for (int k = next++; k < count; k = next++) {
                try {
                    task(k);
                } catch (...) {
                    failures[size_t(k)] = std::current_exception();
                }
            }
        };
        std::vector<std::thread> helpers;
        for (int i = 0; i < taken; ++i) helpers.emplace_back(work);
        work();
        for (std::thread& t : helpers) t.join();
        m_spare += taken;
        for (const std::exception_ptr& failure : failures)
            if (failure) std::rethrow_exception(failure);
    }

    bool Any() const { return m_spare.load() > 0; }

private:
    std::atomic<int> m_spare{0};
};

}  // namespace contentgen
