#include "app/NativeToolsSupport.h"

#include "app/ShellLinks.h"
#include "engine/Application.h"
#include "engine/Object.h"

namespace tamrik {

NativeToolsSupport::NativeToolsSupport() : m_privateFolder(engine::Application::persistentDataPath()) {
    engine::GameObject* proxy = engine::GameObject::Create(kProxyObjectName);
    engine::Object::DontDestroyOnLoad(proxy);
    s_proxyObject = proxy;
}

NativeToolsSupport::~NativeToolsSupport() = default;

void NativeToolsSupport::ShowForceUpdateMessage() { m_forceUpdateMessageWasDisplayingBefore = true; }

void NativeToolsSupport::CancelForceUpdateMessage() {
    if (!m_forceUpdateMessageWasDisplayingBefore) return;
    CancelNativeForceUpdateMessage();
    // The screen lock that a native message holds belongs to the dialog system's button
    // listener; while no native message can be shown in this build there is none to release.
    m_forceUpdateState = 0;
    m_forceUpdateMessageWasDisplayingBefore = false;
}

void NativeToolsSupport::StartCloudService() {
    if (!m_cloudService) m_cloudService = ShellLinks::Backend().CreateCloudService();
}

}  // namespace tamrik
