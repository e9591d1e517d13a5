/*
 * Init and the Send methods write one debug line each through IsPushSupported and drop their
 * arguments; only the started flag and the prompt's completion are kept.
 */
#include "app/PushNotificationHelper.h"

#include "core/LogManager.h"

namespace tamrik {

bool PushNotificationHelper::IsPushSupported() {
    LogManager::Debug(LogTags::GENERAL, "Push Notification is supported");
    return true;
}

void PushNotificationHelper::Init() {
    // The answer is ignored, so m_started is set whatever it is, and repeated calls only log
    // again.
    IsPushSupported();
    m_started = true;
}

void PushNotificationHelper::SendPayer(bool) { IsPushSupported(); }
void PushNotificationHelper::SendUserId(const std::string&) { IsPushSupported(); }
void PushNotificationHelper::SendTags(bool) { IsPushSupported(); }
void PushNotificationHelper::SendFacebookId() { IsPushSupported(); }
void PushNotificationHelper::SendMaxEpisodeReached(int) { IsPushSupported(); }
void PushNotificationHelper::SendCrmId(const std::string&) { IsPushSupported(); }

void PushNotificationHelper::PromptForPushNotification(std::function<void()> onComplete) {
    // A later call replaces the completion kept before.
    m_promptCompletion = std::move(onComplete);
}

}  // namespace tamrik
