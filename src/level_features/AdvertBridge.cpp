#include "level_features/AdvertBridge.h"

#include "core/LogManager.h"

namespace tamrik {

namespace {
std::unique_ptr<IAdvertBridge>& Slot() {
    static std::unique_ptr<IAdvertBridge> bridge;
    return bridge;
}
}  // namespace

IAdvertBridge& IAdvertBridge::Current() {
    std::unique_ptr<IAdvertBridge>& slot = Slot();
    if (!slot) slot = std::make_unique<NoAdvertBridge>();
    return *slot;
}

void IAdvertBridge::Set(std::unique_ptr<IAdvertBridge> bridge) { Slot() = std::move(bridge); }

void NoAdvertBridge::LoadAllAds() { LogManager::Debug(LogTags::PLUGINS, "No advert network in this build: nothing to load"); }

void NoAdvertBridge::ShowRewardedVideo(const std::string& position, std::function<void(bool)> onClosed) {
    LogManager::Warning(LogTags::PLUGINS, "No rewarded video to show at {0}", position);
    if (onClosed) onClosed(false);
}

void NoAdvertBridge::ShowInterstitial(const std::string& position, std::function<void(bool)> onClosed) {
    LogManager::Warning(LogTags::PLUGINS, "No interstitial to show at {0}", position);
    if (onClosed) onClosed(false);
}

}  // namespace tamrik
