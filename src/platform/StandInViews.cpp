#include "platform/StandInViews.h"

namespace platform {

namespace {
IStandInViews* g_views = nullptr;
}

IStandInViews* StandInViews::Current() { return g_views; }
void StandInViews::Install(IStandInViews* views) { g_views = views; }

const char* AdvertKindName(AdvertKind kind) {
    switch (kind) {
        case AdvertKind::Interstitial: return "interstitial";
        case AdvertKind::Rewarded: return "rewarded video";
        case AdvertKind::HouseAd: return "house advert";
        case AdvertKind::ExitAd: return "exit advert";
    }
    // Reached only by a value outside the enum.
    return "advert";
}

}  // namespace platform
