// The adverts the level can show: whether a rewarded video or an interstitial is ready, the
// request to load them, and showing one (its callback says whether it earned its reward). The
// bridge in use goes through the game's plugin bridge, which answers "nothing loaded" while no
// native plugin has started; tests set bridges of their own.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/PindleAdPosition.h"
#include "engine/StaticState.h"

namespace tamrik {

class IAdvertBridge {
public:
    // The placement of an advert shown during a level.
    static constexpr const char* POSITION_IN_GAME = PindleAdPosition::POSITION_IN_GAME;

    virtual ~IAdvertBridge() = default;
    virtual bool IsRewardedVideoLoaded() = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual void LoadAllAds() = 0;
    virtual void ShowRewardedVideo(const std::string& position, std::function<void(bool)> onClosed) = 0;
    virtual void ShowInterstitial(const std::string& position, std::function<void(bool)> onClosed) = 0;

    // The bridge in use; the plugin's until another is set (none puts the plugin's back).
    static IAdvertBridge& Current();
    static void Set(std::unique_ptr<IAdvertBridge> bridge);
};

// The adverts of the native plugin, through the plugin bridge.
class PluginAdvertBridge : public IAdvertBridge {
public:
    bool IsRewardedVideoLoaded() override;
    bool IsInterstitialLoaded() override;
    void LoadAllAds() override;
    void ShowRewardedVideo(const std::string& position, std::function<void(bool)> onClosed) override;
    void ShowInterstitial(const std::string& position, std::function<void(bool)> onClosed) override;
};

TAMRIK_RESET_WITH(IAdvertBridge, [] { IAdvertBridge::Set(nullptr); });

}  // namespace tamrik
