// The engine console's handlers: one removed is never called after its removal returns, even
// while another thread is calling it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/Debug.h"

namespace {

TEST(DebugHandlers, ARemovalWaitsForACallUnderWayOnAnotherThread) {
    std::atomic<int> stage{0};
    const int id = engine::Debug::AddHandler([&stage](const std::string&, const std::string&, engine::LogType) {
        stage = 1;
        while (stage.load() != 2) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stage = 3;  // the handler's owner is still needed up to here
    });
    engine::Debug::SetConsoleEnabled(false);
    std::thread logger([] { engine::Debug::LogWarning("a line from another thread"); });
    while (stage.load() != 1) std::this_thread::yield();
    stage = 2;
    engine::Debug::RemoveHandler(id);
    EXPECT_EQ(stage.load(), 3) << "the removal returned while the call was under way";
    logger.join();
    engine::Debug::SetConsoleEnabled(true);
    engine::Debug::LogWarning("after the removal");
    EXPECT_EQ(stage.load(), 3);
}

}  // namespace
