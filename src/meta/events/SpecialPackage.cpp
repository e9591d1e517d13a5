/*
 * Makes the device's own bundle offers, keeps the end time of the running package and hands it to
 * the popup and map button. CreateOfferIfDue() stores an offer as an event row, so it reaches
 * ProcessData() through the hub like a back end package. A purchase returns through EndOffer(),
 * which marks it, deletes its row and lets a waiting package in. The cooldowns rest on seconds
 * kept in the property store.
 */
#include "meta/events/SpecialPackage.h"

#include "core/DateTimeExtensions.h"
#include "core/LogManager.h"
#include "data/SimpleDbPropertyDao.h"
#include "data/UserIdHelper.h"
#include "level/WGameSettings.h"
#include "meta/events/EventDataHelper.h"
#include "meta/events/GeneralEventManager.h"
#include "ui/OfferDialogs.h"

namespace tamrik {

namespace {
// Gives 0 for a missing, malformed or overflowing value; "57600x" is malformed because stoll stops
// before its end. A 0 reads as a time long past, so the cooldowns below count as over.
int64_t StoredSeconds(const char* key) {
    const std::optional<std::string> v = SimpleDbPropertyDao::Instance().FindValueByKey(key);
    if (!v) return 0;
    try {
        size_t used = 0;
        const long long n = std::stoll(*v, &used);
        return used == v->size() ? n : 0;
    } catch (...) {
        return 0;
    }
}
int64_t Now() { return DateTimeExtensions::NowInTotalSeconds(); }

class HubOffers : public ISpecialPackageOffers {
public:
    std::optional<SpecialOffer> Current() override {
        SpecialPackageEventManager* package = GeneralEventManager::Instance().SpecialPackage();
        if (!package) return std::nullopt;
        return SpecialOffer{package->EventId, package->Duration()};
    }
    void EndOffer(int32_t eventId) override {
        SpecialPackageRules::MarkBought(eventId);
        GeneralEventManager& hub = GeneralEventManager::Instance();
        // Peek() skips the expiry step, so a package that ran out while it was being paid for is
        // still found. When another package runs, only the bought row is deleted.
        if (auto* package = static_cast<SpecialPackageEventManager*>(hub.Peek(GeneralEventManager::SPECIAL_PACKAGE));
            package && package->EventId == eventId)
            package->RemoveSpecialPacakgeEvent();
        else
            EventDataHelper::Instance().RemoveEvent(eventId);
        // A package that waited behind the one bought (the back end's behind a device offer)
        // is on offer again at once.
        hub.ProcessEligibleEvents(GeneralEventManager::SPECIAL_PACKAGE);
    }
    void PopupOpened() override { SpecialPackageRules::ShouldShowInfoPopupAutomatically = false; }
};
}  // namespace

void SpecialPackageRules::InstallOffers() {
    static HubOffers offers;
    SpecialPackageOffers::Set(&offers);
}

// The key fixed in ProcessData() wins, so a reset clears the state of the user the row was
// processed for, even if the user id has changed since.
std::string SpecialPackageEventManager::StateKey() const {
    return m_stateKey.empty() ? KeyName + std::to_string(UserIdHelper::Instance().UserId()) : m_stateKey;
}

int64_t SpecialPackageEventManager::Duration() { return std::max<int64_t>(0, m_endTime - Now()); }

void SpecialPackageEventManager::ProcessData(const EventEntity& row) {
    EventId = row.Id.value_or(0);
    m_endTime = row.EndTime;
    m_stateKey = KeyName + std::to_string(UserIdHelper::Instance().UserId());
    LogManager::Debug(LogTags::Events, "SpecialPackageEventManager processed event for id={0}", EventId);
}

void SpecialPackageEventManager::Reset() {
    LogManager::Debug(LogTags::Events, "SpecialPackageEventManager is reset.");
    RemoveProperty(StateKey());
    RemoveProperty(BackupKey);
}

void SpecialPackageEventManager::ResetAfterLogout() {
    LogManager::Debug(LogTags::Events, "SpecialPackageEventManager is reset after logout.");
    RemoveProperty(BackupKey);
}

void SpecialPackageEventManager::RemoveSpecialPacakgeEvent() {
    // Copied because the hub call below destroys this manager, and its EventId with it.
    const int32_t id = EventId;
    EventDataHelper::Instance().RemoveEvent(id);
    // Resets this manager and drops it from the hub: nothing of it may be used after this.
    GeneralEventManager::Instance().ResetAndRemoveEvent(GeneralEventManager::SPECIAL_PACKAGE, id);
}

bool SpecialPackageRules::ShouldDisplayZorbelGiftBundle() {
    if (WGameSettings::isMainland || SimpleDbPropertyDao::Instance().FindValueByKey(KeyGiftBought)) return false;
    return Now() - StoredSeconds(KEY_LAST_SHOW_PACKAGE) > PackageShowCooldown;
}

bool SpecialPackageRules::ShouldDisplayRevengeBundle() {
    if (WGameSettings::isMainland || !SimpleDbPropertyDao::Instance().FindValueByKey(KeyGiftBought)) return false;
    // Both bundles share this time, so the revenge bundle also waits out the gift's offer. The
    // later cooldown decides: bought 1 hour into an offer, the 16 hours from the offer hold;
    // bought 10 hours in, 10 + 12 = 22 hours hold.
    const bool shown = Now() - StoredSeconds(KEY_LAST_SHOW_PACKAGE) > PackageShowCooldown;
    if (!SimpleDbPropertyDao::Instance().FindValueByKey(KeyRevengeBought)) return shown;
    return shown && Now() - StoredSeconds(KeyRevengeBought) > RevengeBuyCooldown;
}

int32_t SpecialPackageRules::CreateOfferIfDue() {
    int32_t id = 0;
    if (ShouldDisplayZorbelGiftBundle()) id = ZorbelGiftPackageId;
    else if (ShouldDisplayRevengeBundle()) id = RevengePackageId;
    if (id == 0) return 0;
    zorbel::protobuf::message::EventData offer;
    offer.set_id(id);
    offer.set_type(GeneralEventManager::SPECIAL_PACKAGE);
    offer.set_duration(PackageShowTime);
    offer.set_minlevel(1);
    offer.set_maxlevel(10000);
    offer.set_filter(15);
    offer.set_version(1);
    offer.set_minclientversion(1);
    offer.set_maxclientversion(10000);
    // An offer that cannot be stored is not made (logged); it is due again at the next chance.
    if (!EventDataHelper::Instance().UpdateLocalEventsFromBackend({offer})) return 0;
    // Reached only once the row is stored, so a failed store leaves the cooldown as it was. The
    // cooldown counts from the making: the offer runs 12 of the 16 hours.
    ShouldShowInfoPopupAutomatically = true;
    StoreProperty(KEY_LAST_SHOW_PACKAGE, std::to_string(Now()));
    return id;
}

namespace {
std::string BoughtKey(int32_t eventId) {
    return "KeySpecialPackageBought" + std::to_string(UserIdHelper::Instance().UserId()) + "_" + std::to_string(eventId);
}
bool IsDeviceOffer(int32_t eventId) {
    return eventId == SpecialPackageRules::ZorbelGiftPackageId || eventId == SpecialPackageRules::RevengePackageId;
}
}  // namespace

void SpecialPackageRules::MarkBought(int32_t eventId) {
    // Device offers reuse the same two ids, so a mark would also cover every later offer of that
    // bundle.
    if (!IsDeviceOffer(eventId)) StoreProperty(BoughtKey(eventId), "1");
}

bool SpecialPackageRules::WasBought(int32_t eventId) {
    return !IsDeviceOffer(eventId) && SimpleDbPropertyDao::Instance().FindValueByKey(BoughtKey(eventId)).has_value();
}

void SpecialPackageRules::RecordPurchase(bool gift, const std::string& productId) {
    // For the gift only the key's presence is tested; the revenge value is read back as seconds by
    // the cooldown.
    if (gift) StoreProperty(KeyGiftBought, productId);
    else StoreProperty(KeyRevengeBought, std::to_string(Now()));
}

}  // namespace tamrik
