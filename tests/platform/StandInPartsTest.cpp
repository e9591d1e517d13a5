// The parts the platform stand-ins are built from: the thread they call back from, the messages
// they send to a named scene object, and their file helpers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "platform/CallbackThread.h"
#include "platform/CloudStore.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformMessages.h"
#include "support/EngineTest.h"

namespace platform_test {
namespace {

using platform::CallbackThread;
using platform::PlatformFiles;
using platform::PlatformMessages;

// Exercises the platform pieces from the bottom up: a job queue on its own thread, text messages
// handed to scene components, and files in the data folder. Jobs go out through Post and are
// awaited with WaitIdle, while a sent message waits until the host runs a frame. Receiver records
// each delivery as method:text, so tests can compare whole strings. The cloud store tests join the
// two halves: keys are kept in a file, and a read request ends as a message to the proxy object.
TEST(CallbackThreadTest, JobsRunOffTheMainThreadInPostingOrderAndAThrowingJobStopsNoneAfterIt) {
    testing_support::LogCapture log;
    CallbackThread thread("stand-in");
    std::vector<int> order;  // written by the callback thread only, read after WaitIdle
    std::atomic<bool> offMain{true};
    const auto mainId = std::this_thread::get_id();
    for (int i = 0; i < 20; ++i) {
        // The index is copied because the loop moves on while jobs wait; the other locals are held
        // by reference, so every job must finish before they go out of scope.
        thread.Post([&, i] {
            // The flag is only ever cleared, so a single job on the main thread is enough to fail
            // the test.
            if (std::this_thread::get_id() == mainId) offMain = false;
            order.push_back(i);
            // The throw comes after the push, so 5 is still in the list; entries 6 to 19 prove the
            // thread outlived the exception.
            if (i == 5) throw std::runtime_error("job five failed");
        });
    }
    // This wait is what makes the unlocked vector readable here: no job can still be pushing to
    // it.
    thread.WaitIdle();
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(i);
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(offMain);
    EXPECT_TRUE(log.Contains("stand-in: job five failed")) << log.Tail(5);
}

TEST(CallbackThreadTest, AfterShutDownAPostIsIgnoredAndWaitingReturns) {
    CallbackThread thread("stand-in");
    std::atomic<int> ran{0};
    thread.Post([&] { ++ran; });
    // Waiting first makes the count 1 before the shut-down, so the result does not depend on what
    // Shutdown does with queued jobs.
    thread.WaitIdle();
    thread.Shutdown();
    thread.Post([&] { ++ran; });
    thread.WaitIdle();  // must not block on a job that never runs
    thread.Shutdown();  // a second shut-down is harmless
    EXPECT_EQ(ran.load(), 1);
}

TEST(CallbackThreadTest, AJobWaitingOnItsOwnThreadDoesNotDeadlock) {
    CallbackThread thread("stand-in");
    std::atomic<bool> done{false};
    thread.Post([&] {
        // The running job is itself unfinished work, so a plain wait for an idle queue could never
        // end here. A failure would show as a hang, not as a failed check.
        thread.WaitIdle();
        done = true;
    });
    thread.WaitIdle();
    EXPECT_TRUE(done);
}

// A component that records the platform messages it receives; one may destroy another
// receiver of the same object when it gets its message.
class Receiver : public engine::Component, public platform::IPlatformMessageReceiver {
public:
    void OnPlatformMessage(const std::string& method, const std::string& text) override {
        // Recording comes before the destruction, so the destroying receiver has its own entry
        // whatever happens to the victim.
        got.push_back(method + ":" + text);
        if (victim) engine::Object::Destroy(victim);
    }
    std::vector<std::string> got;
    Receiver* victim = nullptr;
};

// Has no message interface; placed between two receivers, it shows that delivery passes over such
// components and goes on.
class Bystander : public engine::Component {};

class PlatformMessagesTest : public testing_support::EngineTest {};

TEST_F(PlatformMessagesTest, AMessageReachesEveryReceiverOfTheNamedObjectAtTheNextFrameStart) {
    engine::GameObject* target = engine::GameObject::Create("NativeProxy");
    auto* first = target->AddComponent<Receiver>();
    target->AddComponent<Bystander>();
    auto* second = target->AddComponent<Receiver>();
    engine::GameObject* other = engine::GameObject::Create("OtherObject");
    auto* elsewhere = other->AddComponent<Receiver>();

    // Sending from a second thread and joining it means Send has returned before the empty check,
    // so the message can only be waiting in a queue.
    std::thread sender([] { PlatformMessages::Send("NativeProxy", "OnBackupRestore", "record"); });
    sender.join();
    EXPECT_TRUE(first->got.empty()) << "delivered before a frame ran";
    host().RunFrames(1);
    EXPECT_EQ(first->got, std::vector<std::string>{"OnBackupRestore:record"});
    EXPECT_EQ(second->got, std::vector<std::string>{"OnBackupRestore:record"});
    EXPECT_TRUE(elsewhere->got.empty());
    host().RunFrames(2);
    EXPECT_EQ(first->got.size(), 1u) << "delivered twice";
}

TEST_F(PlatformMessagesTest, AMessageToAnObjectThatIsGoneIsDropped) {
    engine::GameObject* target = engine::GameObject::Create("NativeProxy");
    target->AddComponent<Receiver>();
    // The order matters: the message is already waiting when its target is destroyed.
    PlatformMessages::Send("NativeProxy", "OnBackupRestore", "late");
    engine::Object::Destroy(target);
    host().RunFrames(2);
    EXPECT_EQ(engine::GameObject::Find("NativeProxy"), nullptr);
    EXPECT_EQ(m_log->Count(engine::LogType::Exception), 0) << m_log->Tail(5);
}

TEST_F(PlatformMessagesTest, AReceiverDestroyedByAnEarlierOneDuringDeliveryIsSkipped) {
    engine::GameObject* target = engine::GameObject::Create("NativeProxy");
    auto* first = target->AddComponent<Receiver>();
    auto* second = target->AddComponent<Receiver>();
    auto* third = target->AddComponent<Receiver>();
    // The first receiver destroys the second in the middle of delivery; the third must still get
    // its message. The second's own list is not read afterwards, since that component has been
    // destroyed.
    first->victim = second;
    PlatformMessages::Send("NativeProxy", "OnPurchase", "coins");
    host().RunFrames(1);
    EXPECT_EQ(first->got.size(), 1u);
    EXPECT_EQ(third->got, std::vector<std::string>{"OnPurchase:coins"});
}

TEST(PlatformFilesTest, DateTimeTextIsTheCivilDateAndTimeOfTheMicroseconds) {
    struct Case {
        int64_t micros;
        const char* text;
    };
    // Seconds are multiplied as LL because the products need 64 bits: 951782400 * 1000000 is about
    // 9.5e14. In the last row the extra 500000 is half a second, which must not round the time up
    // into the new year.
    const Case cases[] = {
        {0, "1970-01-01 00:00:00"},
        {999999, "1970-01-01 00:00:00"},               // parts of a second are cut off
        {-1, "1969-12-31 23:59:59"},                   // before 1970 it rounds down, not to zero
        {-86400LL * 1000000, "1969-12-31 00:00:00"},
        {951782400LL * 1000000, "2000-02-29 00:00:00"},  // a leap day of a century divisible by 400
        {4107542399LL * 1000000, "2100-02-28 23:59:59"},  // 2100 has no leap day
        {4107542400LL * 1000000, "2100-03-01 00:00:00"},
        {1798761599LL * 1000000 + 500000, "2026-12-31 23:59:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlatformFiles::DateTimeText(c.micros), c.text) << c.micros;
}

class PlatformFilesInFolderTest : public testing_support::EngineTest {};

TEST_F(PlatformFilesInFolderTest, AnAtomicWriteReplacesTheWholeTextAndKeepsTheFileToItsOwner) {
    const std::string path = PlatformFiles::InDataFolder("stand_in.json");
    EXPECT_EQ(path, dataDir() + "/stand_in.json");
    EXPECT_FALSE(PlatformFiles::ReadAll(path).has_value());
    ASSERT_TRUE(PlatformFiles::WriteAtomically(path, "a long first text that the second must not leave behind"));
    ASSERT_TRUE(PlatformFiles::WriteAtomically(path, "short"));
    // The fallback text tells a missing file from one that exists but is empty.
    EXPECT_EQ(PlatformFiles::ReadAll(path).value_or("<none>"), "short");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The 0777 mask removes the file type bits, leaving 0600: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Missing parent folders are not created; the write reports false instead.
    EXPECT_FALSE(PlatformFiles::WriteAtomically(dataDir() + "/no/such/folder/file", "x"));
}

TEST_F(PlatformFilesInFolderTest, AppendedLinesEachEndWithANewline) {
    const std::string path = PlatformFiles::InDataFolder("reports.jsonl");
    ASSERT_TRUE(PlatformFiles::AppendLine(path, "{\"a\":1}"));
    ASSERT_TRUE(PlatformFiles::AppendLine(path, "{\"b\":2}"));
    // The first append also creates the file. The newline follows each record rather than
    // separating them, so the last line is complete too.
    EXPECT_EQ(PlatformFiles::ReadAll(path).value_or("<none>"), "{\"a\":1}\n{\"b\":2}\n");
    EXPECT_FALSE(PlatformFiles::AppendLine(dataDir() + "/no/such/folder/file", "x"));
}

TEST_F(PlatformFilesInFolderTest, TheCloudStoreKeepsEveryKeyAndLeavesAnUnreadableFileAsItIs) {
    using platform::CloudStore;
    ASSERT_TRUE(CloudStore::Write("user", "first"));
    ASSERT_TRUE(CloudStore::Write("other", "kept"));
    // All keys share one file, so rewriting one key has to carry the others over.
    ASSERT_TRUE(CloudStore::Write("user", "second"));
    EXPECT_EQ(CloudStore::Read("user").value_or("<none>"), "second");
    EXPECT_EQ(CloudStore::Read("other").value_or("<none>"), "kept");
    EXPECT_FALSE(CloudStore::Read("absent").has_value());

    // Written past the store, straight to its file, to leave JSON that ends inside a string.
    ASSERT_TRUE(PlatformFiles::WriteAtomically(CloudStore::FilePath(), "{\"user\": \"cut off"));
    EXPECT_FALSE(CloudStore::Read("user").has_value());
    // Starting afresh from an empty object would lose whatever the damaged text still holds, so
    // the write is refused and the file must stay byte for byte the same.
    EXPECT_FALSE(CloudStore::Write("user", "third"));
    EXPECT_EQ(PlatformFiles::ReadAll(CloudStore::FilePath()).value_or("<none>"), "{\"user\": \"cut off");
    EXPECT_TRUE(m_log->Contains("is not a JSON object")) << m_log->Tail(5);
}

TEST_F(PlatformFilesInFolderTest, AReadRequestAnswersTheProxyObjectAtTheNextFrameAndNothingForAnAbsentKey) {
    using platform::CloudStore;
    engine::GameObject* proxy = engine::GameObject::Create(CloudStore::kProxyObject);
    auto* receiver = proxy->AddComponent<Receiver>();
    ASSERT_TRUE(CloudStore::Write("user", "record"));
    // The absent key is asked for first, so an empty or error answer to it would show up as an
    // extra entry in the exact comparison below.
    CloudStore::RequestRead("absent");
    CloudStore::RequestRead("user");
    host().RunFrames(1);
    EXPECT_EQ(receiver->got, std::vector<std::string>{std::string(CloudStore::kRestoreMessage) + ":record"});
}

}  // namespace
}  // namespace platform_test
