// The full-screen adverts a level's end may show: the advert network's interstitial, or the
// game's own house advert. This build has no advert network and no house advert: the plain
// adverts never have one loaded, and a show request closes at once.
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

    // The adverts in use; the plain ones until others are set (none puts them back).
    static IEndLevelAdverts& Current();
    static void Set(std::unique_ptr<IEndLevelAdverts> adverts);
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
