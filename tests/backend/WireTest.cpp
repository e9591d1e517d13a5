// What goes on the wire: the envelope's bytes, the number rules, the length-prefixed files,
// the reply-reason mapping and which addresses the HTTP client uses.
#include <gtest/gtest.h>

#include <fstream>

#include "BackendTestFixture.h"
#include "backend/LengthPrefixed.h"
#include "backend/ReplyReason.h"
#include "backend/WireRules.h"
#include "data/FastPropertiesHelper.h"

using namespace tamrik;
using backend_test::BackendTest;

namespace {

// Reads the whole file in binary mode so no byte is translated. A file that cannot be opened gives
// an empty string, which is why the caller checks for that before comparing.
std::string ReadGolden(const std::string& name) {
    std::ifstream in(std::string(TAMRIK_FIXTURES_DIR) + "/backend/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The golden envelope was written for this device id; the test's own id takes its place.
constexpr const char* kGoldenDevice = "GOLDENDEVICEIDGOLDEN00";

// Sends two commands with a fixed user, token and sync id, then compares the captured body byte
// for byte with the stored one, after putting this run's device id into it.
TEST_F(BackendTest, TheEnvelopeOnTheWireMatchesTheGoldenBytes) {
    UserIdHelper& ids = UserIdHelper::Instance();
    ids.SetUserId(42);
    ids.SetToken(std::string("tok"));
    FastPropertiesHelper::Instance().SetSyncId(-2);
    auto ping = Cmd();
    auto event = Cmd(pb::SEND_EVENT_MSG);
    event->withBody = true;
    event->readsBody = false;
    BackendCaller::Instance().Send(CommandList{ping, event});
    ASSERT_TRUE(RunUntil([&] { return ping->ends() == 1 && event->ends() == 1; }));  // the server knows no user 42
    // Both commands must travel in one request, so a single body is captured.
    ASSERT_EQ(server->RawBodies().size(), 1u);
    std::string expected = ReadGolden("envelope.bin");
    ASSERT_FALSE(expected.empty());
    // Protobuf stores a string's length in front of it, and the swap below changes only the
    // characters. An id of another size would leave that length wrong, and the comparison would
    // fail for the wrong reason.
    ASSERT_EQ(ids.DeviceId().size(), std::string(kGoldenDevice).size());
    const size_t at = expected.find(kGoldenDevice);
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, ids.DeviceId().size(), ids.DeviceId());
    EXPECT_EQ(server->RawBodies()[0], expected);
}

// Builds the message without sending it. Without a user id the user part is left out, yet the sync
// id is still present as a number.
TEST_F(BackendTest, ARequestBeforeTheFirstLoginHasNoUserButEveryNumber) {
    auto ping = Cmd();
    const pb::BaseRequest r = BackendCaller::BuildRequestMessage(CommandList{ping});
    EXPECT_FALSE(r.has_user());
    EXPECT_TRUE(r.has_syncid());
    EXPECT_EQ(r.deviceid(), UserIdHelper::Instance().DeviceId());
    EXPECT_EQ(r.versionno(), 1203);
    ASSERT_EQ(r.messages_size(), 1);
    // A ping is tags 1, 3 and 4 (result code 0 written), with no data.
    std::string bytes;
    r.messages(0).SerializeToString(&bytes);
    // Read in pairs: 08 01 is field 1 with value 1, 18 00 is field 3 with 0, and 20 00 is field 4
    // with 0. The explicit length 6 is needed because the literal contains zero bytes, at which a
    // plain C string would end.
    EXPECT_EQ(bytes, std::string("\x08\x01\x18\x00\x20\x00", 6));

    // With a user but no social connection: tags 1, 2 and 5 only.
    UserIdHelper::Instance().SetUserId(7);
    UserIdHelper::Instance().SetToken(std::string("t"));
    const pb::BaseRequest withUser = BackendCaller::BuildRequestMessage(CommandList{Cmd()});
    withUser.user().SerializeToString(&bytes);
    // 08 07 is the user id 7, 12 01 t is the one-character token with its length, and 28 00 is
    // field 5 written as 0. Fields 3 and 4 do not appear.
    EXPECT_EQ(bytes, std::string("\x08\x07\x12\x01t\x28\x00", 7));
}

TEST(WireRules, NumbersAreWrittenEvenWhenZeroAndNegativesTakeTenBytes) {
    pb::InventoryMetaData inv;
    // Marks the numeric fields as present so that they are serialized with value 0. Eleven fields
    // at one key byte and one value byte each give the 22 bytes expected below.
    WireRules::FillRequiredNumbers(inv);
    std::string bytes;
    inv.SerializeToString(&bytes);
    // Tags 1-9, 11, 12 each as (key, 0); lifeTime absent.
    EXPECT_EQ(bytes.size(), 22u);
    // The filling covers numbers only; a string stays absent until someone sets it, and setting it
    // to empty makes it present.
    EXPECT_FALSE(inv.has_lifetime());
    inv.set_lifetime("");
    inv.SerializeToString(&bytes);
    EXPECT_EQ(bytes.size(), 24u);  // present with length 0

    pb::GenericMessage m;
    // A negative varint is sign-extended to 64 bits and carries seven bits a byte, so it takes ten
    // bytes; the key byte makes eleven.
    m.set_id(-1);
    m.SerializeToString(&bytes);
    EXPECT_EQ(bytes.size(), 11u);  // key + ten-byte varint

    pb::GetFriendsScoresMessage friends;
    for (const char* id : {"1", "22", "333"}) friends.add_friends(id);
    WireRules::FillRequiredNumbers(friends);
    friends.SerializeToString(&bytes);
    // The literal is split because a hex escape takes in every hex digit that follows: \x01 joined
    // to the text 1 would become one escape. The total is 2 + 3 + 4 + 5 = 14 bytes, the zero
    // number first and then the three ids.
    EXPECT_EQ(bytes, std::string("\x08\x00\x12\x01" "1\x12\x02" "22\x12\x03" "333", 14));

    // Nested messages that are present get their numbers too; absent ones stay absent.
    pb::SyncFullResponseMessage full;
    full.add_levelprogress();
    // The filling goes down into the repeated entry added above but creates no submessage by
    // itself, so the inventory stays absent.
    WireRules::FillRequiredNumbers(full);
    EXPECT_TRUE(full.levelprogress(0).has_stars());
    EXPECT_FALSE(full.has_deltainventory());
}

TEST(WireRules, UnknownResultCodesAndFieldsSurviveAParse) {
    // resultCode 10 and an unknown tag 15.
    const std::string bytes("\x08\x0a\x78\x05", 4);
    pb::BaseResponse r;
    ASSERT_TRUE(r.ParseFromString(bytes));
    // 0a is 10, a code that the mapping test below treats as unknown; parsing keeps the number as
    // it came instead of dropping or replacing it.
    EXPECT_EQ(r.resultcode(), 10);
    EXPECT_EQ(r.messages_size(), 0);
    std::string again;
    r.SerializeToString(&again);
    // The key 78 is field 15 as a varint (15 * 8 = 120). The parser keeps it among the unknown
    // fields and writes it back after the known one, so the bytes come out the same.
    EXPECT_EQ(again, bytes);
    pb::ClStatusResponseMessage cl;
    ASSERT_TRUE(cl.ParseFromString(std::string("\x08\x03", 2)));
    EXPECT_EQ(cl.status(), pb::FINISHED);
}

TEST(ReplyReasons, ResultCodesAndHttpStatesMapAsTheProtocolSays) {
    struct Row {
        int code;
        ReplyReason reason;
    } codes[] = {{0, ReplyReason::ResultSuccess},        {1, ReplyReason::ResultFailGeneric},
                 {2, ReplyReason::ResultFailParseError}, {3, ReplyReason::ResultUnderMaintenance},
                 {4, ReplyReason::ResultNoSuchUser},     {5, ReplyReason::ResultInvalidToken},
                 {6, ReplyReason::ResultInvalidFbConnectScenario}, {7, ReplyReason::ResultOutOfSync},
                 {8, ReplyReason::ResultUnknownBackendStatus},     {9, ReplyReason::ResultUnknownBackendStatus},
                 {10, ReplyReason::ResultUnknownBackendStatus},    {-1, ReplyReason::ResultUnknownBackendStatus}};
    // Codes 0 to 7 each have their own reason, while 8, 9, 10 and -1 all fall to
    // ResultUnknownBackendStatus. The code is streamed so that a failing row names itself.
    for (const Row& r : codes) EXPECT_EQ(ResultCodesExtension::AsReplyReason(int32_t(r.code)), r.reason) << r.code;
    using S = engine::HttpRequestState;
    EXPECT_EQ(ResultCodesExtension::AsReplyReason(S::Initial), ReplyReason::HttpInitial);
    EXPECT_EQ(ResultCodesExtension::AsReplyReason(S::Processing), ReplyReason::HttpProcessing);
    EXPECT_EQ(ResultCodesExtension::AsReplyReason(S::Finished), ReplyReason::HttpFinished);
    EXPECT_EQ(ResultCodesExtension::AsReplyReason(S::Error), ReplyReason::HttpError);
    EXPECT_EQ(ResultCodesExtension::AsReplyReason(S::Aborted), ReplyReason::HttpAborted);
    EXPECT_EQ(ResultCodesExtension::AsReplyReason(S::ConnectionTimedOut), ReplyReason::HttpConnectionTimedOut);
    EXPECT_EQ(ResultCodesExtension::AsReplyReason(S::TimedOut), ReplyReason::HttpTimedOut);
    // A value cast from 9 must not pass for one of the seven states above; it gives HttpNone.
    EXPECT_EQ(ResultCodesExtension::AsReplyReason(S(9)), ReplyReason::HttpNone);
}

TEST(LengthPrefixed, TheLengthIsTrustedOnlyAsFarAsTheBytesGo) {
    pb::RemoteConfigData config;
    config.set_version(20);
    config.set_jsondata("{\"freeChat\":true}");
    const std::string framed = LengthPrefixed::Write(config);
    ASSERT_EQ(framed.size(), 4 + size_t(config.ByteSizeLong()));
    // The prefix is four bytes, most significant first. The payload is 2 bytes for version 20 and
    // 2 + 17 for the JSON text, 21 in all, which is 0x15.
    EXPECT_EQ(framed.substr(0, 4), std::string("\0\0\0\x15", 4));
    // Read succeeds when the prefix is no larger than the number of bytes after it. One byte short
    // leaves 20 bytes for a prefix of 21. The largest prefix also guards the arithmetic: 4 +
    // 0xffffffff in 32 bits wraps to 3 and would seem to fit.
    struct Row {
        const char* name;
        std::string bytes;
        bool reads;
    } rows[] = {
        {"whole", framed, true},
        {"trailing bytes ignored", framed + "xyz", true},
        {"one byte short", framed.substr(0, framed.size() - 1), false},
        {"no prefix", "", false},
        {"half a prefix", std::string("\0\0", 2), false},
        {"prefix says 4 GiB", std::string("\xff\xff\xff\xff", 4) + framed.substr(4), false},
        {"empty payload", std::string("\0\0\0\0", 4), true},
    };
    for (const Row& r : rows) {
        pb::RemoteConfigData read;
        EXPECT_EQ(LengthPrefixed::Read(r.bytes, read), r.reads) << r.name;
        // The empty payload reads successfully but leaves the message at its defaults, so its text
        // is not compared. Its four bytes are just the prefix.
        if (r.reads && r.bytes.size() > 4) {
            EXPECT_EQ(read.jsondata(), config.jsondata()) << r.name;
        }
    }
}

TEST(HttpAddresses, PlainHttpOnlyToThisMachineOrForProbes) {
    using engine::HttpClient;
    using engine::HttpMethod;
    struct Row {
        HttpMethod method;
        const char* url;
        bool allowed;
    } rows[] = {
        {HttpMethod::Post, "https://game.example/game/common.action", true},
        {HttpMethod::Post, "HTTPS://game.example/", true},
        {HttpMethod::Post, "http://127.0.0.1:8080/game/common.action", true},
        {HttpMethod::Post, "http://127.10.0.1/", true},
        {HttpMethod::Post, "http://localhost/", true},
        {HttpMethod::Post, "http://[::1]:9/", true},
        {HttpMethod::Post, "http://game.example/game/common.action", false},
        {HttpMethod::Post, "http://127.0.0.1.evil.example/", false},
        {HttpMethod::Post, "http://user@127.0.0.1.example/", false},
        {HttpMethod::Post, "http://128.0.0.1/", false},
        {HttpMethod::Get, "http://game.example/", false},
        {HttpMethod::Head, "http://reference.example/", true},
        {HttpMethod::Post, "ftp://127.0.0.1/", false},
        {HttpMethod::Head, "", false},
        {HttpMethod::Head, "https://", false},
    };
    for (const Row& r : rows) {
        engine::HttpRequest req;
        req.method = r.method;
        req.url = r.url;
        EXPECT_EQ(HttpClient::IsAddressAllowed(req), r.allowed) << r.url;
    }
}

TEST_F(BackendTest, ARefusedAddressEndsAsAnErrorWithoutContactingAnyone) {
    engine::HttpRequest req;
    req.method = engine::HttpMethod::Post;
    req.url = "http://game.example/game/common.action";
    std::optional<engine::HttpResponse> got;
    // The refusal reaches the caller through the same callback as a real answer, with the Error
    // state and a text, so callers need no separate path for it.
    engine::HttpClient::Send(req, [&](const engine::HttpResponse& r) { got = r; });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->state, engine::HttpRequestState::Error);
    EXPECT_FALSE(got->error.empty());
}

TEST_F(BackendTest, CompletionsRunOnTheMainThreadAtAFrameStart) {
    engine::HttpRequest req;
    req.method = engine::HttpMethod::Head;
    req.url = server->RootPoint();
    // These plain variables need no lock because the callback runs on the main thread, the same
    // one that reads them.
    bool onMain = false;
    int calls = 0;
    engine::HttpClient::Send(req, [&](const engine::HttpResponse& r) {
        ++calls;
        onMain = engine::MainThread::IsMainThread();
        EXPECT_EQ(r.state, engine::HttpRequestState::Finished);
        EXPECT_EQ(r.statusCode, 200);
    });
    // Without frames nothing is called, however long the answer has been there.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The wait gives the answer time to arrive while no frame runs, so a callback made straight
    // from a network thread would already have raised the count here.
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(RunUntil([&] { return calls == 1; }));
    EXPECT_TRUE(onMain);
}

TEST_F(BackendTest, ProbesAreSharedByCallersAndKeptForAMinute) {
    NetworkHelper::SetReferencePoint(server->RootPoint());
    std::vector<ProbeTimes> got;
    NetworkHelper::RequestPing([&](const ProbeTimes& t) { got.push_back(t); });
    // The second request comes while the first run is still going and joins it. The reference
    // point is the same server here, so one run counts six probes: three for the reference and
    // three for the back end.
    NetworkHelper::RequestPing([&](const ProbeTimes& t) { got.push_back(t); });
    EXPECT_TRUE(NetworkHelper::probeRunning());
    ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(server->ProbeCount(), 6);
    host().AdvanceSeconds(10);
    NetworkHelper::RequestPing([&](const ProbeTimes& t) { got.push_back(t); });
    EXPECT_EQ(got.size(), 3u);  // at once, from the cache
    EXPECT_EQ(server->ProbeCount(), 6);
    // 10 + 51 = 61 seconds have now passed since the result, so it is out of date. This request
    // gets no immediate answer and starts a new run, bringing the count from 6 to 12.
    host().AdvanceSeconds(51);
    NetworkHelper::RequestPing([&](const ProbeTimes& t) { got.push_back(t); });
    EXPECT_EQ(got.size(), 3u);
    ASSERT_TRUE(RunUntil([&] { return got.size() == 4; }));
    EXPECT_EQ(server->ProbeCount(), 12);
}

TEST_F(BackendTest, AFailedProbeCountsWithItsShortTime) {
    // A reference host that refuses: those probes fail at once, the back end's still answer.
    NetworkHelper::SetReferencePoint("http://127.0.0.1:1/");
    std::optional<ProbeTimes> got;
    NetworkHelper::RequestPing([&](const ProbeTimes& t) { got = t; });
    ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
    EXPECT_GE(got->google.result1, 0);
    // The failed probe reports the time it took to fail, which is short for a refused connection,
    // rather than a large penalty value.
    EXPECT_LT(got->google.result1, 1000);
    // Only the back end's three probes reach the test server; the reference probes went to the
    // refusing port.
    EXPECT_EQ(server->ProbeCount(), 3);
}

TEST_F(BackendTest, WithoutAReferenceHostItIsNotProbedAndThatIsSaidOnce) {
    NetworkHelper::SetReferencePoint("");
    // Two separate runs are needed to tell a message logged once from one logged on each run. The
    // callback refers to the loop's own variable, so the wait must end before the iteration does.
    for (int run = 0; run < 2; ++run) {
        std::optional<ProbeTimes> got;
        NetworkHelper::RequestPing([&](const ProbeTimes& t) { got = t; });
        ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));
        EXPECT_EQ(got->google.result1 + got->google.result2 + got->google.result3, 0);
        host().AdvanceSeconds(61);  // past the kept result: the next request runs again
    }
    // Three back end probes in each of two runs.
    EXPECT_EQ(server->ProbeCount(), 6) << "the back end's probes only";
    int told = 0, failed = 0;
    for (const std::string& line : m_log->messages()) {
        // Each comparison adds 1 for a line that contains the text and 0 otherwise.
        told += line.find("No reference host") != std::string::npos;
        failed += line.find("the address has no host") != std::string::npos;
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(failed, 0) << "no request to an empty address";
}

}  // namespace

