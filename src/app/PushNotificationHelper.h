// The front of push notifications. No push service is attached to this build: every
// operation only confirms in the log that pushes are supported.
#pragma once

#include <functional>
#include <string>

namespace tamrik {

class PushNotificationHelper {
public:
    // Tag names a push service would be given.
    static constexpr const char* TagEnvironment = "p_environment";
    static constexpr const char* TagVersion = "p_version";
    static constexpr const char* TagTimezone = "p_timezone";
    static constexpr const char* TagCrmId = "p_crmId";
    static constexpr const char* TagUserId = "p_userId";
    static constexpr const char* TagPayer = "p_payer";
    static constexpr const char* TagNotification = "p_notification";
    static constexpr const char* TagEpisode = "p_episode";
    static constexpr const char* TagFbId = "p_fbId";
    static constexpr const char* TagLifeDisabled = "p_life_disabled";
    static constexpr const char* TagMaxEpisodeReached = "p_maxEpiseReached";
    static constexpr const char* TagLevel = "p_level";

    void Init();
    bool started() const { return m_started; }

    void SendPayer(bool payer);
    void SendUserId(const std::string& userId);
    void SendTags(bool value);
    void SendFacebookId();
    void SendMaxEpisodeReached(int level);
    void SendCrmId(const std::string& crmId);
    // Keeps the completion; no prompt is shown, so it is never called.
    void PromptForPushNotification(std::function<void()> onComplete);

private:
    bool IsPushSupported();
    bool m_started = false;
    std::function<void()> m_promptCompletion;
};

}  // namespace tamrik
