/*
 * Sends the logged-in social-network user's id and token to the back end and applies the account
 * that comes back. The reply keeps a copy of a successful answer, checks that it names a user,
 * lets SwitchUser make that account the local one, pays the reward for a new link and then runs
 * the callback. ReInit resets the old player's data before any new id is set, and its exception
 * stops the switch there.
 */
#include "backend/ConnectToFacebookCommand.h"

#include <stdexcept>

#include "backend/BackendLinks.h"
#include "core/LogManager.h"
#include "data/DataLinks.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/ResetManager.h"
#include "data/UserIdHelper.h"
#include "platform/SocialSdk.h"

namespace tamrik {

namespace {
// Thrown by ReInit when the previous user's data could not be cleared: the switch is not made.
struct ResetFailed : std::runtime_error {
    ResetFailed() : std::runtime_error("the local player data could not be reset") {}
};
}  // namespace

void ConnectToFacebookCommand::Call(bool ok, bool userChanged) {
    if (!callback) return;
    // The callback is taken out and cleared before it runs, so a second Call, even one made from
    // inside the callback, returns at the test above. The explicit null is needed because a
    // moved-from std::function has no guaranteed state.
    Callback cb = std::move(callback);
    callback = nullptr;
    cb(ok, userChanged);
}

void ConnectToFacebookCommand::FailedAndNoReply(bool) { Call(false, false); }

pb::GenericMessage ConnectToFacebookCommand::CreateBackendGenericMessage() {
    platform::ISocialSdk& sdk = platform::SocialSdk::Current();
    std::optional<platform::AccessToken> token = sdk.CurrentAccessToken();
    // The token is tested besides the login state because it is dereferenced for the body below.
    if (!sdk.IsLoggedIn() || !token) {
        LogManager::Error(LogTags::ConnectToFacebookCommand, "Facebook is not logged in!");
        throw std::runtime_error("Not connected to FB but!");
    }
    pb::GenericMessage m = NewGenericMessage(pb::FB_CONNECT_MSG);
    pb::FacebookConnectMessage body;
    body.set_fbid(token->UserId);
    body.set_fbtoken(token->TokenString);
    body.set_autologinid(BackendLinks::Get().AutoLoginId());
    PackMessage(body, m);
    return m;
}

std::unique_ptr<google::protobuf::Message> ConnectToFacebookCommand::ResponseType() const {
    return std::make_unique<pb::FacebookConnectResponseMessage>();
}

void ConnectToFacebookCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    // The message is the one ResponseType made, so the cast holds. release() hands over ownership,
    // and a null message stays null for the reply's constructor to test.
    std::unique_ptr<pb::FacebookConnectResponseMessage> answer(
        static_cast<pb::FacebookConnectResponseMessage*>(message.release()));
    reply = std::make_shared<ConnectToFacebookReply>(this, ResultCodesExtension::AsReplyReason(resultCode), std::move(answer));
}

ConnectToFacebookReply::ConnectToFacebookReply(ConnectToFacebookCommand* command, ReplyReason reason,
                                               std::unique_ptr<pb::FacebookConnectResponseMessage> a)
    : Reply(command, reason), m_command(command) {
    // A failed result or a missing body leaves `answer` empty, which PerformSuccessOperation tests
    // before it reads any field.
    if (IsSuccessfull() && a) {
        answer = *a;
        consentAccepted = a->consentaccepted() == 1;
    }
}

void ConnectToFacebookReply::PerformSuccessOperation() {
    if (!answer || !answer->has_user() || answer->user().userid() <= 0) {
        // An answer without an account cannot be linked to.
        LogManager::Error(LogTags::ConnectToFacebookCommand, "Facebook connect answer carries no user.");
        m_command->Call(false, false);
        return;
    }
    IsNewFBLogin = answer->newfbuser() == 1;
    const pb::UserMetaData& user = answer->user();
    bool userChanged = false;
    try {
        // The same answer number picks two cases: 1 is a new link that earns the reward, 2 makes
        // SwitchUser keep the current user as the old one.
        userChanged = FbConnectAndLinkServices::SwitchUser(user.userid(), user.token(), user.fbid(), user.fbtoken(),
                                                            answer->newfbuser() == 2);
    } catch (const ResetFailed& e) {
        LogManager::Error(LogTags::ConnectToFacebookCommand, "The account was not switched: {0}", e.what());
        m_command->Call(false, false);
        return;
    }
    LogManager::Debug(LogTags::ConsentHelper, "Facebook Login Reply: IsNewFBLogin:{0}. Consent Accepted:{1}",
                      answer->newfbuser(), consentAccepted);
    if (IsNewFBLogin) {
        BackendLinks::Get().ReportBonusCoins(FacebookConnectReward, 4);
        // Paid after SwitchUser, since a reset would clear coins added earlier. The amount goes to
        // the balance and to the delayed coins alike: 30 delayed coins become 130.
        InventoryHelper& inventory = InventoryHelper::Instance();
        inventory.AddItemAmount(InventoryItemType::Coins, FacebookConnectReward, true);
        inventory.SetDelayedCoins(inventory.DelayedCoins() + FacebookConnectReward);
    }
    m_command->Call(true, userChanged);
}

void ConnectToFacebookReply::PerformFailureOperation() { m_command->Call(false, false); }

bool FbConnectAndLinkServices::SwitchUser(int64_t userId, const std::string& token, const std::string& fbId,
                                          const std::string& fbToken, bool keepOldUser) {
    UserIdHelper& ids = UserIdHelper::Instance();
    // Read before SetUserId overwrites it, because the end of the method compares with it again to
    // decide on RefreshUser.
    const int64_t old = ids.UserId();
    bool changed = false;
    if (userId != old) {
        LogManager::Debug(LogTags::ConnectToFacebookCommand, "User Id is changed. Old:{0} New:{1}", old, userId);
        // Going from id 0 to 57 adopts the account, keeps the local data and returns false; from
        // 12 to 57 resets the data and returns true; from 57 to 57 only renews the stored ids and
        // tokens.
        if (old != 0) {
            ReInit(keepOldUser);
            changed = true;
        }
    }
    ids.SetUserId(userId);
    ids.SetToken(token);
    // An empty text is stored as no value, because other code tests whether the id and token are
    // present, not whether they are empty.
    ids.SetFacebookId(fbId.empty() ? std::nullopt : UserIdHelper::Text(fbId));
    ids.SetFacebookToken(fbToken.empty() ? std::nullopt : UserIdHelper::Text(fbToken));
    // The stored name may belong to another account; FacebookExecutor::SetName asks for a name
    // only while none is stored.
    ids.SetFacebookName(std::nullopt);
    ids.WriteToDb();
    InboxDAO::Instance().LoadFromFile(std::to_string(userId));
    BackendLinks::Get().UserIdChanged();
    if (userId != old) DataLinks::Backend().RefreshUser();
    return changed;
}

void FbConnectAndLinkServices::ReInit(bool keepOldUser) {
    LogManager::Debug(LogTags::ConnectToFacebookCommand, "Applying re-init operation.");
    // Saved before the reset clears the current user; a later logout brings that user back with
    // LoadOldUser.
    if (keepOldUser) UserIdHelper::Instance().SaveCurrentUserIdAndToken();
    if (!ResetManager::ResetAll()) throw ResetFailed();
}

}  // namespace tamrik
