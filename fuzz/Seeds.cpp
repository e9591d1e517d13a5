// fuzz_seeds OUT: writes seed inputs for the two protocol readers, OUT/request (batches of every
// message the back end answers) and OUT/reply (the loopback back end's answers to them, among
// them one to the batch the reply target sends).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "LoopbackBackend.h"

namespace {

namespace pb = loopback::pb;

// The payload goes in as serialised bytes, so the envelope itself doesn't know its kind; only
// `type` tells a reader how to parse it. With a null `data` the field stays unset, as for the
// ping.
pb::GenericMessage Message(int32_t id, int32_t type, const google::protobuf::MessageLite* data = nullptr) {
    pb::GenericMessage m;
    m.set_id(id);
    m.set_type(type);
    if (data) m.set_data(data->SerializeAsString());
    return m;
}

// The stream is a temporary that is flushed and closed at the end of the statement, so the bytes
// are handed over before the call returns. Binary mode keeps them unaltered.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    namespace fs = std::filesystem;
    const fs::path out = argv[1];
    // Creates OUT as well if needed and accepts folders that already exist; a second run
    // overwrites the files of the same number.
    fs::create_directories(out / "request");
    fs::create_directories(out / "reply");
    loopback::ServerOptions options;
    options.keptRequests = 0;
    loopback::LoopbackBackend server(":memory:", options);
    int status = 0;
    int seed = 0;
    // Request and answer share one number, so batch-3 is the request that answer-3 replies to. The
    // answer is saved exactly as the server returned it; the parsed form is only for the caller,
    // which takes the login and the sync id from it.
    auto exchange = [&](const pb::BaseRequest& request) {
        const std::string body = request.SerializeAsString();
        const std::string answer = server.Handle(body, &status);
        Write(out / "request" / ("batch-" + std::to_string(seed)), body);
        Write(out / "reply" / ("answer-" + std::to_string(seed)), answer);
        ++seed;
        pb::BaseResponse parsed;
        parsed.ParseFromString(answer);
        return parsed;
    };

    pb::BaseRequest login;
    login.set_deviceid("seed-device");
    login.set_versionno(100);
    pb::LoginMessage loginMessage;
    loginMessage.set_autologinid("seed-login");
    *login.add_messages() = Message(0, pb::LOGIN_MSG, &loginMessage);
    const pb::BaseResponse loggedIn = exchange(login);
    pb::LoginResponseMessage user;
    // A reply's data is itself a serialised message, hence the second parse. Without any reply
    // `user` keeps its defaults, and the later batches carry those.
    if (loggedIn.messages_size() > 0) user.ParseFromString(loggedIn.messages(0).data());

    // Reads `user` at each call, so it is of use only after the login exchange above.
    auto batch = [&](int32_t syncId) {
        pb::BaseRequest r;
        r.mutable_user()->set_userid(user.user().userid());
        r.mutable_user()->set_token(user.user().token());
        r.set_deviceid("seed-device");
        r.set_versionno(100);
        r.set_syncid(syncId);
        return r;
    };
    // The reply target's batch: login, ping, information, inventory, full sync, leaderboards.
    {
        // Ids 0 to 5 number the messages within this one batch, which becomes pair 1, after the
        // login's pair 0.
        pb::BaseRequest r = batch(0);
        *r.add_messages() = Message(0, pb::LOGIN_MSG, &loginMessage);
        *r.add_messages() = Message(1, pb::PING_MSG);
        *r.add_messages() = Message(2, pb::GET_INFO_MSG);
        pb::SyncInventoryMessage inventory;
        inventory.mutable_inventory()->set_coins(250);
        *r.add_messages() = Message(3, pb::SYNC_INVENTORY_MSG, &inventory);
        pb::SyncFullMessage full;
        auto* level = full.add_levelprogress();
        level->set_levelno(1);
        level->set_score(1200);
        level->set_stars(2);
        *r.add_messages() = Message(4, pb::SYNC_FULL_MSG, &full);
        *r.add_messages() = Message(5, pb::GET_ALL_LEADERBOARDS_MSG);
        exchange(r);
    }
    // One batch for each other message the back end answers.
    pb::SyncLevelMessage levels;
    auto* progress = levels.add_progress();
    progress->set_levelno(2);
    progress->set_score(3000);
    progress->set_stars(3);
    pb::ClJoinMessage join;
    join.set_clid(1);
    join.set_nickname("seed");
    pb::ClSyncLevelMessage clLevel;
    clLevel.set_clid(1);
    clLevel.set_index(2);
    pb::StStatusMessage st;
    st.set_groupid(7);
    st.set_withlist(1);
    pb::ChangeNicknameMessage nickname;
    nickname.set_nickname("seed player");
    pb::FacebookConnectMessage facebook;
    facebook.set_fbid("1234");
    pb::GetFriendsScoresMessage friends;
    // The same id as in the connect message, which is sent earlier, and level 1, for which the
    // full sync reported a score.
    friends.add_friends("1234");
    friends.set_levelno(1);
    // Message() serialises each payload here, so the payloads must be filled in before this point.
    // The 15 entries become pairs 2 to 16.
    const std::vector<pb::GenericMessage> singles = {
        Message(0, pb::SYNC_LEVEL_MSG, &levels), Message(0, pb::GET_EVENTS_MSG),  Message(0, pb::CL_STATUS_MSG),
        Message(0, pb::CL_JOIN_MSG, &join),      Message(0, pb::CL_GET_LEADERBOARD_MSG),
        Message(0, pb::CL_SYNC_LEVEL_MSG, &clLevel), Message(0, pb::CL_CLAIM_MSG),
        Message(0, pb::ST_STATUS_MSG, &st),      Message(0, pb::ST_CLAIM_MSG),  Message(0, pb::DAILY_CLAIM_MSG),
        Message(0, pb::CHANGE_NICKNAME_MSG, &nickname), Message(0, pb::FB_CONNECT_MSG, &facebook),
        Message(0, pb::GET_FRIENDS_SCORES_MSG, &friends), Message(0, pb::SEND_TICKET_MSG),
        Message(0, pb::AUTO_LOGIN_ID_MSG),
    };
    // The first single sends 1; each later one sends the sync id from the answer before it, so the
    // order of the list shapes the seeds.
    int32_t syncId = 1;
    for (const pb::GenericMessage& m : singles) {
        pb::BaseRequest r = batch(syncId);
        *r.add_messages() = m;
        const pb::BaseResponse answer = exchange(r);
        syncId = answer.syncid();
    }
    return 0;
}
