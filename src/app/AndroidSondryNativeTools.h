// The native tools this game uses on every platform. The private folder is the data folder;
// the cloud record lives in the platform's cloud key-value store, whose reads come back as the
// platform message "OnBackupRestore" to "NativeSupportToolProxy". The popups, the trace and
// the native forced-update message have no form here and do nothing.
#pragma once

#include <functional>
#include <string>

#include "app/NativeToolsSupport.h"
#include "engine/Component.h"
#include "platform/PlatformMessages.h"

namespace tamrik {

// Receives the platform's messages on the proxy object.
class AndroidSondryNativeToolsCallbacks : public engine::Component, public platform::IPlatformMessageReceiver {
public:
    std::function<void(const std::string&)> OnRead;
    void OnPlatformMessage(const std::string& method, const std::string& text) override;
    void OnBackupRestore(const std::string& text);
};

class AndroidSondryNativeTools : public NativeToolsSupport {
public:
    AndroidSondryNativeTools();

    std::string GetPrivateFolder() override { return m_ownPrivateFolder; }
    void ReadDataFromCloud(const std::string& key, std::function<void(const std::string&)> onRead) override;
    void WriteDataToCloud(const std::string& key, const std::string& value) override;
    bool CanShowNativeReviewPopup() override;
    bool ShowNativeReviewPopup() override;
    void CreateLocalNotification(int, int, const std::string&, const std::string&, bool, bool) override {}
    void CancelNotifications() override {}
    void ShowNativeForceUpdateMessage(const std::string&, const std::string&, const std::string&,
                                      const std::string&) override {}
    void CancelNativeForceUpdateMessage() override {}
    void StartTraceroute(const std::string&) override {}
    void ShowConsentPopup(const std::string&, const std::string&, const std::string&, const std::string&,
                          const std::string&, const std::string&, const std::string&) override {}
    void HideNativePopup() override {}

    AndroidSondryNativeToolsCallbacks* callbacks() const { return m_callbacks.get(); }

private:
    std::string m_ownPrivateFolder;
    engine::Ref<AndroidSondryNativeToolsCallbacks> m_callbacks;
};

}  // namespace tamrik
