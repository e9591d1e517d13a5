/*
 * Builds two requests, the daily bonus claim and the support ticket, and turns their outcomes into
 * actions. Each command packs its message body first; CreateReply later wraps the result code in a
 * reply whose success or failure method does the work. The claim's answer goes to the installed
 * daily bonus link, or to a plain one that merely logs. The ticket ends in a single success flag
 * for its callback, also when no reply came.
 */
#include "backend/SupportCommands.h"

#include <sys/utsname.h>

#include <fstream>
#include <iterator>

#include "backend/BackendLinks.h"
#include "core/LogManager.h"
#include "core/device/SystemInfo.h"
#include "core/upload/LogUpload.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "data/UserSettings.h"

namespace tamrik {

namespace {
// Returns a reference to the pointer itself, so Set and ResetStatics can assign through it.
IDailyBonusLink*& Installed() {
    static IDailyBonusLink* link = nullptr;
    return link;
}
// Lets Get return an object even when nothing is installed, so callers need no null check.
IDailyBonusLink& Plain() {
    static IDailyBonusLink plain;
    return plain;
}

std::string Cut(const std::string& text, size_t length) { return text.size() > length ? text.substr(0, length) : text; }

std::string OperatingSystem() {
    utsname u{};
    // A failed query still leaves usable text, so the ticket can go out.
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release;
}

class DailyClaimReply : public Reply {
public:
    DailyClaimReply(Command* c, ReplyReason reason, std::optional<pb::DailyClaimResponseMessage> answer)
        : Reply(c, reason), m_answer(std::move(answer)) {}
    void PerformSuccessOperation() override {
        // A missing answer counts as not available, as does any value other than 1.
        const bool available = m_answer && m_answer->dailybonus() == 1;
        DailyBonusLink::Get().ClaimDailyBonus(available);
        DailyBonusLink::Get().PrepareDailyBonusDisplay();
    }
    // A failed claim stays waiting and goes again with the next game-start batch.
    void PerformFailureOperation() override {}

private:
    std::optional<pb::DailyClaimResponseMessage> m_answer;
};

class SupportReply : public Reply {
public:
    // Keeps its own pointer with the concrete type, since Call is needed later. It does not own
    // the command, which must still exist when the reply is carried out.
    SupportReply(SupportCommand* c, ReplyReason reason) : Reply(c, reason), m_command(c) {}
    void PerformSuccessOperation() override { m_command->Call(true); }
    void PerformFailureOperation() override { m_command->Call(false); }

private:
    SupportCommand* m_command;
};
}  // namespace

void IDailyBonusLink::InformDailyBonusAvailability(bool available) {
    LogManager::Debug(LogTags::DailyBonus, "No daily bonus in this build: availability {0} is not kept", available);
}

void IDailyBonusLink::ClaimDailyBonus(bool available) {
    LogManager::Debug(LogTags::DailyBonus, "No daily bonus in this build: claim answer {0} is not kept", available);
}

IDailyBonusLink& DailyBonusLink::Get() { return Installed() ? *Installed() : Plain(); }
// Stores the pointer without taking ownership: the link must live until it is replaced or reset.
// Null brings back the plain one.
void DailyBonusLink::Set(IDailyBonusLink* link) { Installed() = link; }
void DailyBonusLink::ResetStatics() { Installed() = nullptr; }

// ---- Daily claim ----------------------------------------------------------------------------

pb::GenericMessage DailyClaimCommand::CreateBackendGenericMessage() {
    pb::GenericMessage m = NewGenericMessage(pb::DAILY_CLAIM_MSG);
    pb::DailyClaimMessage body;
    // Asked once and kept, so the command remembers exactly the duration that went into the
    // message.
    sentDuration = DailyBonusLink::Get().GetClaimDuration();
    body.set_duration(sentDuration);
    PackMessage(body, m);
    return m;
}

std::unique_ptr<google::protobuf::Message> DailyClaimCommand::ResponseType() const {
    return std::make_unique<pb::DailyClaimResponseMessage>();
}

void DailyClaimCommand::CreateReply(std::unique_ptr<google::protobuf::Message> message, int32_t resultCode) {
    std::optional<pb::DailyClaimResponseMessage> answer;
    // The cast relies on the message having the type that ResponseType created. The content is
    // copied because the message is destroyed when this method returns.
    if (message) answer = *static_cast<pb::DailyClaimResponseMessage*>(message.get());
    reply = std::make_shared<DailyClaimReply>(this, ResultCodesExtension::AsReplyReason(resultCode), std::move(answer));
}

// ---- Support ticket -------------------------------------------------------------------------

pb::SendTicketMessage SupportCommand::BuildTicket(const std::string& email, const std::string& body,
                                                  const std::string& logFilePath) {
    pb::SendTicketMessage t;
    t.set_body(Cut(body, kBodyLength));
    t.set_language(Cut(UserSettings::Instance().GetLanguage(), kLanguageLength));
    t.set_device(SystemInfo::Current().deviceModel + "/" + OperatingSystem());
    t.set_platform(Cut(LogUpload::PlatformName(), kPlatformLength));
    // The next level to play, not the last one won: after winning level 41 the ticket says 42.
    t.set_lastunlockedlevel(std::to_string(LevelHelper::Instance().GetHighestLevelUserWon() + 1));
    t.set_coins(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins));
    t.set_version(std::to_string(BackendLinks::Get().VersionNo()));
    UserIdHelper& ids = UserIdHelper::Instance();
    t.set_paid_user(ids.IsPaidUser ? 1 : 0);
    t.set_team_id(static_cast<int32_t>(ids.TeamId()));
    // A user without a team name sends an empty one.
    t.set_team_name(Cut(ids.TeamName().value_or(""), kTeamNameLength));
    t.set_subject(kSubject);
    // The log is optional: with no path it is skipped, and an unreadable file costs a warning but
    // not the ticket. The whole file is read into memory.
    if (!logFilePath.empty()) {
        std::ifstream in(logFilePath, std::ios::binary);
        if (in) t.set_logfile(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        else LogManager::Warning(LogTags::Support, "The ticket's log file cannot be read; sent without it");
    }
    t.set_email(Cut(email, kEmailLength));
    return t;
}

pb::GenericMessage SupportCommand::CreateBackendGenericMessage() {
    pb::GenericMessage m = NewGenericMessage(pb::SEND_TICKET_MSG);
    pb::SendTicketMessage body = BuildTicket(m_email, m_body, m_logFilePath);
    PackMessage(body, m);
    return m;
}

// The answer's body is ignored; the result code alone decides between success and failure.
void SupportCommand::CreateReply(std::unique_ptr<google::protobuf::Message>, int32_t resultCode) {
    reply = std::make_shared<SupportReply>(this, ResultCodesExtension::AsReplyReason(resultCode));
}

// No reply object is made on this path, so the callback has to be told here.
void SupportCommand::FailedAndNoReply(bool) { Call(false); }

void SupportCommand::Call(bool success) {
    if (!m_callback) return;
    // Taken out and cleared before it runs, so the callback fires at most once, even if it leads
    // back into Call. The explicit null is needed because moving from an object does not promise
    // to leave it empty.
    auto cb = std::move(m_callback);
    m_callback = nullptr;
    cb(success);
}

}  // namespace tamrik
