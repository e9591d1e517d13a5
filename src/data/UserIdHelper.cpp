/*
 * Keeps the player's identity in memory over text rows in the property store and moves changes
 * between the two. The identity fields load lazily on first use, while the device id and the paid
 * flag are read in the constructor. Plain setters change memory only until WriteToDb stores
 * everything, whereas the nickname, avatar and team updates write their own rows first and then
 * change memory. LoadOldUser and Reset replace the identity as a whole, taking a snapshot first so
 * that memory can go back if the store fails.
 */
#include "data/UserIdHelper.h"

#include "core/LogManager.h"
#include "data/DataGuard.h"
#include "data/DataLinks.h"
#include "data/DataText.h"
#include "data/FastPropertiesHelper.h"
#include "data/InboxDAO.h"
#include "data/InventoryHelper.h"
#include "data/PlayersLeaderboardDAO.h"
#include "data/ShortGuid.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/UserType.h"

namespace tamrik {

namespace {
std::unique_ptr<UserIdHelper> g_instance;

SimpleDbPropertyDao& Store() { return SimpleDbPropertyDao::Instance(); }

// Numbers are kept as decimal text, so 0 becomes the text 0 and not null. ParseInt64 and
// ParseInt32 turn it back on load.
std::optional<std::string> NumberText(int64_t v) { return std::to_string(v); }
}  // namespace

// A copy of the whole mutable state, used to undo a failed LoadOldUser or Reset. A field added to
// the class must also be added here and in both Snapshot and Restore, or it would keep its
// half-changed value after a failure.
struct UserIdHelper::Fields {
    bool loaded;
    Text facebookId, facebookToken, accountName, token, facebookName, teamName, nickName, avatar;
    int64_t userId, teamId;
    int32_t teamMemberCount;
    std::string deviceId;
    int64_t deviceIdInt;
    bool isPaidUser;
};

UserIdHelper& UserIdHelper::Instance() {
    if (!g_instance) g_instance.reset(new UserIdHelper());
    return *g_instance;
}

void UserIdHelper::ResetStatics() { g_instance.reset(); }

// Only the paid flag and the device id are read here. The identity fields wait for the first
// EnsureLoaded, so creating the object does not depend on those rows being readable.
UserIdHelper::UserIdHelper() {
    IsPaidUser = InventoryHelper::Instance().IsUserTypeExists(USER_TYPE_PAID);
    try {
        EnsureDeviceId(false);
    } catch (const std::exception& e) {
        // The id of this run only; the next start tries to store one again.
        m_deviceId = ShortGuid(ShortGuid::NewGuid()).Value;
        LogManager::Error(LogTags::UserIdHelper, "The device id could not be stored: {0}", e.what());
    }
}

UserIdHelper::Fields UserIdHelper::Snapshot() const {
    // The values are matched to Fields by position, so their order must follow the declaration.
    // Eight neighbours share the type Text, and swapping two of them would still compile.
    return Fields{m_loaded,  m_facebookId, m_facebookToken, m_accountName,     m_token,    m_facebookName, m_teamName, m_nickName,
                  m_avatar,  m_userId,     m_teamId,        m_teamMemberCount, m_deviceId, m_deviceIdInt,  IsPaidUser};
}

void UserIdHelper::Restore(const Fields& f) {
    // The loaded flag goes back too: if the failed operation began before any load, the next
    // accessor loads from the store again.
    m_loaded = f.loaded;
    m_facebookId = f.facebookId;
    m_facebookToken = f.facebookToken;
    m_accountName = f.accountName;
    m_token = f.token;
    m_facebookName = f.facebookName;
    m_teamName = f.teamName;
    m_nickName = f.nickName;
    m_avatar = f.avatar;
    m_userId = f.userId;
    m_teamId = f.teamId;
    m_teamMemberCount = f.teamMemberCount;
    m_deviceId = f.deviceId;
    m_deviceIdInt = f.deviceIdInt;
    IsPaidUser = f.isPaidUser;
}

// A missing row leaves a text null and a number 0; a number that does not parse also becomes 0.
void UserIdHelper::LoadFromDb() {
    auto& s = Store();
    Text userId = s.FindValueByKey("UserId");
    Text token = s.FindValueByKey("UserToken");
    Text fbId = s.FindValueByKey("FBId");
    Text fbToken = s.FindValueByKey("FBToken");
    Text fbName = s.FindValueByKey("FBName");
    Text teamId = s.FindValueByKey("TeamId");
    Text memberCount = s.FindValueByKey("TeamMemberCount");
    Text teamName = s.FindValueByKey("TeamName");
    Text nickName = s.FindValueByKey("NickName");
    Text avatar = s.FindValueByKey("UserAvater");
    Text accountName = s.FindValueByKey("AccountName");
    // Only once every read succeeded does memory change.
    m_userId = ParseInt64(userId).value_or(0);
    m_token = token;
    m_facebookId = fbId;
    m_facebookToken = fbToken;
    m_facebookName = fbName;
    m_teamId = ParseInt64(teamId).value_or(0);
    m_teamMemberCount = ParseInt32(memberCount).value_or(0);
    m_teamName = teamName;
    m_nickName = nickName;
    m_avatar = avatar;
    m_accountName = accountName;
    // Set last, so a read that throws leaves the flag false and the next access tries again.
    m_loaded = true;
}

// Loads at most once until DiscardChanges clears the flag. On failure it returns false and the
// fields keep what they held, which is what the accessors below then return.
bool UserIdHelper::EnsureLoaded() {
    if (m_loaded) return true;
    return GuardWrite(LogTags::UserIdHelper, "Loading the identity", [&] { LoadFromDb(); });
}

void UserIdHelper::EnsureDeviceId(bool recreate) {
    auto& s = Store();
    // With the row gone, the lookup below finds nothing and takes the branch that makes a new id.
    if (recreate) s.RemoveKey("KeyDeviceId");
    Text stored = s.FindValueByKey("KeyDeviceId");
    if (stored) {
        m_deviceId = *stored;
    } else {
        std::string id = ShortGuid(ShortGuid::NewGuid()).Value;
        SimpleDbProperty row(std::nullopt, "KeyDeviceId", id);
        s.CreateEntity(row);
        // Reached only if CreateEntity did not throw, so on this path memory takes the new id
        // after the store has it.
        m_deviceId = id;
    }
    auto bytes = ShortGuid::Decode(m_deviceId);
    if (!bytes) {
        LogManager::Warning(LogTags::UserIdHelper, "The stored device id {0} is not a short GUID.", m_deviceId);
        // The text id stays in use as it is; only its numeric form falls back to 0.
        m_deviceIdInt = 0;
        return;
    }
    // The numeric id is the product of every byte plus one. Bytes 0, 1 and 2 would give 1 * 2 * 3
    // = 6; the added one keeps a zero byte from turning the whole product into 0. The product is
    // unsigned because signed overflow would be undefined.
    uint64_t product = 1;
    for (uint8_t b : *bytes) product *= uint64_t(b) + 1;  // wraps, as 64-bit arithmetic does
    m_deviceIdInt = static_cast<int64_t>(product);
}

int64_t UserIdHelper::UserId() {
    EnsureLoaded();
    return m_userId;
}
// Changes memory only; WriteToDb makes it last. Loading first matters here as well: otherwise the
// next getter would run the first load and put the stored id over the new one. The other setters
// below work the same way.
void UserIdHelper::SetUserId(int64_t id) {
    EnsureLoaded();
    m_userId = id;
}
// The result refers to the member itself, so a later SetToken, Reset or LoadOldUser changes what
// the caller sees. Copy it to keep the value.
const UserIdHelper::Text& UserIdHelper::Token() {
    EnsureLoaded();
    return m_token;
}
void UserIdHelper::SetToken(Text token) {
    EnsureLoaded();
    m_token = std::move(token);
}
const UserIdHelper::Text& UserIdHelper::FacebookId() {
    EnsureLoaded();
    return m_facebookId;
}
void UserIdHelper::SetFacebookId(Text id) {
    EnsureLoaded();
    m_facebookId = std::move(id);
}
const UserIdHelper::Text& UserIdHelper::FacebookToken() {
    EnsureLoaded();
    return m_facebookToken;
}
void UserIdHelper::SetFacebookToken(Text token) {
    EnsureLoaded();
    m_facebookToken = std::move(token);
}
const UserIdHelper::Text& UserIdHelper::FacebookName() {
    EnsureLoaded();
    return m_facebookName;
}
void UserIdHelper::SetFacebookName(Text name) {
    EnsureLoaded();
    m_facebookName = std::move(name);
}
const UserIdHelper::Text& UserIdHelper::AccountName() {
    EnsureLoaded();
    return m_accountName;
}
void UserIdHelper::SetAccountName(Text name) {
    EnsureLoaded();
    m_accountName = std::move(name);
}
// Tests whether an id is present, not what it contains, and loads the identity through
// FacebookId().
bool UserIdHelper::IsConnectedToFb() { return FacebookId().has_value(); }

// Not cached: each call reads the store. A missing row or text that is not a number gives 0, which
// LoadOldUser treats as no kept user.
int64_t UserIdHelper::OldUserId() {
    return GuardDb(LogTags::UserIdHelper, "Reading the old user id", int64_t(0),
                   [&] { return ParseInt64(Store().FindValueByKey("OldUserId")).value_or(0); });
}

bool UserIdHelper::SetOldUserId(int64_t id) {
    return GuardWrite(LogTags::UserIdHelper, "Storing the old user id", [&] { Store().UpdateOrCreateValueByKey("OldUserId", NumberText(id)); });
}

UserIdHelper::Text UserIdHelper::OldUserToken() {
    return GuardDb(LogTags::UserIdHelper, "Reading the old user token", Text(), [&] { return Store().FindValueByKey("OldUserToken"); });
}

bool UserIdHelper::SetOldUserToken(const Text& token) {
    return GuardWrite(LogTags::UserIdHelper, "Storing the old user token", [&] { Store().UpdateOrCreateValueByKey("OldUserToken", token); });
}

// Throws on failure so that the caller decides how to recover: WriteToDb reports false, while
// LoadOldUser and Reset restore their snapshot. Null texts are passed on rather than skipped,
// which is how cleared fields reach the store.
void UserIdHelper::WriteToDbOrThrow() {
    auto& s = Store();
    DbTransaction tx;
    s.UpdateOrCreateValueByKey("UserId", NumberText(m_userId));
    s.UpdateOrCreateValueByKey("UserToken", m_token);
    s.UpdateOrCreateValueByKey("FBId", m_facebookId);
    s.UpdateOrCreateValueByKey("FBToken", m_facebookToken);
    s.UpdateOrCreateValueByKey("FBName", m_facebookName);
    s.UpdateOrCreateValueByKey("TeamId", NumberText(m_teamId));
    s.UpdateOrCreateValueByKey("TeamName", m_teamName);
    s.UpdateOrCreateValueByKey("NickName", m_nickName);
    s.UpdateOrCreateValueByKey("UserAvater", m_avatar);
    s.UpdateOrCreateValueByKey("TeamMemberCount", NumberText(m_teamMemberCount));
    s.UpdateOrCreateValueByKey("AccountName", m_accountName);
    tx.Commit();
    LogManager::Debug(LogTags::UserIdHelper, "User Id {0} (FB:{1}) and Tokens Updated to DB.", m_userId,
                      m_facebookId ? FormatArg(*m_facebookId) : FormatArg());
}

bool UserIdHelper::WriteToDb() {
    if (!EnsureLoaded()) {
        LogManager::Error(LogTags::UserIdHelper, "The identity was not written: the stored one could not be read first.");
        return false;
    }
    return GuardWrite(LogTags::UserIdHelper, "Writing the identity", [&] { WriteToDbOrThrow(); });
}

void UserIdHelper::UpdateNickName(const std::string& name) {
    // An empty or unchanged name ends here, without a write or a back-end refresh.
    if (name.empty() || (m_nickName && *m_nickName == name)) return;
    // The store goes first. If it fails, memory keeps the old name, so trying the same name again
    // is not mistaken for no change.
    if (!GuardWrite(LogTags::UserIdHelper, "Storing the nickname", [&] { Store().UpdateOrCreateValueByKey("NickName", name); })) return;
    m_nickName = name;
    LogManager::Debug(LogTags::UserIdHelper, "Nick Name:{0} stored.", name);
    // The result is ignored on purpose of the flow: the name is already stored, and the back end
    // is refreshed whether or not the leaderboard rows could be updated.
    GuardWrite(LogTags::UserIdHelper, "Updating the own leaderboard rows", [] { PlayersLeaderboardDAO::Instance().UpdateCurrentUser(); });
    DataLinks::Backend().RefreshUser();
}

// Follows the same order as UpdateNickName: store, memory, own leaderboard rows, back end.
void UserIdHelper::UpdateAvater(const std::string& avatar) {
    if (avatar.empty() || (m_avatar && *m_avatar == avatar)) return;
    if (!GuardWrite(LogTags::UserIdHelper, "Storing the avatar", [&] { Store().UpdateOrCreateValueByKey("UserAvater", avatar); })) return;
    m_avatar = avatar;
    LogManager::Debug(LogTags::UserIdHelper, "User Avater:{0} stored.", avatar);
    GuardWrite(LogTags::UserIdHelper, "Updating the own leaderboard rows", [] { PlayersLeaderboardDAO::Instance().UpdateCurrentUser(); });
    DataLinks::Backend().RefreshUser();
}

bool UserIdHelper::UpdateUserTeam(int64_t teamId, const Text& teamName, int32_t memberCount) {
    bool stored = GuardWrite(LogTags::UserIdHelper, "Storing the team", [&] {
        auto& s = Store();
        // The three rows describe one team, so they are committed together; otherwise a failure
        // midway could leave the new id beside the old name.
        DbTransaction tx;
        s.UpdateOrCreateValueByKey("TeamId", NumberText(teamId));
        s.UpdateOrCreateValueByKey("TeamName", teamName);
        s.UpdateOrCreateValueByKey("TeamMemberCount", NumberText(memberCount));
        tx.Commit();
    });
    if (!stored) return false;
    m_teamId = teamId;
    m_teamName = teamName;
    m_teamMemberCount = memberCount;
    // Team id 0 means no team. A non-zero id does not set the flag here.
    if (teamId == 0) FastPropertiesHelper::Instance().SetIsInSocialTeam(false);
    LogManager::Debug(LogTags::UserIdHelper, "Team is {0}-{1}-{2} stored.", teamId, teamName ? FormatArg(*teamName) : FormatArg(),
                      memberCount);
    return true;
}

bool UserIdHelper::SaveCurrentUserIdAndToken() {
    // Both accessors load the stored identity if needed, and the token is copied before the
    // transaction starts. With no user the id is kept as 0, which LoadOldUser later reads as
    // nobody to switch to.
    int64_t id = UserId();
    Text token = Token();
    bool ok = GuardWrite(LogTags::UserIdHelper, "Keeping the old user", [&] {
        auto& s = Store();
        DbTransaction tx;
        s.UpdateOrCreateValueByKey("OldUserId", NumberText(id));
        s.UpdateOrCreateValueByKey("OldUserToken", token);
        tx.Commit();
    });
    if (ok) LogManager::Debug(LogTags::UserIdHelper, "User Id {0} and Token {0} stored as old userId.", id);
    return ok;
}

bool UserIdHelper::LoadOldUser() {
    if (!EnsureLoaded()) return false;
    // Taken after the load, so a failed switch goes back to the real identity and not to blank
    // defaults.
    Fields before = Snapshot();
    Text oldId = GuardDb(LogTags::UserIdHelper, "Reading the old user id", Text(), [] { return Store().FindValueByKey("OldUserId"); });
    m_userId = 0;
    m_facebookToken.reset();
    m_facebookId.reset();
    m_facebookName.reset();
    m_token.reset();
    m_userId = ParseInt64(oldId).value_or(0);
    // With a kept id of 42, the user becomes 42 with the kept token and that user's inbox file.
    // With no usable id, the user stays 0 without a token, and the steps below still run.
    if (m_userId > 0) {
        // Must come before the transaction below, which deletes the row this reads.
        m_token = OldUserToken();
        InboxDAO::Instance().LoadFromFile(std::to_string(m_userId));
    }
    DataLinks::Backend().SwitchCloudUsers();
    LogManager::Debug(LogTags::UserIdHelper, "Id {0} selected as old user.", m_userId);
    bool ok = GuardWrite(LogTags::UserIdHelper, "Switching to the old user", [&] {
        // Removing the kept user and writing the new identity belong together: the kept rows
        // should go only if the switch is stored.
        DbTransaction tx;
        Store().DeleteByKey("OldUserId");
        Store().DeleteByKey("OldUserToken");
        WriteToDbOrThrow();
        tx.Commit();
    });
    if (!ok) Restore(before);
    return ok;
}

void UserIdHelper::Reset() {
    Fields before = Snapshot();
    try {
        // WriteToDbOrThrow writes every identity field, including the account name and member
        // count that are not cleared here. Without this load, an unloaded object would write their
        // defaults. LoadFromDb is called directly so that a failure throws into the handler below.
        if (!m_loaded) LoadFromDb();
        EnsureDeviceId(true);
        m_token.reset();
        m_userId = 0;
        m_facebookId.reset();
        m_facebookToken.reset();
        m_facebookName.reset();
        IsPaidUser = false;
        m_nickName.reset();
        m_avatar.reset();
        m_teamName.reset();
        m_teamId = 0;
        WriteToDbOrThrow();
    } catch (...) {
        // Memory returns to the snapshot and the caller gets the exception, unlike the other
        // writers here, which return false.
        Restore(before);
        throw;
    }
}

void UserIdHelper::DiscardChanges() {
    // The old values stay in the fields until an accessor that calls EnsureLoaded runs;
    // NickName(), TeamId() and the other inline getters do not load.
    m_loaded = false;
    // The device id and the paid flag are outside what the loaded flag covers, so they are read
    // again at once.
    GuardWrite(LogTags::UserIdHelper, "Reading the device id", [&] { EnsureDeviceId(false); });
    IsPaidUser = InventoryHelper::Instance().IsUserTypeExists(USER_TYPE_PAID);
}

}  // namespace tamrik
