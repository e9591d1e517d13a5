/*
 * Keeps one replaceable advert bridge for the whole program and forwards the default bridge's
 * calls to the game object.
 */
#include "level_features/AdvertBridge.h"

#include "app/PindleGame.h"

namespace tamrik {

namespace {
// A function-local static is built on first use, so the slot is ready even when another static's
// initialiser asks for it.
std::unique_ptr<IAdvertBridge>& Slot() {
    static std::unique_ptr<IAdvertBridge> bridge;
    return bridge;
}
}  // namespace

// Creates the plugin bridge lazily, so after Set(nullptr) the next call here makes a new one. The
// slot keeps ownership: a reference held across a Set dangles, so callers should ask again each
// time.
IAdvertBridge& IAdvertBridge::Current() {
    std::unique_ptr<IAdvertBridge>& slot = Slot();
    if (!slot) slot = std::make_unique<PluginAdvertBridge>();
    return *slot;
}

void IAdvertBridge::Set(std::unique_ptr<IAdvertBridge> bridge) { Slot() = std::move(bridge); }

bool PluginAdvertBridge::IsRewardedVideoLoaded() { return PindleGame::instance().IsRewardedVideoLoaded(); }
bool PluginAdvertBridge::IsInterstitialLoaded() { return PindleGame::instance().IsInterstitialLoaded(); }
void PluginAdvertBridge::LoadAllAds() { PindleGame::instance().LoadAllAds(); }

void PluginAdvertBridge::ShowRewardedVideo(const std::string& position, std::function<void(bool)> onClosed) {
    PindleGame::instance().ShowRewardedVideo(position, std::move(onClosed));
}

void PluginAdvertBridge::ShowInterstitial(const std::string& position, std::function<void(bool)> onClosed) {
    PindleGame::instance().ShowInterstitial(position, std::move(onClosed));
}

}  // namespace tamrik
