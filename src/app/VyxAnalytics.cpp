#include "app/VyxAnalytics.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/AnalyticsPayloads.h"
#include "app/EventSender.h"
#include "core/BuildSettings.h"
#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "core/CoreLinks.h"
#include "core/Task.h"
#include "data/ShortGuid.h"
#include "data/UserIdHelper.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"

namespace tamrik {

namespace {

// A new GUID in its 36-character hyphenated lower-case form.
std::string NewGuidText() {
    const ShortGuid::Bytes bytes = ShortGuid::NewGuid();
    std::string out;
    out.reserve(36);
    static const char* const kHex = "0123456789abcdef";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

// MD5 of a byte string (RFC 1321).
std::array<uint8_t, 16> Md5(const std::string& text) {
    static const uint32_t K[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    static const int S[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9,  14, 20, 5, 9,
                              14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                              4, 11, 16, 23, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
    std::string msg = text;
    const uint64_t bitLength = uint64_t(text.size()) * 8;
    msg += char(0x80);
    while (msg.size() % 64 != 56) msg += char(0);
    for (int i = 0; i < 8; ++i) msg += char((bitLength >> (8 * i)) & 0xff);
    uint32_t a0 = 0x67452301, b0 = 0xefcdab89, c0 = 0x98badcfe, d0 = 0x10325476;
    for (size_t chunk = 0; chunk < msg.size(); chunk += 64) {
        uint32_t M[16];
        for (int i = 0; i < 16; ++i) {
            const auto* p = reinterpret_cast<const uint8_t*>(msg.data() + chunk + 4 * i);
            M[i] = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        }
        uint32_t A = a0, B = b0, C = c0, D = d0;
        for (int i = 0; i < 64; ++i) {
            uint32_t F;
            int g;
            if (i < 16) {
                F = (B & C) | (~B & D);
                g = i;
            } else if (i < 32) {
                F = (D & B) | (~D & C);
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                F = B ^ C ^ D;
                g = (3 * i + 5) % 16;
            } else {
                F = C ^ (B | ~D);
                g = (7 * i) % 16;
            }
            F = F + A + K[i] + M[g];
            A = D;
            D = C;
            C = B;
            B = B + ((F << S[i]) | (F >> (32 - S[i])));
        }
        a0 += A;
        b0 += B;
        c0 += C;
        d0 += D;
    }
    std::array<uint8_t, 16> digest{};
    const uint32_t words[4] = {a0, b0, c0, d0};
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 4; ++i) digest[size_t(4 * w + i)] = uint8_t((words[w] >> (8 * i)) & 0xff);
    return digest;
}

bool IsPlaceholderDeviceId(const std::string& id) {
    return id.empty() || id == "0" || id == "00" || id == "00000000" || id == "0000000000000000" ||
           id == "0000000000000202";
}

}  // namespace

void VyxAnalytics::Init() {
    LogManager::Debug(LogTags::VyxAnalytics, "Hollin Analytics Inited");
    IPropertyTable& properties = CoreLinks::Properties();
    if (!properties.FindValueByKey(KeyInstallDate)) {
        s_installDate = DateTime::UtcNow();
        properties.UpdateOrCreateValueByKey(KeyInstallDate,
                                            std::to_string(DateTimeExtensions::TotalSeconds(s_installDate) * 1000));
    }
    SendD1Level25();
    if (!s_analyticsObject) {
        engine::GameObject* go = engine::GameObject::Create(kObjectName);
        VyxAnalytics* component = go->AddComponent<VyxAnalytics>();
        component->AttachFacade();
        engine::Object::DontDestroyOnLoad(go);
        s_analyticsObject = go;
    }
    UpdateSessionId();
    if (AnalyticsFacade* facade = Facade()) facade->SetOffline();
    StartAnalytics();
    EventSender::Start();
    if (AnalyticsFacade* facade = Facade()) {
        facade->SendDeviceInfo(s_deviceInfoJson);
        const int64_t userId = UserIdHelper::Instance().UserId();
        if (userId < 1) facade->ResetApplicationUserId();
        else facade->SetApplicationUserId(userId);
    } else {
        LogManager::Warning(LogTags::VyxAnalytics, "No analytics facade: the device info and user id are not sent");
    }
    Task(WaitForAnalyticsIds(), true, LifeTime::App);
}

void VyxAnalytics::AttachFacade() {
    // The facade stays for the run, also when the object carrying it goes.
    if (!s_facade) {
        s_facade = AnalyticsFacade::Instance();
        s_facade->OnAdvertisingIdReceived += [](const std::string& id) { s_advertisingId = id; };
        s_facadePtr.store(s_facade.get());
    }
    s_facade->RequestAdvertisingId();
}

void VyxAnalytics::StartAnalytics() {
    AnalyticsFacade* facade = Facade();
    if (!facade) {
        LogManager::Warning(LogTags::VyxAnalytics, "Trying to start but Facade is not ready!");
        return;
    }
    s_isActive.store(true);
    JsonCpu cpu = JsonCpu::Current();
    s_deviceInfoJson = cpu.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    facade->StartHollinAPISession(BuildSettings::GetString(kApiKeySetting), kMode);
    EventSender::SendCachedEvents();
    LogManager::Debug(LogTags::VyxAnalytics, "Hollin Analytics Started.");
}

void VyxAnalytics::StopAnalytics() {
    AnalyticsFacade* facade = Facade();
    if (!facade) {
        LogManager::Warning(LogTags::VyxAnalytics, "Trying to stop but Facade is not ready!");
        return;
    }
    s_isActive.store(false);
    facade->StopSession();
}

void VyxAnalytics::UpdateSessionId() { s_sessionId = NewGuidText(); }

void VyxAnalytics::SetOnlineStatus(bool online) {
    AnalyticsFacade* facade = Facade();
    if (!facade) return;
    if (online) facade->SetOnline();
    else facade->SetOffline();
}

void VyxAnalytics::SendD1Level25() {
    try {
        LoadInstallDate();
    } catch (const std::exception& e) {
        LogManager::Warning(LogTags::VyxAnalytics, "Error Updating D1 Levels Error:{0} Stack:{1}", e.what(), "");
    }
}

void VyxAnalytics::LoadInstallDate() {
    if (s_installDate.Year() > 1) return;
    int64_t milliseconds = 0;
    if (auto text = CoreLinks::Properties().FindValueByKey(KeyInstallDate)) {
        char* end = nullptr;
        const long long parsed = std::strtoll(text->c_str(), &end, 10);
        if (!text->empty() && end && *end == '\0') milliseconds = parsed;
        else LogManager::Warning(LogTags::VyxAnalytics, "The install date {0} is not a number; 1970-01-01 is used", *text);
    }
    s_installDate = DateTimeExtensions::FromUnixTimeMiliseconds(milliseconds);
}

void VyxAnalytics::SendRetentionEvents() {
    try {
        LoadInstallDate();
        const double hours = (DateTime::UtcNow() - s_installDate).TotalHours();
        if (hours >= 96) return;
        IPropertyTable& properties = CoreLinks::Properties();
        auto stored = properties.FindValueByKey(KeyDaysRetention);
        std::string marks = stored.value_or("");
        if (!stored) properties.UpdateOrCreateValueByKey(KeyDaysRetention, "");
        if (hours >= 24 && hours < 48 && marks.empty()) marks += "1";
        else if (hours >= 48 && hours < 72 && marks.size() == 1) marks += "1";
        else if (hours >= 72 && hours < 96 && marks.size() < 3) marks += "111";
        properties.UpdateOrCreateValueByKey(KeyDaysRetention, marks);
    } catch (const std::exception& e) {
        LogManager::Warning(LogTags::VyxAnalytics, "Error sending retention to {0} {1}", e.what(), "");
    }
}

std::string VyxAnalytics::GetDeviceId() {
    if (!s_cachedDeviceId.empty()) return s_cachedDeviceId;
    AnalyticsFacade* facade = Facade();
    std::string id = facade ? facade->GetDeviceId() : std::string();
    if (IsPlaceholderDeviceId(id)) id = s_advertisingId.value_or("");
    if (id.empty() && facade) id = facade->GetAnalyticsUserId();
    if (id.empty()) id = NewGuidText();
    s_cachedDeviceId = id;
    return s_cachedDeviceId;
}

std::string VyxAnalytics::Md5Sum(const std::string& text) {
    const auto digest = Md5(text);
    std::string out;
    char hex[3];
    for (uint8_t b : digest) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        out += hex;
    }
    if (out.size() < 32) out.insert(0, 32 - out.size(), '0');
    return out;
}

void VyxAnalytics::SetApplicationUserId(int64_t id) {
    if (AnalyticsFacade* facade = Facade()) facade->SetApplicationUserId(id);
}

void VyxAnalytics::ResetApplicationUserId() {
    if (AnalyticsFacade* facade = Facade()) facade->ResetApplicationUserId();
}

void VyxAnalytics::ClearData() {
    if (AnalyticsFacade* facade = Facade()) facade->ClearData();
}

engine::Routine VyxAnalytics::WaitForAnalyticsIds() {
    float start = engine::Time::realtimeSinceStartup();
    while (engine::Time::realtimeSinceStartup() - start < 1.0f &&
           (!Facade() || Facade()->GetAnalyticsUserId().empty()))
        co_yield engine::WaitRealSeconds(0.1);
    LogManager::Debug(LogTags::VyxAnalytics, "Analytics user id: {0}",
                      Facade() ? Facade()->GetAnalyticsUserId() : std::string());
    start = engine::Time::realtimeSinceStartup();
    while (engine::Time::realtimeSinceStartup() - start < 1.0f && (!Facade() || !s_advertisingId))
        co_yield engine::WaitRealSeconds(0.1);
    if (s_onDeviceIdReceived) {
        auto callback = std::move(s_onDeviceIdReceived);
        s_onDeviceIdReceived = nullptr;
        callback();
    }
}

void VyxAnalytics::ResetStatics() {
    // The event thread calls the facade: it stops first.
    EventSender::ResetStatics();
    s_isActive.store(false);
    s_facadePtr.store(nullptr);
    s_facade.reset();
    s_sessionId.clear();
    s_advertisingId.reset();
    s_deviceInfoJson.clear();
    s_installDate = DateTime();
    s_cachedDeviceId.clear();
    s_onDeviceIdReceived = nullptr;
    s_analyticsObject = nullptr;
}

}  // namespace tamrik
