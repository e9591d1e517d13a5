// The full-screen adverts a level's end may show: the advert network's interstitial, or the
// plugin's own house advert. The adverts in use go through the game's plugin bridge (on the
// desktop, the stand-in plugin's placeholder once the unit ids are set); the plain ones, for
// tests, never have one loaded, and a show request closes at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include "engine/StaticState.h"

namespace tamrik {

class IEndLevelAdverts {
public:
    static constexpr const char* POSITION_LEVEL_FINISH = "LevelFinish";
    static constexpr const char* POSITION_LEVEL_FAIL = "LevelFail";

    virtual ~IEndLevelAdverts() = default;
    virtual bool IsInterstitialLoaded() = 0;
    virtual bool IsHouseAdLoaded() = 0;
    // onClosed runs once the advert has been closed.
    virtual void ShowInterstitial(const std::string& position, std::function<void()> onClosed) = 0;
    virtual void ShowHouseAd(const std::string& position, std::function<void()> onClosed) = 0;

    // The adverts in use; the plugin's until others are set (none puts the plugin's back).
    static IEndLevelAdverts& Current();
    static void Set(std::unique_ptr<IEndLevelAdverts> adverts);
};

// The plugin's adverts. A show that cannot start (nothing loaded by then) closes at once, and
// a close is passed on only once, so the level's end always goes on.
class PluginEndLevelAdverts : public IEndLevelAdverts {
public:
    bool IsInterstitialLoaded() override;
    bool IsHouseAdLoaded() override;
    void ShowInterstitial(const std::string& position, std::function<void()> onClosed) override;
    void ShowHouseAd(const std::string& position, std::function<void()> onClosed) override;
};

class NoEndLevelAdverts : public IEndLevelAdverts {
public:
    bool IsInterstitialLoaded() override { return false; }
    bool IsHouseAdLoaded() override { return false; }
    void ShowInterstitial(const std::string& position, std::function<void()> onClosed) override;
    void ShowHouseAd(const std::string& position, std::function<void()> onClosed) override;
};

TAMRIK_RESET_WITH(IEndLevelAdverts, [] { IEndLevelAdverts::Set(nullptr); });

}  // namespace tamrik
