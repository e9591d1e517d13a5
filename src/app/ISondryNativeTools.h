// The small set of platform services behind one interface: the app's private folder, the cloud
// service and its key-value record, the forced-update message, the review and consent popups
// and a network trace. Local notifications of the game go through the plugin bridge instead.
#pragma once

#include <functional>
#include <string>

namespace tamrik {

class ICloudService;

class ISondryNativeTools {
public:
    virtual ~ISondryNativeTools() = default;
    // Null before StartCloudService.
    virtual ICloudService* CloudService() const = 0;
    virtual bool ForceUpdateMessageWasDisplayingBefore() const = 0;
    virtual std::string GetPrivateFolder() = 0;
    virtual void CreateLocalNotification(int id, int delaySeconds, const std::string& message, const std::string& title,
                                         bool flag1, bool flag2) = 0;
    virtual void CancelNotifications() = 0;
    virtual void ShowForceUpdateMessage() = 0;
    virtual void CancelForceUpdateMessage() = 0;
    virtual void ShowNativeForceUpdateMessage(const std::string& title, const std::string& message,
                                              const std::string& text3, const std::string& text4) = 0;
    virtual void CancelNativeForceUpdateMessage() = 0;
    virtual bool CanShowNativeReviewPopup() = 0;
    virtual bool ShowNativeReviewPopup() = 0;
    virtual void StartTraceroute(const std::string& host) = 0;
    virtual void StartCloudService() = 0;
    // onRead gets the record's text when the platform delivers it.
    virtual void ReadDataFromCloud(const std::string& key, std::function<void(const std::string&)> onRead) = 0;
    virtual void WriteDataToCloud(const std::string& key, const std::string& value) = 0;
    virtual void ShowConsentPopup(const std::string& title, const std::string& text2, const std::string& text3,
                                  const std::string& text4, const std::string& text5, const std::string& text6,
                                  const std::string& text7) = 0;
    virtual void HideNativePopup() = 0;
};

}  // namespace tamrik
