// The special package offers: a failed level may make a time-limited bundle offer (the gift
// bundle until it is bought, then the revenge bundle), at most one per 16 hours; the manager
// holds the running offer for the hub.
#pragma once

#include <string>

#include "meta/events/AbstractEventManager.h"
#include "engine/StaticState.h"

namespace tamrik {

class SpecialPackageEventManager : public AbstractEventManager {
public:
    static constexpr const char* KeyName = "KeySpecialPackage";
    static constexpr const char* BackupKey = "KeySpecialPackageBackup";

    int64_t Duration() override;
    void ProcessData(const EventEntity& row) override;
    void Reset() override;
    void ResetAfterLogout() override;
    // The offer ends: its row deleted, the manager reset and out of the hub.
    void RemoveSpecialPacakgeEvent();
    void PrepareSpecialPackageDisplay() {}
    std::string StateKey() const;

private:
    int64_t m_endTime = 0;
    std::string m_stateKey;
};

// The offer rules.
class SpecialPackageRules {
public:
    static constexpr const char* KEY_LAST_SHOW_PACKAGE = "KeyLastShowPackage";
    static constexpr const char* KeyGiftBought = "KeyZorbelGiftBoughtPackage";
    static constexpr const char* KeyRevengeBought = "KeyRevengeBoughtPackage";
    static constexpr int64_t PackageShowCooldown = 57600;
    static constexpr int64_t RevengeBuyCooldown = 43200;
    static constexpr int64_t PackageShowTime = 43200;
    static constexpr int32_t ZorbelGiftPackageId = -10;
    static constexpr int32_t RevengePackageId = -20;
    // Set when an offer is made, cleared when its popup opens.
    static inline bool ShouldShowInfoPopupAutomatically = false;

    static bool ShouldDisplayZorbelGiftBundle();
    static bool ShouldDisplayRevengeBundle();
    // After a failed level: makes the offer the rules allow, if any; returns its event id
    // (0 when none was made).
    static int32_t CreateOfferIfDue();
    // A bought bundle: the gift's product id, or the revenge purchase's time.
    static void RecordPurchase(bool gift, const std::string& productId);
    // A package of the back end the player bought is not taken up again when the back end's
    // list still holds it (the device's own offers are made anew by their rule, and stay free).
    static void MarkBought(int32_t eventId);
    static bool WasBought(int32_t eventId);
    static void ResetStatics() { ShouldShowInfoPopupAutomatically = false; }
    // Puts the hub's manager behind the popup and the map button: whichever package the hub
    // runs, the back end's or the device's, is the one they show and sell.
    static void InstallOffers();
};

TAMRIK_RESET_STATICS(SpecialPackageRules);

}  // namespace tamrik
