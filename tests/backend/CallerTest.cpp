// The caller's gates: fast fails, the login in front of a batch, one request on the wire,
// dropped commands, numbering and send errors.
#include <gtest/gtest.h>

#include "BackendTestFixture.h"
#include "engine/net/Reachability.h"
#include "engine/Time.h"

using namespace tamrik;
using backend_test::BackendTest;
using loopback::Fault;

namespace {

// Sends batches through BackendCaller to the loopback server and checks how each command ended and
// how many requests arrived. A batch passes several gates in turn: it fails inside Send without
// network or cloud, waits for a login when there is no user id, and waits again while another
// request is on the wire. LoginInProgress and requestInFlight hold that state and have to be
// released on every way out, or later batches would be stuck. Tests that are not about the login
// call LogIn first, so that its request does not disturb their counts.
TEST_F(BackendTest, FastFailsWithoutNetworkOrCloudAndSendsNothing) {
    struct Row {
        bool network, cloud;
        // When both are missing the network is named as the reason, so it is checked before the
        // cloud.
        const char* reason;
    } rows[] = {{false, true, "Status:NoConnection"}, {true, false, "Status:WaitingCloudResponse"}, {false, false, "Status:NoConnection"}};
    for (const Row& row : rows) {
        // A mobile data connection counts as a connection just like the local network of SetUp.
        engine::Application::setInternetReachability(row.network ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                                                 : engine::NetworkReachability::NotReachable);
        links.cloudReady = row.cloud;
        auto a = Cmd();
        BackendCaller::Instance().Send(CommandList{a});
        EXPECT_EQ(a->failures, 1);  // at once, inside Send
        EXPECT_FALSE(a->lastReached);
        EXPECT_TRUE(Logged(row.reason));
    }
    // A few frames give a request that was wrongly queued the chance to show up before the count
    // is read.
    host().RunFrames(5);
    EXPECT_EQ(server->RequestCount(), 0);
    EXPECT_EQ(links.traceroutes, 0);
}

// The desktop's own reachability: a back end whose name does not resolve (the cable pulled)
// makes every batch fail at once, unsent; one on this machine is reachable.
TEST_F(BackendTest, AnUnreachableBackEndFailsBatchesAtOnceAndALoopbackOneIsReachable) {
    // The .invalid ending is reserved and does not resolve, so the result does not depend on the
    // machine's network. WaitForCheck is needed because the check runs on its own and its result
    // arrives later.
    engine::Reachability::Watch("http://backend.invalid:8080/");
    engine::Reachability::WaitForCheck();
    EXPECT_FALSE(NetworkHelper::IsThereConnection());
    auto a = Cmd();
    BackendCaller::Instance().Send(CommandList{a});
    EXPECT_EQ(a->failures, 1);
    EXPECT_TRUE(Logged("Status:NoConnection"));

    engine::Reachability::Watch(server->RootPoint());
    engine::Reachability::WaitForCheck();
    EXPECT_TRUE(NetworkHelper::IsThereConnection());
    auto b = Cmd();
    BackendCaller::Instance().Send(CommandList{b});
    ASSERT_TRUE(RunUntil([&] { return b->ends() == 1; }));
    EXPECT_EQ(b->successes, 1);
    EXPECT_EQ(server->RequestCount(), 2) << "the login, then the batch; nothing of the failed one";
    // Ends the watch this test began, so it does not go on into the tests that follow.
    engine::Reachability::Stop();
}

// A connection refused by a closed port still proves that the host was reached, whereas a name
// that does not resolve or text that is no address counts as not reachable.
TEST(Reachability, TellsAddressesOfThisMachineFromOnesThatCannotBeReached) {
    using engine::NetworkReachability;
    using engine::Reachability;
    // A closed port of the loopback still is this machine.
    EXPECT_NE(Reachability::CheckNow("http://127.0.0.1:1/"), NetworkReachability::NotReachable);
    EXPECT_NE(Reachability::CheckNow("https://[::1]/"), NetworkReachability::NotReachable);
    EXPECT_EQ(Reachability::CheckNow("https://backend.invalid/game/"), NetworkReachability::NotReachable);
    EXPECT_EQ(Reachability::CheckNow("not an address"), NetworkReachability::NotReachable);
}

// A check still on its way when the program ends (a window closed while the back end's host
// is being looked up) is waited for: the program ends with its own exit code, not an abort.
TEST(ReachabilityDeathTest, AProgramThatEndsDuringACheckExitsCleanly) {
    // The "threadsafe" style starts the test program anew for the child instead of only forking
    // it, which matters when other threads may already be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit runs the destructors of static objects while the check may still be busy.
    // Destroying a std::thread that was not joined would end the program through std::terminate,
    // and the exit code would not be 0. The empty text at the end accepts any error output.
    EXPECT_EXIT(
        {
            // A host that is looked up slowly and an address no one answers keep the check busy.
            engine::Reachability::Watch("http://10.255.255.1:9/");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// The first batch starts the login; the later ones find it under way and wait for it instead of
// starting their own.
TEST_F(BackendTest, ThreeBatchesWithoutAUserIdMakeOneLogin) {
    std::vector<std::shared_ptr<backend_test::TestCommand>> cmds;
    for (int i = 0; i < 3; ++i) {
        cmds.push_back(Cmd());
        BackendCaller::Instance().Send(CommandList{cmds.back()});
    }
    ASSERT_TRUE(RunUntil([&] { return cmds[0]->ends() + cmds[1]->ends() + cmds[2]->ends() == 3; }));
    for (auto& c : cmds) EXPECT_EQ(c->successes, 1);
    EXPECT_EQ(server->AccountCount(), 1);
    int logins = 0;
    for (const pb::BaseRequest& r : server->Requests())
        for (const auto& m : r.messages()) logins += m.type() == pb::LOGIN_MSG;
    EXPECT_EQ(logins, 1);
    // One login and three batches: waiting batches are sent one by one, not merged.
    EXPECT_EQ(server->RequestCount(), 4);
    EXPECT_TRUE(Logged("will wait!"));
    EXPECT_FALSE(BackendCaller::LoginInProgress);
    // The login's answer is kept.
    EXPECT_GT(UserIdHelper::Instance().UserId(), 0);
    EXPECT_TRUE(UserIdHelper::Instance().Token().has_value());
}

TEST_F(BackendTest, AFailedLoginFailsTheWaitingCommandsWithInitFailed) {
    // No one has logged in yet, so the first request, the one that meets this fault, is the login
    // and not the batch.
    server->PushFault(Fault{Fault::Kind::ResultCode, 1});
    auto a = Cmd(), b = Cmd();
    BackendCaller::Instance().Send(CommandList{a, b});
    ASSERT_TRUE(RunUntil([&] { return a->ends() == 1 && b->ends() == 1; }));
    EXPECT_EQ(a->failures, 1);
    EXPECT_EQ(b->failures, 1);
    EXPECT_TRUE(a->lastReached);  // through their own no-answer replies
    EXPECT_TRUE(Logged("Status:InitFailed"));
    // The id stays 0, so a later batch would try to log in again.
    EXPECT_EQ(UserIdHelper::Instance().UserId(), 0);
    EXPECT_FALSE(BackendCaller::LoginInProgress);
}

TEST_F(BackendTest, TwoSendsInOneFrameKeepOneRequestOnTheWire) {
    LogIn();
    // Holding the first answer back for 0.3 seconds leaves a clear gap in which the second batch
    // would overlap if it were not held.
    server->PushFault(Fault{Fault::Kind::Delay, 0, 0, 0.3});
    auto a = Cmd(), b = Cmd();
    BackendCaller::Instance().Send(CommandList{a});
    BackendCaller::Instance().Send(CommandList{b});
    ASSERT_TRUE(RunUntil([&] { return a->ends() == 1 && b->ends() == 1; }));
    EXPECT_EQ(a->successes, 1);
    EXPECT_EQ(b->successes, 1);
    // Counted on the server's side, so it shows what really arrived and not just what the caller
    // believes.
    EXPECT_EQ(server->MaxConcurrent(), 1);
    EXPECT_FALSE(Logged("A parallel request started"));
}

TEST_F(BackendTest, ARequestWithoutAnswerFor30SecondsNoLongerBlocksTheNext) {
    LogIn();
    const int base = server->RequestCount();
    BackendCaller::Instance().requestInFlight = true;  // as if an answer never came
    BackendCaller::Instance().requestStartTime = engine::Time::realtimeSinceStartupAsDouble();
    auto a = Cmd();
    BackendCaller::Instance().Send(CommandList{a});
    // 60 * 29 is 1740 frames, 29 seconds at 60 frames a second, so the block still holds. The next
    // wait carries the clock past 30 seconds and the batch goes out.
    host().RunFrames(60 * 29);
    EXPECT_EQ(server->RequestCount(), base);
    ASSERT_TRUE(RunUntil([&] { return a->ends() == 1; }));
    EXPECT_EQ(a->successes, 1);
    EXPECT_TRUE(Logged("A parallel request started due to no reply."));
}

// Numbers are given after the invalid commands are taken out. With gone1, kept1, gone2 and kept2
// the kept ones get 0 and 1, not 1 and 3, and the same numbers travel in the messages.
TEST_F(BackendTest, InvalidCommandsAreDroppedAndTheRestNumbered) {
    LogIn();
    auto gone1 = Cmd(), kept1 = Cmd(), gone2 = Cmd(), kept2 = Cmd(pb::SEND_EVENT_MSG);
    gone1->valid = gone2->valid = false;
    // This command expects no body in its answer, so ResponseType gives null and it still has to
    // end in success.
    kept2->readsBody = false;
    kept2->withBody = true;
    BackendCaller::Instance().Send(CommandList{gone1, kept1, gone2, kept2});
    ASSERT_TRUE(RunUntil([&] { return kept1->ends() == 1 && kept2->ends() == 1; }));
    // A dropped command gets neither a success nor a failure call, so its owner hears nothing.
    EXPECT_EQ(gone1->ends() + gone2->ends(), 0);
    EXPECT_EQ(kept1->Id, 0);
    EXPECT_EQ(kept2->Id, 1);
    const pb::BaseRequest last = server->Requests().back();
    ASSERT_EQ(last.messages_size(), 2);
    EXPECT_EQ(last.messages(1).type(), pb::SEND_EVENT_MSG);
    EXPECT_EQ(last.messages(1).id(), 1);

    // A batch of nothing but invalid commands sends nothing and frees the slot.
    auto none = Cmd();
    none->valid = false;
    const int before = server->RequestCount();
    BackendCaller::Instance().Send(CommandList{none});
    host().RunFrames(5);
    EXPECT_EQ(server->RequestCount(), before);
    EXPECT_EQ(none->ends(), 0);
    EXPECT_FALSE(BackendCaller::Instance().requestInFlight);
    EXPECT_TRUE(Logged("Commands are not needed anymore."));
}

// One command that throws while its message is built takes the whole batch with it: the other one
// could be built, yet it fails too. Both are told that the server was not reached.
TEST_F(BackendTest, ACommandThatCannotBuildFailsTheBatchUnreached) {
    LogIn();
    auto a = Cmd(), b = Cmd();
    b->throwOnBuild = true;
    const int before = server->RequestCount();
    BackendCaller::Instance().Send(CommandList{a, b});
    host().RunFrames(5);
    EXPECT_EQ(a->failures, 1);
    EXPECT_EQ(b->failures, 1);
    EXPECT_FALSE(a->lastReached);
    EXPECT_EQ(server->RequestCount(), before);
    // If the slot stayed taken, the next batch would be held back until the 30 seconds without an
    // answer had passed.
    EXPECT_FALSE(BackendCaller::Instance().requestInFlight);
}

// Init sends an empty batch. The first time that still brings about the login, which is the one
// request counted; the second time a user id exists and nothing is left to send.
TEST_F(BackendTest, InitLogsInOnceAndAnEmptyListSendsNothingElse) {
    BackendCaller::Instance().Init();
    ASSERT_TRUE(RunUntil([] { return UserIdHelper::Instance().UserId() > 0; }));
    host().RunFrames(5);
    EXPECT_EQ(server->RequestCount(), 1);
    BackendCaller::Instance().Init();
    host().RunFrames(5);
    EXPECT_EQ(server->RequestCount(), 1);
    EXPECT_TRUE(Logged("Empty request prevented."));
}

TEST_F(BackendTest, TheLoopbackBackEndKeepsItsAccountsAcrossARestart) {
    LogIn();
    const int64_t user = UserIdHelper::Instance().UserId();
    const std::string token = *UserIdHelper::Instance().Token();
    // The client's kept-alive connections are closed before the server stops, as in TearDown, so
    // that it can stop at once.
    engine::HttpClient::Shutdown();
    server->Stop();
    // Opening the same database file is what carries the accounts over. The new server may get
    // another port, so the root point is set again below.
    server = std::make_unique<loopback::LoopbackBackend>(dataDir() + "/server.db");
    ASSERT_GT(server->Start(), 0);
    BackendCaller::SetRootPoint(server->RootPoint());
    auto a = Cmd();
    BackendCaller::Instance().Send(CommandList{a});
    ASSERT_TRUE(RunUntil([&] { return a->ends() == 1; }));
    EXPECT_EQ(a->successes, 1);  // the same user and token are still known
    // Still one account: the batch used the stored id and token and no second login was made.
    EXPECT_EQ(server->AccountCount(), 1);
    EXPECT_EQ(UserIdHelper::Instance().UserId(), user);
    EXPECT_EQ(*UserIdHelper::Instance().Token(), token);
}

}  // namespace

namespace {

TEST_F(BackendTest, ABatchWaitsAsLongAsItsSlowestCommandAndAtLeast30Seconds) {
    struct Row {
        std::vector<int> timeouts;
        double total;
    } rows[] = {{{20, 15}, 30}, {{15}, 30}, {{45, 15}, 45}, {{}, 30}};
    for (const Row& row : rows) {
        CommandList list;
        for (int t : row.timeouts) {
            auto c = Cmd();
            c->timeout = t;
            list.push_back(c);
        }
        EXPECT_EQ(BackendCaller::TotalTimeout(list, 30), row.total);
    }
    // A new object shows the default values, since SetUp has shortened the ones of the shared
    // instance to 2 and 5.
    BackendCaller fresh;
    EXPECT_EQ(fresh.connectTimeout, 10);
    EXPECT_EQ(fresh.requestTimeout, 30);
    // The qualified call goes past TestCommand's own override to the default of the base class.
    EXPECT_EQ(backend_test::TestCommand{}.Command::GetTimeout(), 15);
}

TEST_F(BackendTest, FormFieldsArePostedEncoded) {
    engine::HttpRequest req;
    req.method = engine::HttpMethod::Post;
    req.url = BackendCaller::SalesData();
    // The note holds a space and an ampersand; sent as it is, the ampersand would end the field
    // and begin another one.
    req.formFields = {{"version", "17"}, {"note", "a b&c"}};
    req.headers = {{"Accept", "application/x-protobuf"}};
    std::optional<engine::HttpResponse> got;
    // The callback writes to a local variable by reference, so the test has to wait for the answer
    // before it leaves this scope.
    engine::HttpClient::Send(req, [&](const engine::HttpResponse& r) { got = r; });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    ASSERT_EQ(got->state, engine::HttpRequestState::Finished);
    pb::RemoteSaleData sales;
    ASSERT_TRUE(sales.ParseFromString(got->body));
    // The 17 sent as a form field comes back in the answer, now as a number in a protobuf message.
    EXPECT_EQ(sales.version(), 17);
}

}  // namespace

namespace {

TEST_F(BackendTest, ALoginAnswerWithoutAUserFailsTheWaitingBatchInsteadOfLoopingLogins) {
    // The login's answer reads, but every field of it is absent: the reply has no user.
    Fault empty{Fault::Kind::EmptyData};
    empty.times = -1;
    server->PushFault(empty);
    auto a = Cmd();
    BackendCaller::Instance().Send(CommandList{a});
    ASSERT_TRUE(RunUntil([&] { return a->ends() == 1; }));
    // The extra frames give a repeated login time to appear. The one request counted is the login,
    // so the batch itself was never sent.
    host().RunFrames(20);
    EXPECT_EQ(a->failures, 1);
    EXPECT_EQ(server->RequestCount(), 1);
    EXPECT_FALSE(BackendCaller::LoginInProgress);
}

}  // namespace
