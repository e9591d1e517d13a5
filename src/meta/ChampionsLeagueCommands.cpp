/*
 * Turns the champions league's requests into protobuf messages and brings their answers back. A
 * command packs its body into a generic message; when an answer comes, CreateReply wraps it with
 * the result code's reason in a Reply, whose success or failure operation calls back into the
 * command, while FailedAndNoReply goes to the callback directly. The progress upload has no
 * callback: its reply tells ChampionsLeagueHelper that the level is synced. Some values are taken
 * from the helper at construction and others only when the message is built, which matters if the
 * league changes in between.
 */
#include "meta/ChampionsLeagueCommands.h"

#include "core/LogManager.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "meta/ChampionsLeagueHelper.h"

namespace tamrik {

namespace {

// A reply that hands its answer (a copy; none on failure) to its command's callback.
template <typename C, typename M>
class AnswerReply : public Reply {
public:
    AnswerReply(C* c, ReplyReason reason, std::optional<M> answer) : Reply(c, reason), m_command(c), m_answer(std::move(answer)) {}
    void PerformSuccessOperation() override {
        // A success without a message still gives the callback a non-null pointer, to a
        // default-built M. It points at this local, so a callback that needs the data later must
        // copy it.
        const M answer = m_answer.value_or(M{});
        m_command->Call(true, &answer);
    }
    void PerformFailureOperation() override { m_command->Call(false, nullptr); }

private:
    // A plain pointer that keeps nothing alive: the command must still exist when either operation
    // runs.
    C* m_command;
    std::optional<M> m_answer;
};

// The cast is not checked, so M must be the type the command's ResponseType() creates. Copying the
// message frees the reply from the caller's unique_ptr.
template <typename M>
std::optional<M> Answer(std::unique_ptr<google::protobuf::Message>& message) {
    if (!message) return std::nullopt;
    return *static_cast<M*>(message.get());
}

// Names of league members come from other players: logged as data, never as a format.
void LogStatus(const pb::ClStatusResponseMessage& answer) {
    // Call logs before it runs the callback, so an exception let out of here would keep the caller
    // from getting its answer.
    try {
        LogManager::Debug(LogTags::ChampionsLeague, "Champions League {0} - {1} - {2}", answer.clid(), answer.status(),
                          answer.duration());
        if (answer.has_leaderboard()) {
            LogManager::Debug(LogTags::ChampionsLeague, "Group: {0}", answer.leaderboard().groupid());
            for (const pb::ClMember& m : answer.leaderboard().members())
                LogManager::Debug(LogTags::ChampionsLeague, "Member: {0} - {1} - {2}", m.id(), m.nickname(), m.score());
        }
    } catch (const std::exception& e) {
        LogManager::Debug(LogTags::ChampionsLeague, "Log Response Exception. Error:{0} Stack:{1}", e.what(), "");
    }
}

// Empties the stored callback before running it, so a second Call, even one made from inside the
// callback, finds nothing to do. The explicit nullptr is needed because a moved-from std::function
// is not guaranteed to be empty.
template <typename Fn, typename... A>
void CallOnce(Fn& callback, A&&... args) {
    if (!callback) return;
    auto cb = std::move(callback);
    callback = nullptr;
    cb(std::forward<A>(args)...);
}

}  // namespace

// ---- Status ---------------------------------------------------------------------------------

CLGetStatusCommand::CLGetStatusCommand(Callback callback) : m_callback(std::move(callback)) {}

// The body starts afresh each time, so building the message again sends the current level and
// carries no group left over from an earlier build.
pb::GenericMessage CLGetStatusCommand::CreateBackendGenericMessage() {
    m_body = pb::ClStatusMessage();
    m_body.set_maxlevel(LevelHelper::Instance().GetHighestLevelUserWon());
    const ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance();
    // Outside the league the group id stays unset instead of being sent as a placeholder number.
    if (league && league->IsInChampionsLeague()) m_body.set_groupid(league->GroupId());
    pb::GenericMessage m = NewGenericMessage(pb::CL_STATUS_MSG);
    PackMessage(m_body, m);
    return m;
}

void CLGetStatusCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    reply = std::make_shared<AnswerReply<CLGetStatusCommand, pb::ClStatusResponseMessage>>(
        this, ResultCodesExtension::AsReplyReason(resultCode), Answer<pb::ClStatusResponseMessage>(message));
}

// Whether the request reached the server makes no difference here: the caller sees a plain failure
// with no answer.
void CLGetStatusCommand::FailedAndNoReply(bool) { Call(false, nullptr); }

void CLGetStatusCommand::Call(bool success, const pb::ClStatusResponseMessage* answer) {
    if (success && answer) LogStatus(*answer);
    // On failure the callback gets null even if an answer was passed in, so it can take a non-null
    // pointer as success.
    CallOnce(m_callback, success, success ? answer : nullptr);
}

// ---- Join -----------------------------------------------------------------------------------

CLJoinCommand::CLJoinCommand(Callback callback) : m_callback(std::move(callback)) {
    // Both values are fixed here, so a reset or a new season before sending does not change what
    // this join asks for. No nickname is kept as empty text.
    m_nickname = UserIdHelper::Instance().NickName().value_or("");
    if (const ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance()) m_leagueId = league->LeagueId();
}

