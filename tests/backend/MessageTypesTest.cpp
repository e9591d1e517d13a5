// Every message type the game sends, through the road to the loopback back end and back,
// answered from the account's stored state.
#include <gtest/gtest.h>

#include "BackendTestFixture.h"

using namespace tamrik;
using backend_test::BackendTest;

namespace {

// Stands for any message type: the test fills in the type, the body and the prototype of the
// expected answer, and reads the answer and the end counters once the command is done.
struct AnyCommand : Command {
    int32_t type = 0;
    std::unique_ptr<google::protobuf::Message> body;
    // Null means there is no answer body to read. The command does not own it: it points at the
    // static inside Exchange, which outlives the command.
    const google::protobuf::Message* prototype = nullptr;
    std::unique_ptr<google::protobuf::Message> answer;
    int successes = 0, failures = 0;

    pb::GenericMessage CreateBackendGenericMessage() override {
        pb::GenericMessage m = NewGenericMessage(type);
        // A null body is a valid case: the message then goes out with no packed data, as for the
        // ping and the bodiless full sync below.
        if (body) PackMessage(*body, m);
        return m;
    }
    // The answer is expected under the number after the request's, so one command class serves
    // every type here without a table of pairs.
    int32_t ResponseMessageType() const override { return type + 1; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override {
        // New() gives an empty message of the prototype's concrete type, so the caller can parse
        // into it without knowing that type.
        return prototype ? std::unique_ptr<google::protobuf::Message>(prototype->New()) : nullptr;
    }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t code) override;
    void FailedAndNoReply(bool) override { ++failures; }
    std::string TypeName() const override { return "AnyCommand"; }
};

// Carries a successful outcome back to its command. Failures are counted by the command's own
// FailedAndNoReply, so successes plus failures tells how often the command has ended.
struct AnyReply : Reply {
    AnyReply(AnyCommand* c, ReplyReason r) : Reply(c, r), cmd(c) {}
    void PerformSuccessOperation() override { ++cmd->successes; }
    // A raw pointer on purpose: the command holds its reply through a shared pointer, and a shared
    // pointer back would keep both alive for ever.
    AnyCommand* cmd;
};

// Defined down here because it constructs an AnyReply, whose own body needs the complete
// AnyCommand. The answer stays on the command, where Exchange picks it up after the wait.
void AnyCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t code) {
    answer = std::move(message);
    reply = std::make_shared<AnyReply>(this, ResultCodesExtension::AsReplyReason(code));
}

// Adds a blocking round trip for a single command. Because Exchange returns only after the command
// has ended or the wait has given up, each step of a test can build on what the step before stored
// on the server.
class MessageTypesTest : public BackendTest {
protected:
    // Sends one command and returns its read answer (none for types without an answer body);
    // fails the test when the command did not succeed.
    template <typename Answer = pb::PingResponseMessage>
    std::unique_ptr<Answer> Exchange(int32_t type, std::unique_ptr<google::protobuf::Message> body, bool readsAnswer,
                                     bool expectSuccess = true) {
        // One prototype per Answer type, static so that the pointer handed to the command stays
        // valid even if the command outlives this call.
        static const Answer prototype;
        auto c = std::make_shared<AnyCommand>();
        c->type = type;
        c->body = std::move(body);
        c->prototype = readsAnswer ? &prototype : nullptr;
        BackendCaller::Instance().Send(CommandList{c});
        // This wait matters most when a failure is expected: a command that never ended also has
        // zero successes, so the next check alone would pass.
        EXPECT_TRUE(RunUntil([&] { return c->successes + c->failures == 1; })) << type;
        EXPECT_EQ(c->successes, expectSuccess ? 1 : 0) << "type " << type;
        if (!c->answer) return nullptr;
        // The cast is unchecked. It relies on the answer being the object ResponseType() handed
        // out, which was made from an Answer prototype; release() then passes the ownership to the
        // caller.
        return std::unique_ptr<Answer>(static_cast<Answer*>(c->answer.release()));
    }
    template <typename M>
    static std::unique_ptr<google::protobuf::Message> Body(const M& m) {
        // Copies the message, so a test can change its own one afterwards and send it again, as
        // the join and nickname steps do.
        return std::make_unique<M>(m);
    }
};

