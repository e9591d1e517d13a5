// Batches over real sockets to the loopback back end: how the HTTP outcome and the result
// codes end each command, and the account-level answers.
#include <gtest/gtest.h>

#include "BackendTestFixture.h"
#include "StalledListener.h"
#include "data/FastPropertiesHelper.h"

using namespace tamrik;
using backend_test::BackendTest;
using backend_test::TestCommand;
using loopback::Fault;

namespace {

// One row of the outcome table: the faults to inject and how a batch of two commands must end
// under them.
struct OutcomeCase {
    // Becomes part of the test's name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<Fault> faults;
    // Per command of a two-command batch: success operation ran (else a failure ended it).
    bool firstSucceeds, secondSucceeds;
    // Compared only when the first command fails; in the rows where it succeeds the value has no
    // effect.
    bool reached;              // what FailedAndNoReply saw
    // Null skips the log check, for rows in which the batch as a whole went through.
    const char* loggedReason;  // the reason in the log, when the batch failed as a whole
    bool traceroute;
};

class OutcomeTest : public BackendTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Each command must end exactly once, whatever the fault. The first command reads its answer body
// and the second does not, so a fault on missing data can be tried against both kinds.
TEST_P(OutcomeTest, EndsEveryCommandOnceWithTheBatchDecision) {
    const OutcomeCase& c = GetParam();
    LogIn();
    // Cleared after the login, so the count at the end belongs to this batch alone.
    links.traceroutes = 0;
    // Pushed after the login as well; otherwise the login's own request could use up the fault
    // meant for the batch.
    for (const Fault& f : c.faults) server->PushFault(f);
    auto a = Cmd();
    auto b = Cmd(pb::SEND_EVENT_MSG);
    b->withBody = true;
    b->readsBody = false;
    BackendCaller::Instance().Send(CommandList{a, b});
    ASSERT_TRUE(RunUntil([&] { return a->ends() == 1 && b->ends() == 1; })) << c.name;
    // The extra frames give a second, wrong end the time to show up before the counters are
    // checked again.
    host().RunFrames(3);
    EXPECT_EQ(a->ends(), 1);
    EXPECT_EQ(b->ends(), 1);
    EXPECT_EQ(a->successes, c.firstSucceeds ? 1 : 0) << c.name;
    EXPECT_EQ(b->successes, c.secondSucceeds ? 1 : 0) << c.name;
    if (!c.firstSucceeds) {
        EXPECT_EQ(a->lastReached, c.reached) << c.name;
    }
    if (c.loggedReason) {
        EXPECT_TRUE(Logged(std::string("Status:") + c.loggedReason)) << c.name;
    }
    // At most one traceroute per batch, even when both of its commands fail.
    EXPECT_EQ(links.traceroutes, c.traceroute ? 1 : 0) << c.name;
    // The flag has to be down again after every outcome, or later batches would find a request
    // still in flight.
    EXPECT_FALSE(BackendCaller::Instance().requestInFlight);
}

// Makes the server answer the whole batch with this result code.
Fault Code(int code) { return Fault{Fault::Kind::ResultCode, code}; }
// The index picks the message within the batch that the fault hits, counted from 0; faults on the
// whole batch leave it at 0.
Fault On(Fault::Kind kind, int index = 0) {
    Fault f{kind};
    f.index = index;
    return f;
}

// Three groups. Result codes fail both commands as not reached and ask for a traceroute; codes 8,
// 10 and -3 share one logged reason. A deleted user or an unreadable body also fails both, but as
// reached and without a traceroute. Faults on a single message leave the other command alone. An
// HTTP 500 with a readable body still succeeds, and in the last row index 1 hits the command that
// reads no body, so its missing data does no harm.
INSTANTIATE_TEST_SUITE_P(
    StateAndResult, OutcomeTest,
    ::testing::Values(
        OutcomeCase{"success", {}, true, true, true, nullptr, false},
        OutcomeCase{"fail_generic", {Code(1)}, false, false, false, "ResultFailGeneric", true},
        OutcomeCase{"parse_error", {Code(2)}, false, false, false, "ResultFailParseError", true},
        OutcomeCase{"maintenance", {Code(3)}, false, false, false, "ResultUnderMaintenance", true},
        OutcomeCase{"no_such_user", {Code(4)}, false, false, false, "ResultNoSuchUser", true},
        OutcomeCase{"invalid_token", {Code(5)}, false, false, false, "ResultInvalidToken", true},
        OutcomeCase{"fb_scenario", {Code(6)}, false, false, false, "ResultInvalidFbConnectScenario", true},
        OutcomeCase{"throttle", {Code(8)}, false, false, false, "ResultUnknownBackendStatus", true},
        OutcomeCase{"unknown_code", {Code(10)}, false, false, false, "ResultUnknownBackendStatus", true},
        OutcomeCase{"negative_code", {Code(-3)}, false, false, false, "ResultUnknownBackendStatus", true},
        OutcomeCase{"deleted_user", {On(Fault::Kind::DeletedUser)}, false, false, true, "ResultUnknownBackendStatus", false},
        OutcomeCase{"http_500_with_body", {On(Fault::Kind::Http500)}, true, true, true, nullptr, false},
        OutcomeCase{"not_protobuf", {On(Fault::Kind::NotProtobuf)}, false, false, true, "HttpFinished", false},
        // Per-message faults: the request succeeds, the one command's reply fails (reached).
        OutcomeCase{"missing_id", {On(Fault::Kind::MissingId)}, false, true, true, nullptr, false},
        OutcomeCase{"wrong_type", {On(Fault::Kind::WrongType)}, false, true, true, nullptr, false},
        OutcomeCase{"bad_data", {On(Fault::Kind::BadData)}, false, true, true, nullptr, false},
        OutcomeCase{"missing_data", {On(Fault::Kind::MissingData)}, false, true, true, nullptr, false},
        OutcomeCase{"duplicate_id_first_counts", {On(Fault::Kind::DuplicateId)}, true, true, true, nullptr, false},
        OutcomeCase{"bodiless_answer_without_data", {On(Fault::Kind::MissingData, 1)}, true, true, true, nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Puts the faulty message in the middle of three, so the commands on both sides show that answers
// are matched one by one and that a bad one does not shift or stop the rest.
TEST_F(BackendTest, PerMessageFaultsGiveTheirReplyReasons) {
    LogIn();
    struct Row {
        Fault::Kind kind;
        ReplyReason reason;
    } rows[] = {{Fault::Kind::MissingId, ReplyReason::NoId},
                {Fault::Kind::WrongType, ReplyReason::MsgTypeNotCorrect},
                {Fault::Kind::BadData, ReplyReason::CanNotDeserialize},
                {Fault::Kind::MissingData, ReplyReason::CanNotDeserialize}};
    for (const Row& row : rows) {
        // Index 1 is the second message, which belongs to b.
        server->PushFault(On(row.kind, 1));
        auto a = Cmd(), b = Cmd(), c = Cmd();
        BackendCaller::Instance().Send(CommandList{a, b, c});
        // Summed over all three: with 2 successes and 1 failure the total is 3.
        ASSERT_TRUE(RunUntil([&] { return a->ends() + b->ends() + c->ends() == 3; }));
        EXPECT_EQ(a->successes, 1);
        EXPECT_EQ(c->successes, 1);
        // A reply exists even when no answer could be matched or read; it carries the reason,
        // while the failure is counted on the command.
        ASSERT_TRUE(b->reply);
        EXPECT_EQ(b->reply->GetReplyReason(), row.reason);
        EXPECT_EQ(b->failures, 1);
        EXPECT_TRUE(a->answer && a->answer->has_servertime());
    }
}

// A write moves the account's sync id on the server, and the client must end up storing the same
// value, since its next write is judged by it.
TEST_F(BackendTest, SuccessStoresTheSyncIdOnlyWhenNotNegative) {
    LogIn();
    auto write = Cmd(pb::CL_SYNC_LEVEL_MSG);
    write->readsBody = false;
    BackendCaller::Instance().Send(CommandList{write});
    ASSERT_TRUE(RunUntil([&] { return write->ends() == 1; }));
    EXPECT_EQ(write->successes, 1);
    EXPECT_EQ(FastPropertiesHelper::Instance().SyncId(), server->SyncIdOf(UserIdHelper::Instance().UserId()));
    // The fixed number keeps the check above from passing with both sides still at 0: the first
    // write of a new account gives 1.
    EXPECT_EQ(FastPropertiesHelper::Instance().SyncId(), 1);
}

TEST_F(BackendTest, ConnectionRefusedFailsAsErrorNotReached) {
    LogIn();
    engine::HttpClient::Shutdown();  // drops the kept-alive connection, so the stop is quick
    // From here on nothing listens on the server's port. The login had to come first, as it needs
    // the server.
    server->Stop();
    auto a = Cmd();
    BackendCaller::Instance().Send(CommandList{a});
    ASSERT_TRUE(RunUntil([&] { return a->ends() == 1; }));
    EXPECT_EQ(a->failures, 1);
    // No connection was made, so the back end counts as not reached, and that goes with the one
    // traceroute below.
    EXPECT_FALSE(a->lastReached);
    EXPECT_TRUE(Logged("Status:HttpError"));
    EXPECT_EQ(links.traceroutes, 1);
}

// The same symptom, no answer in time, has two meanings: after connecting, the back end was
// reached and no traceroute is wanted; while connecting, it was not reached and one is.
TEST_F(BackendTest, TimeOutsAreToldApart) {
    LogIn();
    // After connecting: the answer is late.
    BackendCaller::Instance().requestTimeout = 0.4;
    // The answer is held back for 1.5 against a request limit of 0.4, so the limit runs out well
    // before it.
    server->PushFault(Fault{Fault::Kind::Delay, 0, 0, 1.5});
    auto late = Cmd();
    late->timeout = 0;
    BackendCaller::Instance().Send(CommandList{late});
    ASSERT_TRUE(RunUntil([&] { return late->ends() == 1; }));
    EXPECT_EQ(late->failures, 1);
    EXPECT_TRUE(late->lastReached);
    EXPECT_TRUE(Logged("Status:HttpTimedOut"));
    EXPECT_EQ(links.traceroutes, 0);

    // While connecting: nobody accepts. A second such failure within 600 s asks no traceroute.
    loopback::StalledListener stalled;
    ASSERT_GT(stalled.port(), 0);
    // Redirected only now, because the login and the late answer above need the real loopback
    // server.
    BackendCaller::SetRootPoint(stalled.RootPoint());
    BackendCaller::Instance().connectTimeout = 0.3;
    // Both rounds time out, but the second falls within the 600 s, so the count below is 1 and not
    // 2.
    for (int round = 0; round < 2; ++round) {
        auto hung = Cmd();
        BackendCaller::Instance().Send(CommandList{hung});
        ASSERT_TRUE(RunUntil([&] { return hung->ends() == 1; }));
        EXPECT_EQ(hung->failures, 1);
        EXPECT_FALSE(hung->lastReached);
    }
    EXPECT_TRUE(Logged("Status:HttpConnectionTimedOut"));
    EXPECT_EQ(links.traceroutes, 1);
}

// An out-of-sync answer caused by the same device is settled inside the caller: the batch goes out
// again and the command learns only of the final success.
TEST_F(BackendTest, SameDeviceOutOfSyncResendsTheSameCommands) {
    LogIn();
    // Taken after the login, whose requests count too. The refused batch is then at index base and
    // the re-send at base + 1.
    const int base = server->RequestCount();
    server->PushFault(On(Fault::Kind::OutOfSyncSame));
    auto a = Cmd();
    BackendCaller::Instance().Send(CommandList{a});
    ASSERT_TRUE(RunUntil([&] { return a->ends() == 1; }));
    EXPECT_EQ(a->successes, 1);
    EXPECT_EQ(server->RequestCount(), base + 2);  // the refused batch and its re-send
    const auto requests = server->Requests();
    EXPECT_EQ(requests[size_t(base)].messages(0).type(), pb::PING_MSG);
    EXPECT_EQ(requests[size_t(base) + 1].messages(0).type(), pb::PING_MSG);
}

TEST_F(BackendTest, OutOfSyncForEverStopsAfterTheCap) {
    LogIn();
    const int base = server->RequestCount();
    Fault forever = On(Fault::Kind::OutOfSyncSame);
    // A negative count keeps the fault in force for every request, so no re-send can get through.
    forever.times = -1;
    server->PushFault(forever);
    auto a = Cmd();
    BackendCaller::Instance().Send(CommandList{a});
    ASSERT_TRUE(RunUntil([&] { return a->ends() == 1; }));
    // Leaves time for a further re-send, which would raise the request count checked below.
    host().RunFrames(30);
    EXPECT_EQ(a->failures, 1);
    // The first send plus the allowed re-sends, on top of what the login used.
    EXPECT_EQ(server->RequestCount(), base + 1 + BackendRequestHandler::kMaxOutOfSyncResends);
    EXPECT_TRUE(Logged("Status:ResultOutOfSync"));
}

// When another device wrote last, sending again would put stale data over newer data. The command
// therefore fails at once and a full sync is asked for. The fixture's links supply no sync
// command, so the request count rises by just 1.
TEST_F(BackendTest, OtherDeviceOutOfSyncFailsThenAsksForAFullSync) {
    LogIn();
    const int base = server->RequestCount();
    server->PushFault(On(Fault::Kind::OutOfSyncOther));
    auto a = Cmd();
    BackendCaller::Instance().Send(CommandList{a});
    ASSERT_TRUE(RunUntil([&] { return a->ends() == 1; }));
    EXPECT_EQ(a->failures, 1);
    EXPECT_EQ(links.fullSyncs, 1);
    EXPECT_EQ(server->RequestCount(), base + 1);
}

TEST_F(BackendTest, WritesFromAnOlderStateAreRefusedUntilTheSyncIdIsTaken) {
    LogIn();
    const int64_t user = UserIdHelper::Instance().UserId();
    // The server's id for this new account is still 0, so a write sent under 5 does not match and
    // is refused first.
    FastPropertiesHelper::Instance().SetSyncId(5);  // as if written elsewhere meanwhile
    auto write = Cmd(pb::CL_SYNC_LEVEL_MSG);
    write->readsBody = false;
    BackendCaller::Instance().Send(CommandList{write});
    // The server answers out of sync with its own sync id and no other writer: the re-send
    // under that id goes through.
    ASSERT_TRUE(RunUntil([&] { return write->ends() == 1; }));
    EXPECT_EQ(write->successes, 1);
    // The write was applied once: the refused attempt did not move the id, and the re-send took it
    // from 0 to 1.
    EXPECT_EQ(server->SyncIdOf(user), 1);
}

// An invalid token drops the user id, and the zero id makes the next batch log in before its own
// messages go out. That login yields another account, hence the different id at the end.
TEST_F(BackendTest, InvalidTokenForgetsTheUserInMemoryAndTheNextBatchLogsIn) {
    LogIn();
    const int64_t first = UserIdHelper::Instance().UserId();
    server->PushFault(Code(5));
    auto a = Cmd();
    BackendCaller::Instance().Send(CommandList{a});
    ASSERT_TRUE(RunUntil([&] { return a->ends() == 1; }));
    EXPECT_EQ(UserIdHelper::Instance().UserId(), 0);
    auto b = Cmd();
    BackendCaller::Instance().Send(CommandList{b});
    ASSERT_TRUE(RunUntil([&] { return b->ends() == 1; }));
    EXPECT_EQ(b->successes, 1);
    EXPECT_GT(UserIdHelper::Instance().UserId(), 0);
    EXPECT_NE(UserIdHelper::Instance().UserId(), first);
}

// The wipe must wait until every command has ended, so that none of them ends on data already
// cleared.
TEST_F(BackendTest, DeletedUserEndsEveryCommandThenWipesAFrameLater) {
    LogIn();
    server->PushFault(On(Fault::Kind::DeletedUser));
    auto a = Cmd(), b = Cmd();
    BackendCaller::Instance().Send(CommandList{a, b});
    ASSERT_TRUE(RunUntil([&] { return a->ends() == 1 && b->ends() == 1; }));
    EXPECT_EQ(a->failures, 1);
    EXPECT_EQ(b->failures, 1);
    // Checked right after both ends: the map load that goes with the wipe has not happened yet,
    // and the next wait sees it come.
    EXPECT_EQ(links.mapLoads, 0);
    ASSERT_TRUE(RunUntil([&] { return links.mapLoads == 1; }, 2));
    EXPECT_EQ(UserIdHelper::Instance().UserId(), 0);
}

// An exception in one command's success operation must stay with that command: it is ended as
// failed, and the ones behind it in the batch still get their answers.
TEST_F(BackendTest, ASuccessOperationThatThrowsStillEndsItAndTheRest) {
    LogIn();
    auto a = Cmd(), b = Cmd();
    a->throwOnSuccess = true;
    BackendCaller::Instance().Send(CommandList{a, b});
    ASSERT_TRUE(RunUntil([&] { return a->ends() == 1 && b->ends() == 1; }));
    EXPECT_EQ(a->failures, 1);
    EXPECT_EQ(b->successes, 1);
    EXPECT_TRUE(Logged("Response success; but client can not handle it!"));
}

}  // namespace
