/*
 * Builds the request messages of an analytics event and of a leaderboard query, and turns each
 * answer into the reply that acts on it. The event needs no more than the plain reply. A
 * successful leaderboard answer is converted to storage rows and handed, together with the
 * caller's callback, to a routine that writes player data over several frames. The callback is
 * moved out of the command, so either the success path or the failure path calls it, not both.
 */
#include "backend/FeatureCommands.h"

#include <memory>
#include <optional>
#include <vector>

#include "core/Constants.h"
#include "core/CoreLinks.h"
#include "core/Task.h"
#include "data/PlayersLeaderboardDAO.h"

namespace tamrik {

namespace {

// Keeps the server's order. When the answer has no global leaderboard, protobuf hands back an
// empty default, so the result is an empty list.
std::vector<PlayersLeaderboardEntry> Entries(const pb::GetAllLeaderboardsResponseMessage& answer) {
    std::vector<PlayersLeaderboardEntry> out;
    for (const pb::PlayersLeaderboardEntry& in : answer.globalplayerleaderboard().leaderboard()) {
        PlayersLeaderboardEntry e;
        e.score = in.score();
        e.clScore = in.clscore();
        e.nickname = in.nickname();
        e.teamId = in.teamid();
        e.teamBadge = in.teambadge();
        e.teamName = in.teamname();
        e.updateTime = in.updatetime();
        e.userId = in.userid();
        out.push_back(std::move(e));
    }
    return out;
}

// Runs for the whole app: the command and its batch may be gone before it ends.
engine::Routine StoreLeaderboards(std::string country, std::vector<PlayersLeaderboardEntry> entries,
                                  std::function<void(bool)> callback) {
    // The routine works only on its own by-value parameters. The waits spread the two writes over
    // frames, and the callback comes last, when both are done.
    CoreLinks::Properties().UpdateOrCreateValueByKey(Constants::Country, country);
    co_yield engine::WaitFrames(2);
    PlayersLeaderboardDAO::Instance().UpdateFromBackend(entries, GetAllLeaderboardsCommand::GlobalPlayersLeaderboard);
    co_yield engine::WaitNextFrame();
    if (callback) callback(true);
}

class GetAllLeaderboardsReply : public Reply {
public:
    GetAllLeaderboardsReply(GetAllLeaderboardsCommand* c, ReplyReason reason,
                            std::optional<pb::GetAllLeaderboardsResponseMessage> answer)
        : Reply(c, reason), m_command(c), m_answer(std::move(answer)) {}
    void PerformSuccessOperation() override {
        // A success without a message counts as an empty answer: an empty country name and no
        // rows.
        const pb::GetAllLeaderboardsResponseMessage answer = m_answer.value_or(pb::GetAllLeaderboardsResponseMessage{});
        Task(StoreLeaderboards(answer.nativename(), Entries(answer), m_command->TakeCallback()), true, LifeTime::App);
    }
    void PerformFailureOperation() override { m_command->FailedAndNoReply(true); }

private:
    GetAllLeaderboardsCommand* m_command;
    std::optional<pb::GetAllLeaderboardsResponseMessage> m_answer;
};

}  // namespace

pb::GenericMessage SendEventCommand::CreateBackendGenericMessage() {
    pb::GenericMessage m = NewGenericMessage(pb::SEND_EVENT_MSG);
    pb::EventMessage body;
    pb::EventInfo* info = body.add_eventinfos();
    info->set_eventname(name);
    info->set_eventvalue(value);
    PackMessage(body, m);
    return m;
}

// ResponseType() gives no message for this command, so only the result code matters.
void SendEventCommand::CreateReply(std::unique_ptr<google::protobuf::Message>, int32_t resultCode) {
    reply = std::make_shared<Reply>(this, ResultCodesExtension::AsReplyReason(resultCode));
}

pb::GenericMessage GetAllLeaderboardsCommand::CreateBackendGenericMessage() {
    return NewGenericMessage(pb::GET_ALL_LEADERBOARDS_MSG);
}

void GetAllLeaderboardsCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    std::optional<pb::GetAllLeaderboardsResponseMessage> answer;
    // The cast relies on ResponseType() creating exactly this message type; change both together.
    if (message) answer = *static_cast<pb::GetAllLeaderboardsResponseMessage*>(message.get());
    reply = std::make_shared<GetAllLeaderboardsReply>(this, ResultCodesExtension::AsReplyReason(resultCode),
                                                      std::move(answer));
}

// Does nothing once the callback has been taken, for instance by a success.
void GetAllLeaderboardsCommand::FailedAndNoReply(bool) {
    if (auto cb = TakeCallback()) cb(false);
}

std::function<void(bool)> GetAllLeaderboardsCommand::TakeCallback() {
    auto cb = std::move(m_callback);
    // A moved-from std::function has an unspecified state; the explicit null makes a second take
    // return an empty one.
    m_callback = nullptr;
    return cb;
}

}  // namespace tamrik
