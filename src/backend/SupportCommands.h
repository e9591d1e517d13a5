// Two commands of the player's own requests: the daily-bonus claim, which tells the back end
// how many seconds ago the bonus was taken on the device, and the support ticket, which
// carries the player's message, a few facts of the account and a log archive. The daily
// bonus lives above the back end; the claim reaches it through DailyBonusLink.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "backend/Command.h"
#include "engine/StaticState.h"

namespace tamrik {

// The daily bonus as the back end's replies reach it. Plain: no daily bonus in this build
// (nothing is waiting, answers are logged only).
class IDailyBonusLink {
public:
    virtual ~IDailyBonusLink() = default;
    // The server information said whether a bonus is available.
    virtual void InformDailyBonusAvailability(bool available);
    // A claim was taken on the device and waits for the back end.
    virtual bool IsDailyBonusWaitingForClaim() { return false; }
    // Seconds since the waiting claim was taken.
    virtual int64_t GetClaimDuration() { return 0; }
    // The back end answered the claim; `available` is its word on the next bonus.
    virtual void ClaimDailyBonus(bool available);
    // The map's daily bonus button follows the state.
    virtual void PrepareDailyBonusDisplay() {}
};

class DailyBonusLink {
public:
    static IDailyBonusLink& Get();
    // Installs a link (null puts the plain one back). The caller keeps ownership.
    static void Set(IDailyBonusLink* link);
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(DailyBonusLink);

class DailyClaimCommand : public Command {
public:
    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::DAILY_CLAIM_RESPONSE; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override;
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    std::string TypeName() const override { return "DailyClaimCommand"; }
    // The duration the request carried.
    int64_t sentDuration = 0;
};

class SupportCommand : public Command {
public:
    // Lengths the ticket's texts are cut to.
    static constexpr size_t kBodyLength = 2048;
    static constexpr size_t kLanguageLength = 10;
    static constexpr size_t kPlatformLength = 10;
    static constexpr size_t kTeamNameLength = 20;
    static constexpr size_t kEmailLength = 100;
    static constexpr const char* kSubject = "Zorbel Ticket";

    SupportCommand(std::string email, std::string body, std::string logFilePath, std::function<void(bool)> callback)
        : m_email(std::move(email)), m_body(std::move(body)), m_logFilePath(std::move(logFilePath)),
          m_callback(std::move(callback)) {}

    pb::GenericMessage CreateBackendGenericMessage() override;
    int32_t ResponseMessageType() const override { return pb::SEND_TICKET_RESPONSE_MSG; }
    std::unique_ptr<google::protobuf::Message> ResponseType() const override { return nullptr; }
    void CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) override;
    void FailedAndNoReply(bool reached) override;
    int32_t GetTimeout() override { return 20; }
    std::string TypeName() const override { return "SupportCommand"; }

    // The ticket as it is sent (tests read it).
    static pb::SendTicketMessage BuildTicket(const std::string& email, const std::string& body,
                                             const std::string& logFilePath);
    void Call(bool success);

private:
    std::string m_email;
    std::string m_body;
    std::string m_logFilePath;
    std::function<void(bool)> m_callback;
};

}  // namespace tamrik
