/*
 * Restores the player's account from a text record and writes the record again when the account
 * changes. At construction the local copy is applied first; the platform's copy is applied only if
 * the service is still not ready, otherwise it is just reported. Readiness gates the first login,
 * so each path through the constructor ends in m_ready being set, by an account, a record or a
 * one-frame timeout. Parsing fills the two users in memory, while building takes the current
 * identity from UserIdHelper and falls back on those users.
 */
#include "app/CloudService.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "app/EventSender.h"
#include "app/SondryNativeTools.h"
#include "backend/BackendCaller.h"
#include "backend/PingCommand.h"
#include "core/LogManager.h"
#include "core/CoreLinks.h"
#include "core/Task.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"

namespace tamrik {

namespace {

// A text with n colons gives n + 1 parts, so "fb::" gives "fb" and two empty parts. Empty text
// gives one empty part, which is why the first part can be read without a size check.
std::vector<std::string> SplitKeepingEmpty(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos) return parts;
        start = colon + 1;
    }
}

int64_t ParseId(const std::string& text) {
    int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number that fits: "12x", empty text and an overflowing value all
    // give 0, which CloudUser::IsValid treats as no account.
    return ec == std::errc() && p == text.data() + text.size() ? v : 0;
}

// An empty token stays empty, so the log still shows whether a token was present.
std::string Mask(const std::string& token) { return token.empty() ? std::string() : "***"; }

}  // namespace

std::string CloudService::EncodeField(const std::string& text) {
    std::string out;
    for (char c : text) {
        // '%' has to be escaped along with ':', or a token that really contains "%3A" would come
        // back as ':'. It is written as "%253A" and decodes to "%3A" again.
        if (c == '%') out += "%25";
        else if (c == ':') out += "%3A";
        else out += c;
    }
    return out;
}

std::string CloudService::DecodeField(const std::string& text) {
    std::string out;
    // One pass from left to right, so a '%' produced by decoding is not read as the start of
    // another escape. A '%' that begins neither sequence is copied as it stands, and near the end
    // compare simply sees a shorter piece.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && text.compare(i, 3, "%3A") == 0) {
            out += ':';
            i += 2;
        } else if (text[i] == '%' && text.compare(i, 3, "%25") == 0) {
            out += '%';
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string CloudService::MaskedRecord(const std::string& record) {
    // Splitting works on the encoded record, where a token holds no bare ':'. For example
    // "fb:12:abc:34:def:" becomes "fb:12:***:34:***:".
    std::vector<std::string> parts = SplitKeepingEmpty(record);
    // Fields 3 and 5 are the tokens.
    if (parts.size() > 2) parts[2] = Mask(parts[2]);
    if (parts.size() > 4) parts[4] = Mask(parts[4]);
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? ":" : "") + parts[i];
    return out;
}

CloudService::CloudService() {
    LogManager::Debug(LogTags::NativeToolsSupport, "CloudService is initialized.");
    // With an account on the device there is nothing to wait for, so the service is ready from the
    // start.
    m_ready = UserIdHelper::Instance().UserId() > 0;
    const std::optional<std::string> local = CoreLinks::Properties().FindValueByKey(kCloudKey);
    LogManager::Debug(LogTags::NativeToolsSupport, "CloudService is initialized.text{0}", MaskedRecord(local.value_or("")));
    // A local record marks the service ready as well, so the test below also holds on a device
    // that has a record but no account yet.
    if (local) OnCloudDataReceived(*local);
    if (m_ready) {
        SondryNativeTools::Instance().ReadDataFromCloud(kCloudKey, [this](const std::string& record) { OnRecordRead(record); });
        return;
    }
    SondryNativeTools::Instance().ReadDataFromCloud(kCloudKey,
                                                    [this](const std::string& record) { OnCloudDataReceived(record); });
    // The platform answers at once or not at all: without an answer by the next frame the
    // service goes on without a record.
    m_waiting = true;
    // The routine gets the service and the flag as arguments, not captures: arguments are copied
    // into the coroutine's frame, while the lambda object itself is gone once this statement ends,
    // before the next frame.
    Task(
        [](CloudService* self, std::shared_ptr<bool> alive) -> engine::Routine {
            co_yield engine::WaitNextFrame();
            // The shared flag is tested first, since self may no longer exist. If the answer came
            // inside the read call, m_waiting was set to true after it, and the m_ready test is
            // what stops the timeout.
            if (!*alive || !self->m_waiting || self->m_ready) co_return;
            self->m_waiting = false;
            LogManager::Debug(LogTags::NativeToolsSupport, "CloudService read data is timeouted.");
            self->MarkReady();
        }(this, m_alive),
        true, LifeTime::App);
}

CloudService::~CloudService() { *m_alive = false; }

void CloudService::ClearCloudData() { SondryNativeTools::Instance().WriteDataToCloud(kCloudKey, ""); }

