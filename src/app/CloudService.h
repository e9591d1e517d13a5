// The player's back-end account kept in a small text record under "CloudUser", both in the
// platform's cloud key-value store and in the local property store. After a reinstall or on a
// new device the record comes back and the login sends its active account, so that the server
// hands the old progress back. The record is six fields joined by ':': the marker "fb" (a
// linked account) or empty, the first user's id and token, the second user's id, token and
// social-network id. Tokens never reach the log in the clear.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tamrik {

struct CloudUser {
    int64_t UserId = 0;
    std::string UserToken;
    std::string FacebookId;
    bool IsValid() const { return UserId > 0 && !UserToken.empty(); }
    bool IsFacebook() const { return !FacebookId.empty(); }
};

class ICloudService {
public:
    virtual ~ICloudService() = default;
    // Writes an empty record to the platform's cloud store (the local copy stays).
    virtual void ClearCloudData() = 0;
    // The record has been read, or will not come: the first login may go out.
    virtual bool IsReady() const { return true; }
    // The account the login sends.
    virtual CloudUser ActiveCloudUser() const { return {}; }
    // The record follows a change of user / a switch to the kept old user.
    virtual void UpdateCloudData() {}
    virtual void SwitchCloudUsers() {}
    // Forgets the accounts read from the record, so that a login after a wipe of the player's
    // data sends none of them.
    virtual void ForgetUsers() {}
};

class CloudService : public ICloudService {
public:
    static constexpr const char* kCloudKey = "CloudUser";

    CloudService();
    ~CloudService() override;
    void ClearCloudData() override;
    bool IsReady() const override { return m_ready; }
    CloudUser ActiveCloudUser() const override { return m_secondUserActive ? m_secondUser : m_firstUser; }
    void UpdateCloudData() override;
    void SwitchCloudUsers() override { m_secondUserActive = !m_secondUserActive; }
    void ForgetUsers() override;

    // A record arrived from the platform's cloud store.
    void OnCloudDataReceived(const std::string& record);
    // A record read while the service was already ready: reported, not applied.
    void OnRecordRead(const std::string& record);
    // Reads the record's users; a broken record is logged and keeps what was read before.
    void ParseCloudData(const std::string& record);
    // The record for the current identity, none when there is nothing to write.
    std::optional<std::string> BuildCloudRecord() const;

    const CloudUser& FirstUser() const { return m_firstUser; }
    const CloudUser& SecondUser() const { return m_secondUser; }
    bool SecondUserActive() const { return m_secondUserActive; }

    // A record's field: ':' and '%' inside an id or token are written as %3A and %25, so a
    // token holding ':' survives; a field without '%' reads as it stands.
    static std::string EncodeField(const std::string& text);
    static std::string DecodeField(const std::string& text);
    // The record with its tokens masked, for the log.
    static std::string MaskedRecord(const std::string& record);

private:
    void MarkReady();

    CloudUser m_firstUser;
    CloudUser m_secondUser;
    bool m_secondUserActive = false;
    bool m_ready = false;
    bool m_waiting = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace tamrik
