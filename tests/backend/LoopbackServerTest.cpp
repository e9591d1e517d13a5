// The loopback back end as a server left running: bounded records, a body limit, slow and
// stalled connections cut, an owner-only database file, the calendar clock it is given.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "LoopbackBackend.h"

namespace {

namespace fs = std::filesystem;
namespace pb = zorbel::protobuf::message;

// Gives each test its own temporary directory for database files and program output, removed
// afterwards. The static helpers build a login batch and drive a bare socket, for cases where a
// normal HTTP client would finish its request too properly.
class LoopbackServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place and returns a
        // pointer to the same buffer.
        char pattern[] = "/tmp/tamrik-loopback-test-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    void TearDown() override {
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A batch with one empty login message and no user. Each one handled creates a new account,
    // even for the same device id: four of them give four accounts in the first test.
    static std::string LoginBatch() {
        pb::BaseRequest request;
        request.set_deviceid("test-device");
        pb::GenericMessage* m = request.add_messages();
        m->set_id(1);
        m->set_type(pb::LOGIN_MSG);
        m->set_data(pb::LoginMessage().SerializeAsString());
        return request.SerializeAsString();
    }
    // The caller owns the returned descriptor and has to close it.
    static int Connect(int port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(uint16_t(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        return fd;
    }
    // Sends `text` a byte every `pause` until the server closes the connection; the bytes sent.
    static size_t DripUntilClosed(int fd, const std::string& text, std::chrono::milliseconds pause) {
        size_t sent = 0;
        for (; sent < text.size(); ++sent) {
            // MSG_NOSIGNAL makes a write to a closed connection return an error; otherwise SIGPIPE
            // would end the whole test program.
            if (::send(fd, text.data() + sent, 1, MSG_NOSIGNAL) != 1) break;
            std::this_thread::sleep_for(pause);
            char c;
            // Zero means the server closed the connection. With nothing to read the call returns
            // -1 and the loop goes on. Leaving here does not count the byte just sent, so a cut
            // request gives less than the full length even when the close is seen after the last
            // byte.
            if (::recv(fd, &c, 1, MSG_DONTWAIT) == 0) break;
        }
        return sent;
    }
    std::string dir;
};

TEST_F(LoopbackServerTest, KeepsOnlyTheNewestBatchesItIsAskedToKeep) {
    loopback::ServerOptions options;
    options.keptRequests = 3;
    loopback::LoopbackBackend server(":memory:", options);
    int status = 0;
    // Four logins, then a body that does not parse. The raw record keeps the last two logins and
    // the bad body, while the parsed record keeps the last three logins, so the two are bounded
    // separately.
    for (int i = 0; i < 5; ++i) server.Handle(i == 4 ? std::string("\xff not a batch") : LoginBatch(), &status);
    EXPECT_EQ(server.RequestCount(), 5);
    ASSERT_EQ(server.RawBodies().size(), 3u);
    EXPECT_EQ(server.RawBodies().back(), "\xff not a batch");
    EXPECT_EQ(server.Requests().size(), 3u) << "the newest three that parsed";
    EXPECT_EQ(server.AccountCount(), 4);

    // Keeping nothing must not stop the work: the login is still handled and its account created.
    options.keptRequests = 0;
    loopback::LoopbackBackend quiet(":memory:", options);
    quiet.Handle(LoginBatch(), &status);
    EXPECT_TRUE(quiet.RawBodies().empty());
    EXPECT_TRUE(quiet.Requests().empty());
    EXPECT_EQ(quiet.AccountCount(), 1);
}

TEST_F(LoopbackServerTest, ABodyOverTheLimitIsRefusedWith413) {
    loopback::ServerOptions options;
    options.maxBodyBytes = 4096;
    loopback::LoopbackBackend server(":memory:", options);
    const int port = server.Start();
    ASSERT_GT(port, 0);
    httplib::Client client("127.0.0.1", port);
    // 5000 bytes against a limit of 4096; the login batch sent afterwards fits.
    auto big = client.Post("/game/common.action", std::string(5000, 'x'), "application/x-protobuf");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413);
    EXPECT_EQ(server.RequestCount(), 0) << "a refused body is never answered";
    auto small = client.Post("/game/common.action", LoginBatch(), "application/x-protobuf");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->status, 200);
    EXPECT_EQ(server.AccountCount(), 1);
}