void CloudService::ForgetUsers() {
    m_firstUser = {};
    m_secondUser = {};
    m_secondUserActive = false;
}

void CloudService::OnCloudDataReceived(const std::string& record) {
    LogManager::Debug(LogTags::NativeToolsSupport, "Cloud data is received: {0}", MaskedRecord(record));
    m_waiting = false;
    // Parsing comes before MarkReady, because the ping sent from there logs in with the account
    // just read.
    ParseCloudData(record);
    MarkReady();
}

void CloudService::MarkReady() {
    // The earlier state is kept so that the ping goes out only on the first change to ready.
    // m_ready is set before sending, so code reached from Send already sees IsReady as true.
    const bool wasReady = m_ready;
    m_ready = true;
    // A device without an account pings, which logs in first with the record's account.
    if (!wasReady && UserIdHelper::Instance().UserId() <= 0 && !BackendCaller::RootPoint().empty())
        BackendCaller::Instance().Send(CommandList{std::make_shared<PingCommand>()});
}

void CloudService::OnRecordRead(const std::string& record) {
    const int64_t userId = UserIdHelper::Instance().UserId();
    if (userId <= 0 || record.empty()) return;
    // Reports the level after the highest one won: with level 41 won, the event carries 42.
    EventSender::SendEventThreaded("CloudBackup", LevelHelper::Instance().GetHighestLevelUserWon() + 1, std::nullopt,
                                   std::to_string(userId), std::nullopt, std::nullopt);
}

void CloudService::ParseCloudData(const std::string& record) {
    if (record.empty()) return;
    try {
        const std::vector<std::string> f = SplitKeepingEmpty(record);
        m_secondUserActive = f[0] == "fb";
        // The exception is caught below and ends as a warning, with both users left as they were.
        // Fields after the sixth are ignored.
        if (f.size() < 6) throw std::runtime_error("the record has " + std::to_string(f.size()) + " of 6 fields");
        m_firstUser = CloudUser{ParseId(f[1]), DecodeField(f[2]), {}};
        m_secondUser = CloudUser{ParseId(f[3]), DecodeField(f[4]), DecodeField(f[5])};
        // For a linked record the first user becomes the device's old user. BuildCloudRecord later
        // finds that id above 0 and so keeps writing the linked form.
        if (m_secondUserActive && m_firstUser.IsValid()) {
            UserIdHelper& ids = UserIdHelper::Instance();
            ids.SetOldUserId(m_firstUser.UserId);
            ids.SetOldUserToken(m_firstUser.UserToken);
        }
    } catch (const std::exception& e) {
        LogManager::Warning(LogTags::NativeToolsSupport, "Exception on parsing cloud data: {0}", e.what());
    }
}

std::optional<std::string> CloudService::BuildCloudRecord() const {
    UserIdHelper& ids = UserIdHelper::Instance();
    const int64_t userId = ids.UserId();
    if (userId <= 0) return std::nullopt;
    const int64_t oldId = ids.OldUserId();
    const std::optional<std::string> oldToken = ids.OldUserToken();
    const std::string facebookId = ids.FacebookId().value_or("");
    const std::string token = ids.Token().value_or("");
    std::string marker;
    CloudUser first, second;
    // An old user or a Facebook id means a linked account: the current user goes second and the
    // old one first. User 34 with token t and Facebook id 9, and old user 12 with token s, give
    // "fb:12:s:34:t:9".
    if (oldId > 0 || !facebookId.empty()) {
        marker = "fb";
        first.UserId = oldId > 0 ? oldId : m_firstUser.UserId;
        first.UserToken = oldToken ? *oldToken : m_firstUser.UserToken;
        second = CloudUser{userId, token, facebookId};
    } else {
        // The current user is already the second user in memory, so no record is built and the
        // stored ones stay.
        if (m_secondUser.UserId == userId) return std::nullopt;
        // An unlinked account goes first and the second user is carried over. User 12 with token s
        // and no second user gives ":12:s:0::".
        first = CloudUser{userId, token, {}};
        second = m_secondUser;
    }
    return marker + ":" + std::to_string(first.UserId) + ":" + EncodeField(first.UserToken) + ":" +
           std::to_string(second.UserId) + ":" + EncodeField(second.UserToken) + ":" + EncodeField(second.FacebookId);
}

void CloudService::UpdateCloudData() {
    const std::optional<std::string> record = BuildCloudRecord();
    if (!record) return;
    LogManager::Debug(LogTags::NativeToolsSupport, "Update cloud data on user change: {0}", MaskedRecord(*record));
    m_waiting = false;
    SondryNativeTools::Instance().WriteDataToCloud(kCloudKey, *record);
    // The local copy must follow the platform's, since the next start applies the local one first.
    // The users in memory are not changed here.
    CoreLinks::Properties().UpdateOrCreateValueByKey(kCloudKey, *record);
}

}  // namespace tamrik
