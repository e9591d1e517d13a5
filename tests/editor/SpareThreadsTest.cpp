// The path designers' lent threads run every task once, give their places back, and pass a
// task's failure on to the one who asked.
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "SpareThreads.h"

using contentgen::SpareThreads;

namespace {

TEST(SpareThreadsTest, RunsEveryTaskOnceWithOrWithoutLentPlaces) {
    for (int lent : {0, 1, 3}) {
        SpareThreads spare;
        for (int i = 0; i < lent; ++i) spare.Lend();
        EXPECT_EQ(spare.Any(), lent > 0);
        for (int round = 0; round < 3; ++round) {
            std::vector<std::atomic<int>> runs(50);
            std::atomic<int> threads{0};
            const std::thread::id asker = std::this_thread::get_id();
            spare.Run(50, [&](int k) {
                ++runs[size_t(k)];
                if (std::this_thread::get_id() != asker) ++threads;
            });
            for (int k = 0; k < 50; ++k) EXPECT_EQ(runs[size_t(k)].load(), 1) << "lent " << lent << " task " << k;
            if (lent == 0) {
                EXPECT_EQ(threads.load(), 0) << "nothing lent, the asker runs all";
            }
            // The places are back for the next round.
            EXPECT_EQ(spare.Any(), lent > 0);
        }
    }
}

TEST(SpareThreadsTest, PassesATasksFailureOnAfterAllHaveRun) {
    SpareThreads spare;
    spare.Lend();
    spare.Lend();
    std::atomic<int> ran{0};
    EXPECT_THROW(spare.Run(20,
                           [&](int k) {
                               ++ran;
                               if (k == 7) throw std::runtime_error("task 7");
                           }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 20);
    EXPECT_TRUE(spare.Any());
}

}  // namespace