pb::GenericMessage CLJoinCommand::CreateBackendGenericMessage() {
    pb::ClJoinMessage body;
    body.set_clid(m_leagueId);
    // An empty nickname leaves the field unset.
    if (!m_nickname.empty()) body.set_nickname(m_nickname);
    pb::GenericMessage m = NewGenericMessage(pb::CL_JOIN_MSG);
    PackMessage(body, m);
    return m;
}

void CLJoinCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    reply = std::make_shared<AnswerReply<CLJoinCommand, pb::ClJoinResponseMessage>>(
        this, ResultCodesExtension::AsReplyReason(resultCode), Answer<pb::ClJoinResponseMessage>(message));
}

void CLJoinCommand::FailedAndNoReply(bool) { Call(false, nullptr); }

void CLJoinCommand::Call(bool success, const pb::ClJoinResponseMessage* answer) {
    CallOnce(m_callback, success, success ? answer : nullptr);
}

// ---- Leaderboard ----------------------------------------------------------------------------

CLGetLeaderboardCommand::CLGetLeaderboardCommand(Callback callback) : m_callback(std::move(callback)) {}

pb::GenericMessage CLGetLeaderboardCommand::CreateBackendGenericMessage() {
    pb::ClGetLeaderboardMessage body;
    const ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance();
    // Read when the message is built, so the request names the group the helper holds at that
    // moment.
    body.set_groupid(league ? league->GroupId() : 0);
    pb::GenericMessage m = NewGenericMessage(pb::CL_GET_LEADERBOARD_MSG);
    PackMessage(body, m);
    return m;
}

void CLGetLeaderboardCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    reply = std::make_shared<AnswerReply<CLGetLeaderboardCommand, pb::ClGetLeaderboardResponseMessage>>(
        this, ResultCodesExtension::AsReplyReason(resultCode), Answer<pb::ClGetLeaderboardResponseMessage>(message));
}

void CLGetLeaderboardCommand::FailedAndNoReply(bool) { Call(false, nullptr); }

void CLGetLeaderboardCommand::Call(bool success, const pb::ClGetLeaderboardResponseMessage* answer) {
    CallOnce(m_callback, success, success ? answer : nullptr);
}

// ---- Progress upload ------------------------------------------------------------------------

namespace {
// Reports to whichever helper is current when the answer arrives, which need not be the one that
// built the upload if a reset came in between.
class SyncLevelReply : public Reply {
public:
    using Reply::Reply;
    void PerformSuccessOperation() override {
        if (ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance()) league->LevelSynced();
    }
    // Nothing changes on failure: the progress stays marked unsynced, so SyncLevelCommandIfNeeded
    // builds the upload again next time.
    void PerformFailureOperation() override {}
};
}  // namespace

// levelNo is the one-based number (progress index 4 gives 5) and goes out as the index; level is
// the id from the league's level list. All four are fixed now, so progress made later needs
// another command.
CLSyncLevelCommand::CLSyncLevelCommand(int levelNo, int level, int stars, int clId) {
    m_body.set_index(levelNo);
    m_body.set_levelid(level);
    m_body.set_clid(clId);
    m_body.set_star(stars);
}

pb::GenericMessage CLSyncLevelCommand::CreateBackendGenericMessage() {
    pb::GenericMessage m = NewGenericMessage(pb::CL_SYNC_LEVEL_MSG);
    PackMessage(m_body, m);
    return m;
}

// Only the result code counts; the message is ignored, matching the null ResponseType().
void CLSyncLevelCommand::CreateReply(std::unique_ptr<google::protobuf::Message>, int32_t resultCode) {
    reply = std::make_shared<SyncLevelReply>(this, ResultCodesExtension::AsReplyReason(resultCode));
}

// ---- Claim ----------------------------------------------------------------------------------

namespace {
// Passes on just success or failure, since a claim's answer has no body to hand over.
class ClaimReply : public Reply {
public:
    ClaimReply(CLClaimCommand* c, ReplyReason reason) : Reply(c, reason), m_command(c) {}
    void PerformSuccessOperation() override { m_command->Call(true); }
    void PerformFailureOperation() override { m_command->Call(false); }

private:
    CLClaimCommand* m_command;
};
}  // namespace

CLClaimCommand::CLClaimCommand(std::function<void(bool)> callback) : m_callback(std::move(callback)) {
    // The id is copied, so the claim still names its season if the helper is reset before the
    // message is built.
    if (const ChampionsLeagueHelper* league = ChampionsLeagueHelper::Instance()) m_leagueId = league->LeagueId();
}

pb::GenericMessage CLClaimCommand::CreateBackendGenericMessage() {
    pb::ClClaimMessage body;
    body.set_clid(m_leagueId);
    pb::GenericMessage m = NewGenericMessage(pb::CL_CLAIM_MSG);
    PackMessage(body, m);
    return m;
}

void CLClaimCommand::CreateReply(std::unique_ptr<google::protobuf::Message>, int32_t resultCode) {
    reply = std::make_shared<ClaimReply>(this, ResultCodesExtension::AsReplyReason(resultCode));
}

// The first outcome wins: after a success, a later failure finds the callback gone and cannot take
// the claim back.
void CLClaimCommand::Call(bool success) { CallOnce(m_callback, success); }

}  // namespace tamrik
