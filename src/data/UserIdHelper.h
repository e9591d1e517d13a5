// Who the player is: the back-end user id and token, the social-network account, team,
// nickname, avatar and account name, this installation's device id, and a kept old user for
// switching back after a social-network logout. Stored as text rows of `simple_properties`.
//
// Every read or write of the identity fields loads the stored values first, so a write never
// puts blanks over values that were not loaded yet.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/IReset.h"
#include "engine/StaticState.h"

namespace tamrik {

class UserIdHelper : public IReset {
public:
    using Text = std::optional<std::string>;

    static UserIdHelper& Instance();
    static void ResetStatics();

    int64_t UserId();
    void SetUserId(int64_t id);
    const Text& Token();
    void SetToken(Text token);
    const Text& FacebookId();
    void SetFacebookId(Text id);
    const Text& FacebookToken();
    void SetFacebookToken(Text token);
    const Text& FacebookName();
    void SetFacebookName(Text name);
    const Text& AccountName();
    void SetAccountName(Text name);
    bool IsConnectedToFb();

    // In-memory values as they stand.
    const Text& NickName() const { return m_nickName; }
    const Text& Avatar() const { return m_avatar; }
    int64_t TeamId() const { return m_teamId; }
    const Text& TeamName() const { return m_teamName; }
    int32_t TeamMemberCount() const { return m_teamMemberCount; }
    const std::string& DeviceId() const { return m_deviceId; }
    int64_t DeviceIdInt() const { return m_deviceIdInt; }
    bool IsPaidUser = false;

    // The user kept for switching back, read and written straight through the store.
    int64_t OldUserId();
    bool SetOldUserId(int64_t id);
    Text OldUserToken();
    bool SetOldUserToken(const Text& token);

    // Stores the identity fields, all or none.
    bool WriteToDb();
    void UpdateNickName(const std::string& name);
    void UpdateAvater(const std::string& avatar);
    bool UpdateUserTeam(int64_t teamId, const Text& teamName, int32_t memberCount);
    bool SaveCurrentUserIdAndToken();
    // Switches back to the kept user.
    bool LoadOldUser();
    // A new device id and a cleared identity (account name and member count stay).
    void Reset() override;
    // Forgets unsaved changes: the next read loads the stored identity again.
    void DiscardChanges();

private:
    UserIdHelper();
    struct Fields;
    Fields Snapshot() const;
    void Restore(const Fields& f);
    // True once the stored values are in memory.
    bool EnsureLoaded();
    void LoadFromDb();
    void EnsureDeviceId(bool recreate);
    void WriteToDbOrThrow();

    bool m_loaded = false;
    Text m_facebookId, m_facebookToken, m_accountName, m_token, m_facebookName, m_teamName, m_nickName, m_avatar;
    int64_t m_userId = 0;
    int64_t m_teamId = 0;
    int32_t m_teamMemberCount = 0;
    std::string m_deviceId;
    int64_t m_deviceIdInt = 0;
};

TAMRIK_RESET_STATICS(UserIdHelper);

}  // namespace tamrik
