// The shared part of the native tools: the private folder taken at construction, the cloud
// service, the forced-update bookkeeping and the proxy object "NativeSupportToolProxy" that
// receives the platform's messages.
#pragma once

#include <memory>

#include "app/CloudService.h"
#include "app/ISondryNativeTools.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace tamrik {

class NativeToolsSupport : public ISondryNativeTools {
public:
    static constexpr const char* kProxyObjectName = "NativeSupportToolProxy";

    NativeToolsSupport();
    ~NativeToolsSupport() override;

    ICloudService* CloudService() const override { return m_cloudService.get(); }
    bool ForceUpdateMessageWasDisplayingBefore() const override { return m_forceUpdateMessageWasDisplayingBefore; }
    void ShowForceUpdateMessage() override;
    void CancelForceUpdateMessage() override;
    void StartCloudService() override;
    std::string GetPrivateFolder() override { return m_privateFolder; }

    int forceUpdateState() const { return m_forceUpdateState; }
    static engine::GameObject* proxyObject() { return s_proxyObject.get(); }

protected:
    std::string m_privateFolder;
    static inline engine::Ref<engine::GameObject> s_proxyObject;

private:
    int m_forceUpdateState = 0;
    bool m_forceUpdateMessageWasDisplayingBefore = false;
    std::unique_ptr<ICloudService> m_cloudService;
};

}  // namespace tamrik
