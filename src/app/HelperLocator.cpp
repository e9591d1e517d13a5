/*
 * Keeps the helpers in one file-wide set of owning slots and fills a slot when its accessor is
 * first called. Each accessor hands Lazy its slot and a way to make the object; later calls return
 * the stored one. The object comes from HelperFactory, from a direct make_unique or, for the event
 * helpers, from the installed maker through MakeOrPlain. That maker therefore has to be set before
 * those accessors are first used. ResetStatics empties the slots, so the next call of an accessor
 * makes its helper anew.
 */
#include "app/HelperLocator.h"

#include "app/CoinStoreHelper.h"

#include <memory>

namespace tamrik {

namespace {
// Members are destroyed in the reverse of their declaration order, so a new helper that observes
// the hub has to be declared below it.
struct Helpers {
    // The notification hub comes first so that it goes last: helpers leave its observer lists
    // when they are destroyed at exit.
    std::unique_ptr<NotificationCenter> hub;
    std::unique_ptr<tamrik::SessionDataHelper> session;
    std::unique_ptr<tamrik::TimeCheatHelper> timeCheat;
    std::unique_ptr<ITreasureEventHelper> treasure;
    std::unique_ptr<IStarChestHelper> starChest;
    std::unique_ptr<IDailyChallengeHelper> dailyChallenge;
    std::unique_ptr<ICoinStoreHelper> coinStore;
    std::unique_ptr<tamrik::PushNotificationHelper> push;
    std::unique_ptr<CrashReportHelper> crash;
    std::unique_ptr<ITournamentHelper> tournament;
    std::unique_ptr<tamrik::MapInitializeHelper> mapInitialize;
    std::unique_ptr<tamrik::PersistedFriendsHelper> persistedFriends;
    std::unique_ptr<IFacebookImageHelper> facebookImage;
};
Helpers g_helpers;
// Not owned: whoever installs the maker keeps it alive until it is replaced or set to null, since
// MakeOrPlain calls through this pointer.
IEventHelperMaker* g_maker = nullptr;

// The installed maker's helper, else the plain one.
template <typename T>
std::unique_ptr<T> MakeOrPlain(std::unique_ptr<T> (IEventHelperMaker::*make)()) {
    // The maker is looked up when the helper is made, not when the accessor is called again. The
    // fallback needs T to be default-constructible and not abstract, despite the interface-like
    // names. A maker's method has to return an object, because Lazy dereferences the slot
    // afterwards.
    return g_maker ? (g_maker->*make)() : std::make_unique<T>();
}

// The slot's helper, made by `make` on first use. A constructor may reach other helpers
// through the locator, which then exist first.
template <typename T, typename Make>
T& Lazy(std::unique_ptr<T>& slot, Make make) {
    if (!slot) {
        auto made = make();
        // The slot is tested again because make() may have come back to this same accessor and
        // filled it. The inner object is then kept, as references to it may already be in use, and
        // the outer one is destroyed on leaving the block.
        if (!slot) slot = std::move(made);
    }
    return *slot;
}
}  // namespace

tamrik::SessionDataHelper& HelperLocator::SessionDataHelper() {
    return Lazy(g_helpers.session, HelperFactory::GetSessionDataHelper);
}
tamrik::TimeCheatHelper& HelperLocator::TimeCheatHelper() {
    // Taking the address calls the crash helper's accessor, so that helper is made before the
    // TimeCheatHelper that receives the pointer.
    return Lazy(g_helpers.timeCheat, [] { return std::make_unique<tamrik::TimeCheatHelper>(&GetCrashReportHelper()); });
}
ITreasureEventHelper& HelperLocator::TreasureEventHelper() {
    return Lazy(g_helpers.treasure, [] { return MakeOrPlain(&IEventHelperMaker::MakeTreasureEventHelper); });
}
IStarChestHelper& HelperLocator::StarChestHelper() {
    return Lazy(g_helpers.starChest, [] { return MakeOrPlain(&IEventHelperMaker::MakeStarChestHelper); });
}
IDailyChallengeHelper& HelperLocator::DailyChallengeHelper() {
    return Lazy(g_helpers.dailyChallenge, [] { return MakeOrPlain(&IEventHelperMaker::MakeDailyChallengeHelper); });
}
ICoinStoreHelper& HelperLocator::CoinStoreHelper() {
    // T is deduced from the slot as ICoinStoreHelper, and the concrete pointer converts when it is
    // moved in. The tamrik:: prefix is needed because inside HelperLocator the bare name means
    // this accessor.
    return Lazy(g_helpers.coinStore, [] { return std::make_unique<tamrik::CoinStoreHelper>(); });
}
tamrik::PushNotificationHelper& HelperLocator::PushNotificationHelper() {
    return Lazy(g_helpers.push, HelperFactory::GetPushNotificationHelper);
}
CrashReportHelper& HelperLocator::GetCrashReportHelper() { return Lazy(g_helpers.crash, HelperFactory::GetICrashReportHelper); }
NotificationCenter& HelperLocator::GetNotificationCenter() { return Lazy(g_helpers.hub, HelperFactory::GetNotificationCenter); }
ITournamentHelper& HelperLocator::GetITournamentHelper() {
    return Lazy(g_helpers.tournament, HelperFactory::GetITournamentHelperInstance);
}

tamrik::MapInitializeHelper& HelperLocator::MapInitializeHelper() {
    return Lazy(g_helpers.mapInitialize, HelperFactory::GetMapInitializeHelper);
}
tamrik::PersistedFriendsHelper& HelperLocator::GetPersistedFriendsHelper() {
    return Lazy(g_helpers.persistedFriends, [] { return std::make_unique<tamrik::PersistedFriendsHelper>(); });
}
IFacebookImageHelper& HelperLocator::GetIFacebookImageHelper() {
    return Lazy(g_helpers.facebookImage, HelperFactory::GetIFacebookImageHelperInstance);
}

void HelperLocator::ResetStatics() {
    // Observers first, the hub they observe last.
    Helpers dropped = std::move(g_helpers);
    // The live slots are empty before the old helpers are destroyed, so a destructor that calls an
    // accessor gets a new object and not one that is half gone. g_maker is left alone and still
    // serves the helpers made after the reset.
    g_helpers = Helpers{};
    dropped.session.reset();
    dropped.hub.reset();
}

std::unique_ptr<tamrik::MapInitializeHelper> HelperFactory::GetMapInitializeHelper() {
    return std::make_unique<tamrik::MapInitializeHelper>();
}
std::unique_ptr<IFacebookImageHelper> HelperFactory::GetIFacebookImageHelperInstance() {
    return std::make_unique<FacebookImageHelper>();
}
std::unique_ptr<tamrik::SessionDataHelper> HelperFactory::GetSessionDataHelper() {
    return std::make_unique<tamrik::SessionDataHelper>();
}
std::unique_ptr<tamrik::PushNotificationHelper> HelperFactory::GetPushNotificationHelper() {
    return std::make_unique<tamrik::PushNotificationHelper>();
}
std::unique_ptr<CrashReportHelper> HelperFactory::GetICrashReportHelper() { return std::make_unique<CrashReportHelper>(); }
std::unique_ptr<NotificationCenter> HelperFactory::GetNotificationCenter() { return std::make_unique<NotificationCenter>(); }
// Although it sits in the factory, this one also asks the installed maker, like the three event
// helpers above.
std::unique_ptr<ITournamentHelper> HelperFactory::GetITournamentHelperInstance() { return MakeOrPlain(&IEventHelperMaker::MakeTournamentHelper); }

// Affects only helpers made from now on; one already in its slot stays until ResetStatics.
void HelperFactory::SetEventHelperMaker(IEventHelperMaker* maker) { g_maker = maker; }

}  // namespace tamrik