// One long run on one account, and the order counts: the levels uploaded first feed the full sync,
// the friends' scores and the leaderboard, the social link feeds the friends' scores, and the
// nickname feeds the member list. Moving a step can break a later expectation.
TEST_F(MessageTypesTest, EveryTypeIsAnsweredFromTheAccountsState) {
    LogIn();
    const int64_t me = UserIdHelper::Instance().UserId();

    auto ping = Exchange<pb::PingResponseMessage>(pb::PING_MSG, nullptr, true);
    ASSERT_TRUE(ping);
    EXPECT_GT(ping->servertime(), 0);
    EXPECT_EQ(ping->lastdeviceid(), UserIdHelper::Instance().DeviceId());

    pb::SyncLevelMessage levels;
    // Gives level 1 the score 1000 and level 2 the score 2000. Later checks rest on these numbers:
    // 2000 for level 2 alone and 3000 for the player's total.
    for (int i = 1; i <= 2; ++i) {
        auto* l = levels.add_progress();
        l->set_levelno(i);
        l->set_score(1000 * i);
        l->set_stars(i);
    }
    Exchange(pb::SYNC_LEVEL_MSG, Body(levels), false);

    pb::SyncInventoryMessage inv;
    inv.mutable_inventory()->set_coins(450);
    inv.mutable_inventory()->set_unlimitedlife(600);
    auto invAnswer = Exchange<pb::SyncInventoryResponseMessage>(pb::SYNC_INVENTORY_MSG, Body(inv), true);
    ASSERT_TRUE(invAnswer);
    EXPECT_EQ(invAnswer->unlimitedlife(), 600);

    pb::SyncChestMessage chest;
    chest.mutable_chests()->set_chest(4);
    Exchange(pb::SYNC_CHEST_MSG, Body(chest), false);

    auto full = Exchange<pb::SyncFullResponseMessage>(pb::SYNC_FULL_MSG, Body(pb::SyncFullMessage{}), true);
    ASSERT_TRUE(full);
    ASSERT_EQ(full->levelprogress_size(), 2);
    // The index counts from 0, so entry 1 is level 2 with 1000 * 2.
    EXPECT_EQ(full->levelprogress(1).score(), 2000);
    EXPECT_EQ(full->inventory().coins(), 450);
    EXPECT_EQ(full->chests().chest(), 4);
    // No scenario is set in this test, so no delta is expected; the scripted test below shows the
    // opposite case.
    EXPECT_FALSE(full->has_deltainventory());
    // The bodiless full sync of the lives-cheat case is accepted too.
    EXPECT_TRUE(Exchange<pb::SyncFullResponseMessage>(pb::SYNC_FULL_MSG, nullptr, true));

    for (int32_t type : {int32_t(pb::SEND_TICKET_MSG), int32_t(pb::SEND_EVENT_MSG), int32_t(pb::CL_CLAIM_MSG)}) {
        Exchange(type, Body(pb::EventMessage{}), false);
        // Uploads are kept per type, so each count is 1 although the loop sends the same body
        // three times.
        EXPECT_EQ(server->Uploads(type).size(), 1u) << type;
    }
    pb::ClSyncLevelMessage clLevel;
    clLevel.set_levelid(7);
    Exchange(pb::CL_SYNC_LEVEL_MSG, Body(clLevel), false);
    ASSERT_EQ(server->Uploads(pb::CL_SYNC_LEVEL_MSG).size(), 1u);
    pb::ClSyncLevelMessage uploaded;
    ASSERT_TRUE(uploaded.ParseFromString(server->Uploads(pb::CL_SYNC_LEVEL_MSG)[0]));
    EXPECT_EQ(uploaded.levelid(), 7);
    EXPECT_TRUE(uploaded.has_index());  // numbers go out even when 0

    pb::FacebookConnectMessage fb;
    fb.set_fbid("1001");
    fb.set_fbtoken("secret");
    auto fbAnswer = Exchange<pb::FacebookConnectResponseMessage>(pb::FB_CONNECT_MSG, Body(fb), true);
    ASSERT_TRUE(fbAnswer);
    // Nobody had linked this id before, so the link is new and the account keeps its own user id.
    EXPECT_EQ(fbAnswer->newfbuser(), 1);
    EXPECT_EQ(fbAnswer->user().userid(), me);

    pb::GetFriendsScoresMessage friends;
    friends.set_levelno(2);
    // This id was linked to the player's own account just above, so the player's score comes back
    // as the friend's. The id "unknown" belongs to no account and is left out, which leaves one
    // score of 2000.
    friends.add_friends("1001");
    friends.add_friends("unknown");
    auto scores = Exchange<pb::GetFriendsScoresResponseMessage>(pb::GET_FRIENDS_SCORES_MSG, Body(friends), true);
    ASSERT_TRUE(scores);
    ASSERT_EQ(scores->scores_size(), 1);
    EXPECT_EQ(scores->scores(0).score(), 2000);

    auto status = Exchange<pb::ClStatusResponseMessage>(pb::CL_STATUS_MSG, Body(pb::ClStatusMessage{}), true);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status(), pb::OPEN);
    pb::ClJoinMessage join;
    join.set_clid(status->clid());
    // The first join goes out without a nickname and must be turned down in its status, while the
    // command itself still succeeds. The same message then gets a name and is accepted.
    auto noName = Exchange<pb::ClJoinResponseMessage>(pb::CL_JOIN_MSG, Body(join), true);
    ASSERT_TRUE(noName);
    EXPECT_EQ(noName->status(), pb::NO_NICKNAME);
    join.set_nickname("Zed");
    auto joined = Exchange<pb::ClJoinResponseMessage>(pb::CL_JOIN_MSG, Body(join), true);
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->status(), pb::SUCCESS);
    auto board = Exchange<pb::ClGetLeaderboardResponseMessage>(pb::CL_GET_LEADERBOARD_MSG, Body(pb::ClGetLeaderboardMessage{}), true);
    ASSERT_TRUE(board);
    ASSERT_EQ(board->leaderboard().members_size(), 1);
    EXPECT_EQ(board->leaderboard().members(0).nickname(), "Zed");
    // Asked again after the join: the status has gone from OPEN to CONNECTED, so the membership
    // was stored and not just acknowledged.
    status = Exchange<pb::ClStatusResponseMessage>(pb::CL_STATUS_MSG, Body(pb::ClStatusMessage{}), true);
    EXPECT_EQ(status->status(), pb::CONNECTED);

    auto events = Exchange<pb::GetEventsResponseMessage>(pb::GET_EVENTS_MSG, nullptr, true);
    ASSERT_TRUE(events);
    EXPECT_GE(events->events_size(), 1);
    auto all = Exchange<pb::GetAllLeaderboardsResponseMessage>(pb::GET_ALL_LEADERBOARDS_MSG, nullptr, true);
    ASSERT_TRUE(all);
    EXPECT_FALSE(all->nativename().empty());
    ASSERT_EQ(all->globalplayerleaderboard().leaderboard_size(), 1);
    // The sum over both uploaded levels: 1000 + 2000.
    EXPECT_EQ(all->globalplayerleaderboard().leaderboard(0).score(), 3000);
    // Must come before the info request, whose answer has to carry this number.
    server->SetForceMinVersion(1300);
    auto info = Exchange<pb::GetInfoResponseMessage>(pb::GET_INFO_MSG, nullptr, true);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->clientinfo().maxlevel(), 2340);
    EXPECT_EQ(info->clientinfo().forceminandroidversion(), 1300);
    EXPECT_EQ(info->dailybonus(), 1);

    auto daily = Exchange<pb::DailyClaimResponseMessage>(pb::DAILY_CLAIM_MSG, Body(pb::DailyClaimMessage{}), true);
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->dailybonus(), 0) << "the answer tells of the next bonus: none after a claim";
    info = Exchange<pb::GetInfoResponseMessage>(pb::GET_INFO_MSG, nullptr, true);
    EXPECT_EQ(info->dailybonus(), 0);  // claimed

    pb::ChangeNicknameMessage nick;
    // An empty nickname is refused through the answer's error field, not by failing the command,
    // so Exchange still expects a success.
    auto bad = Exchange<pb::ChangeNicknameResponseMessage>(pb::CHANGE_NICKNAME_MSG, Body(nick), true);
    EXPECT_EQ(bad->error(), 1);
    nick.set_nickname("Mira");
    EXPECT_EQ(Exchange<pb::ChangeNicknameResponseMessage>(pb::CHANGE_NICKNAME_MSG, Body(nick), true)->error(), 0);
    pb::CreateSocialUserMessage social;
    social.set_nickname("Mira");
    EXPECT_EQ(Exchange<pb::CreateSocialUserResponseMessage>(pb::CREATE_SOCIAL_USER_MSG, Body(social), true)->error(), 0);
    pb::ChangeUserAvaterMessage avatar;
    avatar.set_avater("fox");
    EXPECT_EQ(Exchange<pb::ChangeUserAvaterResponseMessage>(pb::CHANGE_USER_AVATER_MSG, Body(avatar), true)->error(), 0);

    pb::StStatusMessage st;
    st.set_withlist(1);
    auto stStatus = Exchange<pb::StStatusResponseMessage>(pb::ST_STATUS_MSG, Body(st), true);
    ASSERT_TRUE(stStatus);
    EXPECT_EQ(stStatus->status(), 1);
    ASSERT_EQ(stStatus->members_size(), 1);
    // The name from the nickname change shows here, not the "Zed" given when joining.
    EXPECT_EQ(stStatus->members(0).nickname(), "Mira");
    EXPECT_EQ(Exchange<pb::StClaimResponseMessage>(pb::ST_CLAIM_MSG, Body(pb::StClaimMessage{}), true)->success(), 1);
    pb::AutoLoginIdMessage autoLogin;
    autoLogin.set_autologinid("dev|x");
    EXPECT_EQ(Exchange<pb::AutoLoginIdResponseMessage>(pb::AUTO_LOGIN_ID_MSG, Body(autoLogin), true)->status(), 1);  // registered

    // A type the game does not send is refused on its own message.
    Exchange(pb::LINK_DEVICE_LOGIN_MSG, nullptr, false, false);
}

