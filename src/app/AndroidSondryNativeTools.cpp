/*
 * Links the game to the platform's cloud key-value store and answers that a native review popup is
 * not available. A read parks the caller's callback on a component of the proxy object and then
 * sends the request; the answer returns as a platform message, is picked out by its method name
 * and ends in that callback. Writes go straight to the store and report nothing back.
 */
#include "app/AndroidSondryNativeTools.h"

#include "core/LogManager.h"
#include "engine/Application.h"
#include "platform/CloudStore.h"

namespace tamrik {

void AndroidSondryNativeToolsCallbacks::OnPlatformMessage(const std::string& method, const std::string& text) {
    if (method == platform::CloudStore::kRestoreMessage) OnBackupRestore(text);
}

void AndroidSondryNativeToolsCallbacks::OnBackupRestore(const std::string& text) {
    if (OnRead) OnRead(text);
}

AndroidSondryNativeTools::AndroidSondryNativeTools() : m_ownPrivateFolder(engine::Application::persistentDataPath()) {
    LogManager::Debug(LogTags::AndroidSondryNativeTools, "Internal storage path is: {0}", m_ownPrivateFolder);
    // Without a proxy object m_callbacks stays empty, and ReadDataFromCloud then returns without a
    // request and without calling onRead, so a caller needs its own way to go on.
    if (engine::GameObject* proxy = proxyObject()) m_callbacks = proxy->AddComponent<AndroidSondryNativeToolsCallbacks>();
}

void AndroidSondryNativeTools::ReadDataFromCloud(const std::string& key, std::function<void(const std::string&)> onRead) {
    if (!m_callbacks) return;
    // The callback is stored before the request, so an answer that arrives inside RequestRead
    // still finds it. There is one slot: a second read replaces the callback of the first.
    m_callbacks->OnRead = std::move(onRead);
    platform::CloudStore::RequestRead(key);
}

void AndroidSondryNativeTools::WriteDataToCloud(const std::string& key, const std::string& value) {
    platform::CloudStore::Write(key, value);
}

bool AndroidSondryNativeTools::CanShowNativeReviewPopup() {
    LogManager::Debug(LogTags::AndroidSondryNativeTools, "Native request review popup is not supported.");
    return false;
}

bool AndroidSondryNativeTools::ShowNativeReviewPopup() {
    LogManager::Debug(LogTags::AndroidSondryNativeTools, "Native request review popup is not supported.");
    return false;
}

}  // namespace tamrik
