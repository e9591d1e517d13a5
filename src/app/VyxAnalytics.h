// The game's analytics front: the install date, the analytics session id, starting and
// stopping the session with the facade, the event queue's thread, the device id used in
// payloads and the retention marks. Its state is static; the component lives on the object
// "Vyx Analytics", which survives scene changes.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AnalyticsFacade.h"
#include "core/DateTime.h"
#include "engine/Component.h"
#include "engine/StaticState.h"

namespace tamrik {

class VyxAnalytics : public engine::Component {
public:
    static constexpr const char* kObjectName = "Vyx Analytics";
    // Property-table keys.
    static constexpr const char* KeyInstallDate = "InstallDate";
    static constexpr const char* KeyDaysRetention = "DaysRetention";
    // The analytics key is a build setting (never logged).
    static constexpr const char* kApiKeySetting = "analytics_api_key";
    static constexpr VyxAnalyticsMode kMode = VyxAnalyticsMode::Production;

    // Once at game start: install date, facade, session id, the session and the event thread.
    static void Init();
    static void StartAnalytics();
    static void StopAnalytics();
    // A new session id (a new GUID).
    static void UpdateSessionId();
    static void SetOnlineStatus(bool online);
    // Loads the install date (kept for the level-25 report, which sends nothing more).
    static void SendD1Level25();
    // The day-retention marks under "DaysRetention"; nothing is sent.
    static void SendRetentionEvents();
    // The facade's device id, else the advertising id, else the analytics user id, else a new
    // GUID; kept for the rest of the run.
    static std::string GetDeviceId();
    // Lower-case hexadecimal MD5 of the text's UTF-8 bytes.
    static std::string Md5Sum(const std::string& text);
    static void SetApplicationUserId(int64_t id);
    static void ResetApplicationUserId();
    static void ClearData();
    // Parameters of an outside attribution service: there is none.
    static void UpdateAttributionParameters() {}

    static const std::string& SessionId() { return s_sessionId; }
    static bool IsActive() { return s_isActive.load(); }
    // The facade once start-up attached it (any thread).
    static AnalyticsFacade* Facade() { return s_facadePtr.load(); }
    static const std::optional<std::string>& AdvertisingId() { return s_advertisingId; }
    static const std::string& deviceInfoJson() { return s_deviceInfoJson; }
    static DateTime installDate() { return s_installDate; }
    // Run once after the start-up wait for the ids, then cleared.
    static void SetOnDeviceIdReceived(std::function<void()> callback) { s_onDeviceIdReceived = std::move(callback); }

    // Tests: everything back as before Init (the event sender is reset too).
    static void ResetStatics();

private:
    void AttachFacade();
    static void LoadInstallDate();
    static engine::Routine WaitForAnalyticsIds();

    static inline std::string s_sessionId;
    static inline std::atomic<bool> s_isActive{false};
    static inline std::unique_ptr<AnalyticsFacade> s_facade;
    static inline std::atomic<AnalyticsFacade*> s_facadePtr{nullptr};
    static inline std::optional<std::string> s_advertisingId;
    static inline std::string s_deviceInfoJson;
    static inline DateTime s_installDate;
    static inline std::string s_cachedDeviceId;
    static inline std::function<void()> s_onDeviceIdReceived;
    static inline engine::Ref<engine::GameObject> s_analyticsObject;
};

TAMRIK_RESET_STATICS(VyxAnalytics);

}  // namespace tamrik