// A client that brings its request a byte at a time, each byte well within the read time-out,
// is cut once the request's deadline passes; so is one that connects and sends nothing. With
// every answering thread taken by such clients, a batch is still answered once they are cut.
TEST_F(LoopbackServerTest, SlowAndStalledConnectionsAreCut) {
    loopback::ServerOptions options;
    // Two threads, one for the stalled and one for the slow connection, so none is left over for
    // the batch at the end.
    options.threads = 2;
    options.requestSeconds = 1;
    options.ioSeconds = 1;
    options.keepAliveSeconds = 1;
    loopback::LoopbackBackend server(":memory:", options);
    const int port = server.Start();
    ASSERT_GT(port, 0);
    // 76 bytes at 300 ms each would take about 23 seconds. Each pause is below the one second of
    // ioSeconds, so it is the one-second limit for the whole request that has to cut it.
    const std::string head = "POST /game/common.action HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n0123456789";
    const int stalled = Connect(port);
    const int slow = Connect(port);
    const size_t sent = DripUntilClosed(slow, head, std::chrono::milliseconds(300));
    EXPECT_LT(sent, head.size()) << "the slow request was answered instead of cut";
    char c;
    // This read blocks until the server acts. Only an orderly close gives 0; an answer would give
    // 1 and an error -1.
    EXPECT_EQ(::recv(stalled, &c, 1, 0), 0) << "the silent connection was closed";
    ::close(slow);
    ::close(stalled);
    httplib::Client client("127.0.0.1", port);
    auto res = client.Post("/game/common.action", LoginBatch(), "application/x-protobuf");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

TEST_F(LoopbackServerTest, TheDatabaseFileIsReadableByItsOwnerOnly) {
    const std::string fresh = dir + "/fresh.db";
    { loopback::LoopbackBackend server(fresh); }
    // The server above lived only inside its braces, so the file is examined after it has shut
    // down. The word struct is needed because a function has the same name.
    struct stat st {};
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A file an older server made open to everyone is closed up when it is used again.
    const std::string old = dir + "/old.db";
    { std::ofstream(old).flush(); }
    ::chmod(old.c_str(), 0644);
    { loopback::LoopbackBackend server(old); }
    ASSERT_EQ(::stat(old.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// The program refuses options it cannot honour instead of listening somewhere else.
TEST_F(LoopbackServerTest, TheProgramTakesOnlyPortsAndAddressesItCanUse) {
    const std::string program = TAMRIK_BACKEND_PROGRAM;
    const std::pair<const char*, const char*> refused[] = {
        {"--port", "99999"}, {"--port", "abc"}, {"--port", "80x"}, {"--port", "-1"}, {"--port", ""},
        {"--host", "localhost"}, {"--host", "999.1.1.1"}, {"--keep-requests", "many"},
    };
    for (auto [option, value] : refused) {
        // The quotes keep an empty value as an argument of its own. Both output streams go to one
        // file, which each run overwrites.
        const std::string command = program + " " + option + " '" + value + "' --db " + dir + "/x.db >" + dir +
                                    "/out 2>&1";
        const int rc = std::system(command.c_str());
        // system() returns a wait status, and its exit code may only be read when the process
        // ended normally.
        ASSERT_TRUE(WIFEXITED(rc)) << option << " " << value;
        // Exactly 2, so a crash or a program that could not be started does not pass as a refusal.
        // A value like "80x" must not be read as port 80.
        EXPECT_EQ(WEXITSTATUS(rc), 2) << option << " " << value;
        std::ifstream out(dir + "/out");
        const std::string said((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
        EXPECT_EQ(said.find("listening"), std::string::npos) << said;
    }
}

TEST_F(LoopbackServerTest, ServerTimesAndTheTimeLeftOfEventsFollowTheClockItIsGiven) {
    // The clock starts 400 ms past a full second, so times in milliseconds and time left in
    // seconds are both checked off a round value. It is declared before the server because the
    // callback holds a reference to it.
    std::atomic<int64_t> now{1767607200LL * 1000 + 400};
    loopback::ServerOptions options;
    options.clockMillis = [&] { return now.load(); };
    loopback::LoopbackBackend server(dir + "/server.db", options);
    int status = 0;
    pb::BaseResponse loggedIn;
    ASSERT_TRUE(loggedIn.ParseFromString(server.Handle(LoginBatch(), &status)));
    ASSERT_EQ(loggedIn.messages_size(), 1);
    pb::LoginResponseMessage login;
    ASSERT_TRUE(login.ParseFromString(loggedIn.messages(0).data()));
    EXPECT_EQ(login.servertime(), now.load());

    // One batch of a ping and the events; the ping's server time and each event's time left.
    auto ask = [&](int64_t* serverTime) {
        // Sends the batch as the account that logged in above. If the answer has the wrong shape,
        // the map comes back empty and serverTime keeps its old value.
        pb::BaseRequest request;
        request.set_deviceid("test-device");
        *request.mutable_user() = login.user();
        for (int32_t type : {int32_t(pb::PING_MSG), int32_t(pb::GET_EVENTS_MSG)}) {
            pb::GenericMessage* m = request.add_messages();
            m->set_id(type);
            m->set_type(type);
        }
        pb::BaseResponse answer;
        EXPECT_TRUE(answer.ParseFromString(server.Handle(request.SerializeAsString(), &status)));
        std::map<int64_t, int64_t> left;
        pb::PingResponseMessage ping;
        pb::GetEventsResponseMessage events;
        EXPECT_EQ(answer.messages_size(), 2);
        if (answer.messages_size() != 2 || !ping.ParseFromString(answer.messages(0).data()) ||
            !events.ParseFromString(answer.messages(1).data()))
            return left;
        *serverTime = ping.servertime();
        for (const pb::EventData& e : events.events()) left[e.id()] = e.duration();
        return left;
    };
    using Left = std::map<int64_t, int64_t>;
    int64_t serverTime = 0;
    // The week-long event the server starts with ends a week after its start on this clock.
    now += 3000;
    // Three seconds have passed since the server started: 604800 - 3 = 604797 left.
    EXPECT_EQ(ask(&serverTime), (Left{{1, 604800 - 3}}));
    EXPECT_EQ(serverTime, now.load());

    pb::EventData event;
    event.set_id(5);
    event.set_type(1);
    event.set_duration(100);
    // The 100 seconds start at this call. After 40 seconds 60 are left, after 99 one is left, and
    // at 100 the event is gone from the list.
    server.SetEvents({event});
    now += 40 * 1000;
    EXPECT_EQ(ask(&serverTime), (Left{{5, 60}}));
    EXPECT_EQ(serverTime, now.load());
    now += 59 * 1000;
    EXPECT_EQ(ask(&serverTime), (Left{{5, 1}}));
    now += 1000;
    EXPECT_EQ(ask(&serverTime), Left{}) << "an event is not listed once its end is reached";
    // The clock may be set back: the event runs again for the time left.
    now -= 30 * 1000;
    // 100 - 30 = 70 seconds have passed, so 30 are left. An ended event is therefore only left out
    // of the answer, not deleted.
    EXPECT_EQ(ask(&serverTime), (Left{{5, 30}}));
    EXPECT_EQ(serverTime, now.load());
}

TEST_F(LoopbackServerTest, AnInventoryWithoutUnlimitedLivesKeepsTheOnesTheAccountHolds) {
    loopback::LoopbackBackend server(dir + "/server.db");
    int status = 0;
    pb::BaseResponse loggedIn;
    ASSERT_TRUE(loggedIn.ParseFromString(server.Handle(LoginBatch(), &status)));
    pb::LoginResponseMessage login;
    ASSERT_EQ(loggedIn.messages_size(), 1);
    ASSERT_TRUE(login.ParseFromString(loggedIn.messages(0).data()));
    // Sends an inventory (unlimited lives only when given); the answer's unlimited lives.
    int32_t syncId = loggedIn.syncid();
    // A failed exchange returns no value, which equals none of the numbers expected below, so it
    // shows up as a failure there.
    auto sync = [&](int coins, std::optional<int32_t> unlimited) -> std::optional<int32_t> {
        pb::BaseRequest request;
        request.set_deviceid("test-device");
        request.set_syncid(syncId);
        *request.mutable_user() = login.user();
        pb::SyncInventoryMessage body;
        body.mutable_inventory()->set_coins(coins);
        // The field is set only when a value is given, so leaving it out and sending 0 can be
        // tested apart.
        if (unlimited) body.mutable_inventory()->set_unlimitedlife(*unlimited);
        pb::GenericMessage* m = request.add_messages();
        m->set_id(1);
        m->set_type(pb::SYNC_INVENTORY_MSG);
        m->set_data(body.SerializeAsString());
        pb::BaseResponse answer;
        pb::SyncInventoryResponseMessage r;
        if (!answer.ParseFromString(server.Handle(request.SerializeAsString(), &status)) || answer.messages_size() != 1 ||
            !r.ParseFromString(answer.messages(0).data()))
            return std::nullopt;
        // The next request must carry the sync id of the latest answer, so the calls below depend
        // on their order.
        syncId = answer.syncid();
        return r.unlimitedlife();
    };
    EXPECT_EQ(sync(100, std::nullopt), 0) << "an account that never had unlimited lives has none";
    EXPECT_EQ(sync(400, 7200), 7200);
    EXPECT_EQ(sync(450, std::nullopt), 7200) << "a later inventory without them ended the bought unlimited lives";
    EXPECT_EQ(sync(455, 0), 7200) << "the device's record with every field written carries 0 for them";
    EXPECT_EQ(sync(450, -1), -1) << "the device ends them by sending -1";
    // The -1 is kept like any other value: an inventory without the field brings back neither 7200
    // nor 0.
    EXPECT_EQ(sync(460, std::nullopt), -1);
}

TEST_F(LoopbackServerTest, AMessageOfTheLargestTypeIsRefusedUnderItsOwnTypeAndTheRestAnswered) {
    loopback::LoopbackBackend server(":memory:");
    pb::BaseRequest request;
    ASSERT_TRUE(request.ParseFromString(LoginBatch()));
    pb::GenericMessage* odd = request.add_messages();
    odd->set_id(2);
    // A normal reply has the request's type plus one, as the login's does below. For the largest
    // int32 that sum would overflow, so the refusal carries the type unchanged.
    odd->set_type(std::numeric_limits<int32_t>::max());
    int status = 0;
    pb::BaseResponse answer;
    ASSERT_TRUE(answer.ParseFromString(server.Handle(request.SerializeAsString(), &status)));
    ASSERT_EQ(answer.messages_size(), 2);
    EXPECT_EQ(answer.messages(0).type(), pb::LOGIN_MSG + 1);
    // The login succeeds although its neighbour is refused: a bad message fails alone, not the
    // whole batch.
    EXPECT_EQ(answer.messages(0).resultcode(), pb::RESULT_SUCCESS);
    EXPECT_EQ(answer.messages(1).id(), 2);
    EXPECT_EQ(answer.messages(1).type(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(answer.messages(1).resultcode(), pb::RESULT_FAIL_GENERIC);
}

}  // namespace
