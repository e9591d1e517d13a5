/*
 * Opens shared libraries by name at run time and looks up functions in them, checking both the
 * pointers returned and the number of errors logged. Each test starts its own log capture before
 * the first lookup, so the counts cover just that test's calls.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "engine/Debug.h"
#include "engine/LazyLibrary.h"
#include "support/EngineTest.h"

namespace engine_test {
namespace {

// A library name no run has opened yet, so each run of a test sees a first opening.
std::string MissingLibrary() {
    // The count tells repeats within one process apart, and the process id does so between
    // processes.
    static int count = 0;
    return "libtamrik-missing-" + std::to_string(getpid()) + "-" + std::to_string(++count) + ".so.0";
}

TEST(LazyLibrary, AMissingLibraryIsLoggedOnceAndEveryFunctionOfItIsNull) {
    testing_support::LogCapture log;
    const std::string file = MissingLibrary();
    EXPECT_EQ(engine::lazy::Open(file.c_str()), nullptr);
    ASSERT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(file));
    EXPECT_EQ(engine::lazy::Open(file.c_str()), nullptr);
    // getpid is a real function, so the null here comes from the library that failed to open; the
    // error count stays at 1.
    EXPECT_EQ(engine::lazy::Find(file.c_str(), "getpid"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST(LazyLibrary, AFunctionFoundIsTheLibrarysOwnAndAMissingOneIsLoggedByName) {
    testing_support::LogCapture log;
    // Calling the found pointer and comparing with the directly linked getpid shows that it leads
    // to a working function.
    auto* pid = reinterpret_cast<decltype(::getpid)*>(engine::lazy::Find("libc.so.6", "getpid"));
    ASSERT_NE(pid, nullptr);
    EXPECT_EQ(pid(), getpid());
    EXPECT_EQ(engine::lazy::Open("libc.so.6"), engine::lazy::Open("libc.so.6"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_EQ(engine::lazy::Find("libc.so.6", "tamrik_no_such_function"), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("tamrik_no_such_function"));
}

}  // namespace
}  // namespace engine_test
