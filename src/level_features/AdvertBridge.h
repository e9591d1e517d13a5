// The adverts the level can show through the platform: whether a rewarded video or an
// interstitial is ready, the request to load them, and showing one (its callback says whether
// it earned its reward). This build has no advert network: the plain bridge never has an
// advert loaded, and a show request ends at once unrewarded.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tamrik {

class IAdvertBridge {
public:
    // The placement of an advert shown during a level.
    static constexpr const char* POSITION_IN_GAME = "InGame";

    virtual ~IAdvertBridge() = default;
    virtual bool IsRewardedVideoLoaded() = 0;
    virtual bool IsInterstitialLoaded() = 0;
    virtual void LoadAllAds() = 0;
    virtual void ShowRewardedVideo(const std::string& position, std::function<void(bool)> onClosed) = 0;
    virtual void ShowInterstitial(const std::string& position, std::function<void(bool)> onClosed) = 0;

    // The bridge in use; the plain one until another is set (none puts the plain one back).
    static IAdvertBridge& Current();
    static void Set(std::unique_ptr<IAdvertBridge> bridge);
};

// No advert network: nothing is ever loaded.
class NoAdvertBridge : public IAdvertBridge {
public:
    bool IsRewardedVideoLoaded() override { return false; }
    bool IsInterstitialLoaded() override { return false; }
    void LoadAllAds() override;
    void ShowRewardedVideo(const std::string& position, std::function<void(bool)> onClosed) override;
    void ShowInterstitial(const std::string& position, std::function<void(bool)> onClosed) override;
};

}  // namespace tamrik
