// Reaches the game's long-lived services, the helpers: each accessor makes its helper on first
// use and hands out the same object from then on, for the rest of the run. A helper's own
// start (Init) is the start-up's business, not the locator's. The locator holds only this
// layer's helpers and the timed events' helpers behind their interfaces; a helper of a layer
// above (the start of the game, the fortune wheel) is reached through its own Instance().
#pragma once

#include <memory>

#include "app/CrashReportHelper.h"
#include "app/EventHelpers.h"
#include "app/MapAndSocialHelpers.h"
#include "app/NotificationCenter.h"
#include "app/PushNotificationHelper.h"
#include "app/SessionDataHelper.h"
#include "core/TimeCheatHelper.h"
#include "engine/StaticState.h"

namespace tamrik {

class HelperLocator {
public:
    static tamrik::MapInitializeHelper& MapInitializeHelper();
    static tamrik::SessionDataHelper& SessionDataHelper();
    static tamrik::TimeCheatHelper& TimeCheatHelper();
    static ITreasureEventHelper& TreasureEventHelper();
    static IStarChestHelper& StarChestHelper();
    static IDailyChallengeHelper& DailyChallengeHelper();
    static ICoinStoreHelper& CoinStoreHelper();
    static tamrik::PushNotificationHelper& PushNotificationHelper();
    static CrashReportHelper& GetCrashReportHelper();
    static NotificationCenter& GetNotificationCenter();
    static ITournamentHelper& GetITournamentHelper();
    static tamrik::PersistedFriendsHelper& GetPersistedFriendsHelper();
    static IFacebookImageHelper& GetIFacebookImageHelper();

    // Drops every helper, as at a fresh start of the process (tests).
    static void ResetStatics();
};

// The timed events' helpers live above the shell: the start-up installs their maker before the
// first use (without one the locator hands out the plain helpers).
class IEventHelperMaker {
public:
    virtual ~IEventHelperMaker() = default;
    virtual std::unique_ptr<ITreasureEventHelper> MakeTreasureEventHelper() = 0;
    virtual std::unique_ptr<IStarChestHelper> MakeStarChestHelper() = 0;
    virtual std::unique_ptr<IDailyChallengeHelper> MakeDailyChallengeHelper() = 0;
    virtual std::unique_ptr<ITournamentHelper> MakeTournamentHelper() = 0;
};

// The constructors some accessors use; each call makes a new object and keeps nothing.
class HelperFactory {
public:
    static std::unique_ptr<tamrik::MapInitializeHelper> GetMapInitializeHelper();
    static std::unique_ptr<tamrik::SessionDataHelper> GetSessionDataHelper();
    static std::unique_ptr<tamrik::PushNotificationHelper> GetPushNotificationHelper();
    static std::unique_ptr<CrashReportHelper> GetICrashReportHelper();
    static std::unique_ptr<NotificationCenter> GetNotificationCenter();
    static std::unique_ptr<ITournamentHelper> GetITournamentHelperInstance();
    static std::unique_ptr<IFacebookImageHelper> GetIFacebookImageHelperInstance();

    // Installs the timed events' helper maker (null takes it away). The caller keeps ownership.
    static void SetEventHelperMaker(IEventHelperMaker* maker);
};

TAMRIK_RESET_STATICS(HelperLocator);

}  // namespace tamrik
