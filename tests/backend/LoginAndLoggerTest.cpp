// The login's reply with a kept cloud account, and the HTTP client's log adapter.
#include <gtest/gtest.h>

#include "BackendTestFixture.h"
#include "backend/SondryHttpLogger.h"
#include "core/LogManager.h"

using namespace tamrik;
using backend_test::BackendTest;

namespace {

// Links whose cloud record the test fills in: an account id and token for the login to find. It
// also counts how often the user id is reported as changed.
struct CloudLinks : backend_test::TestLinks {
    int64_t cloudId = 0;
    std::optional<std::string> cloudToken;
    int userIdChanges = 0;
    int64_t CloudUserId() override { return cloudId; }
    std::optional<std::string> CloudUserToken() override { return cloudToken; }
    void UserIdChanged() override { ++userIdChanges; }
};

TEST_F(BackendTest, ALoginWithTheCloudAccountGetsThatAccountBackAndSendsTheWaitingBatch) {
    LogIn();
    const int64_t first = UserIdHelper::Instance().UserId();
    // Id and token are copied before the reset below, which makes the client look new while the
    // server still holds the account.
    const std::string token = *UserIdHelper::Instance().Token();
    // A new installation that finds the first account in its cloud record.
    UserIdHelper::Instance().SetUserId(0);
    UserIdHelper::Instance().SetToken(std::nullopt);
    CloudLinks cloud;
    cloud.cloudId = first;
    cloud.cloudToken = token;
    BackendLinks::Set(&cloud);
    auto a = Cmd();
    // Only an ordinary command is sent. The user id checked below shows that the caller logged in
    // by itself first.
    BackendCaller::Instance().Send(CommandList{a});
    ASSERT_TRUE(RunUntil([&] { return a->ends() == 1; }));
    EXPECT_EQ(a->successes, 1);
    EXPECT_EQ(UserIdHelper::Instance().UserId(), first);
    // Still one account: the login restored the first one and did not create a second.
    EXPECT_EQ(server->AccountCount(), 1);
    EXPECT_EQ(cloud.userIdChanges, 1);
    EXPECT_EQ(cloud.fullSyncs, 1);  // a restore asks for the server's progress
    EXPECT_TRUE(Logged("Restore requested."));

    // A wrong token gets a new account instead.
    UserIdHelper::Instance().SetUserId(0);
    // The cloud id still names the first account, so the token alone decides that a second one is
    // created.
    cloud.cloudToken = std::string("not-the-token");
    auto b = Cmd();
    BackendCaller::Instance().Send(CommandList{b});
    ASSERT_TRUE(RunUntil([&] { return b->ends() == 1; }));
    EXPECT_EQ(b->successes, 1);
    EXPECT_NE(UserIdHelper::Instance().UserId(), first);
    EXPECT_EQ(server->AccountCount(), 2);
    BackendLinks::Set(&links);
}

TEST_F(BackendTest, TheHttpLoggerPassesWarningsAndErrorsUnderItsTag) {
    SondryHttpLogger logger;
    logger.Verbose("Conn", "verbose-line");
    logger.Information("Conn", "info-line");
    // The placeholder has no argument and must come out as written, which shows the text is not
    // treated as a format.
    logger.Warning("Conn", "warn-line {0}");
    logger.Error("Conn", "err-line");
    logger.Exception("Conn", "ex-line", "boom");
    // Flushed first, so that the lines are there when the captured messages are read.
    LogManager::Flush();
    EXPECT_FALSE(Logged("verbose-line"));
    EXPECT_FALSE(Logged("info-line"));
    const std::string tag = LogManager::TagName(LogTags::HttpClient);
    int found = 0;
    for (const std::string& line : m_log->messages()) {
        for (const char* text : {"Conn: warn-line {0}", "Conn: err-line", "Conn: ex-line. Exception boom"}) {
            if (line.find(text) != std::string::npos) {
                ++found;
                EXPECT_NE(line.find(tag), std::string::npos) << line;
            }
        }
    }
    // One line for each of the three texts; a missing or a doubled line changes the count.
    EXPECT_EQ(found, 3);
    EXPECT_EQ(int(LogTags::HttpClient), 13);
}

}  // namespace