// Shows that a test can script what the loopback answers to a ping and a full sync. The scenario
// is set after the login, so it governs just the two exchanges that follow.
TEST_F(MessageTypesTest, PingAndFullSyncScenariosAreScriptable) {
    LogIn();
    loopback::Scenario s;
    s.pingSyncIdOffset = 1;
    s.pingDevice = loopback::Scenario::PingDevice::Skip;
    // Bits 0 and 11 together: 1 + 2048 = 2049, the value checked below.
    s.pingCommand = (1 << 0) | (1 << 11);
    pb::InventoryMetaData delta;
    delta.set_coins(25);
    s.deltaInventory = delta;
    server->SetScenario(s);
    auto ping = Exchange<pb::PingResponseMessage>(pb::PING_MSG, nullptr, true);
    ASSERT_TRUE(ping);
    // The offset is added to the account's real sync id, so the expectation is computed from the
    // server and does not depend on how many writes came before.
    EXPECT_EQ(ping->syncid(), server->SyncIdOf(UserIdHelper::Instance().UserId()) + 1);
    EXPECT_EQ(ping->lastdeviceid(), "skip");
    EXPECT_EQ(ping->command(), 2049);
    auto full = Exchange<pb::SyncFullResponseMessage>(pb::SYNC_FULL_MSG, nullptr, true);
    // The pointer is tested first, so a missing answer fails the test instead of being
    // dereferenced.
    ASSERT_TRUE(full && full->has_deltainventory());
    EXPECT_EQ(full->deltainventory().coins(), 25);
}

}  // namespace