namespace {

TEST_F(BackendTest, TheClientKeepsToFourConnectionsPerServer) {
    loopback::Fault slow{loopback::Fault::Kind::Delay};
    slow.seconds = 0.3;
    // Each of the eight requests below is held for 0.3 seconds, long enough for them to overlap at
    // the server.
    slow.times = 8;
    server->PushFault(slow);
    int done = 0;
    for (int i = 0; i < 8; ++i) {
        engine::HttpRequest req;
        req.method = engine::HttpMethod::Post;
        req.url = tamrik::BackendCaller::CommonActionPoint();
        req.body = "x";
        engine::HttpClient::Send(req, [&](const engine::HttpResponse& r) {
            EXPECT_EQ(r.state, engine::HttpRequestState::Finished);
            ++done;
        });
    }
    ASSERT_TRUE(RunUntil([&] { return done == 8; }));
    // Exact equality checks both sides: more than four would break the limit, and fewer would mean
    // the client does not use the connections it may. The eight requests thus need at least two
    // rounds.
    EXPECT_EQ(server->MaxConcurrent(), 4);
}

TEST_F(BackendTest, AnAbortedRequestEndsOnceAsAborted) {
    server->PushFault(loopback::Fault{loopback::Fault::Kind::Delay, 0, 0, 2.0});
    engine::HttpRequest req;
    req.method = engine::HttpMethod::Post;
    req.url = tamrik::BackendCaller::CommonActionPoint();
    std::vector<engine::HttpRequestState> states;
    // Send returns the id that Abort needs. The states are collected in a list so that a second
    // callback would show.
    const uint64_t id = engine::HttpClient::Send(req, [&](const engine::HttpResponse& r) { states.push_back(r.state); });
    // Gives the request time to get under way, so the abort meets a running request rather than
    // one just queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    engine::HttpClient::Abort(id);
    // The limit of 1.5 seconds is below the server's delay of 2.0, so a callback within it comes
    // from the abort and not from the late answer.
    ASSERT_TRUE(RunUntil([&] { return !states.empty(); }, 1.5));
    // The extra frames give a wrongly queued second completion a chance to run before the count is
    // checked.
    host().RunFrames(5);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0], engine::HttpRequestState::Aborted);
}

}  // namespace
