// What the desktop stand-ins show the player: the full-screen advert placeholder and the
// sandbox store's confirmation. The game's content puts its views in place; all calls and
// their completions are on the main thread.
#pragma once

#include <functional>
#include <string>
#include "engine/StaticState.h"

namespace platform {

enum class AdvertKind : int { Interstitial = 0, Rewarded = 1, HouseAd = 2, ExitAd = 3 };

class IStandInViews {
public:
    virtual ~IStandInViews() = default;
    // Shows the placeholder for the advert; `done(true)` once it has played to its end.
    virtual void ShowAdvert(AdvertKind kind, const std::string& position, std::function<void(bool watched)> done) = 0;
    // Asks the player to confirm a sandbox purchase; `done` with the answer.
    virtual void ConfirmPurchase(const std::string& productId, bool subscription,
                                 std::function<void(bool confirmed)> done) = 0;
};

class StandInViews {
public:
    // The views in place, or null (nothing can be shown: no content, or a bare test).
    static IStandInViews* Current();
    // The caller keeps ownership; null removes them.
    static void Install(IStandInViews* views);
};

const char* AdvertKindName(AdvertKind kind);

TAMRIK_RESET_WITH(StandInViews, [] { StandInViews::Install(nullptr); });

}  // namespace platform
