// The texts that name what opened a purchase screen (the store's analytics and its item list
// read them), and the two questions the store asks of them.
#pragma once

#include <string>

#include "data/InventoryItemType.h"

namespace tamrik {

class PurchaseDialogTriggerType {
public:
    static constexpr const char* MAP_BUTTON = "MapButton";
    static constexpr const char* UNLIMITED_LIVES_POPUP = "UnlimitedLivesPopUp";
    static constexpr const char* LIVES_POPUP = "LivesPopUp";
    static constexpr const char* NO_LIVES_POPUP = "NoLivesPopUp";
    static constexpr const char* ROTOR = "Rotor";
    static constexpr const char* TNT = "Tnt";
    static constexpr const char* PUZZLE = "Puzzle";
    static constexpr const char* DRILL = "Drill";
    static constexpr const char* TRAIN = "Train";
    static constexpr const char* VACUUM = "Vacuum";
    static constexpr const char* BUCKET = "Bucket";
    static constexpr const char* PAINTBRUSH = "Paintbrush";
    static constexpr const char* EGO = "Ego";
    static constexpr const char* EGO_BOMB = "EgoBomb";
    static constexpr const char* APPINIT = "LandingMap";
    static constexpr const char* RETRY = "Retry";
    static constexpr const char* OFFER_BUTON = "OfferButton";

    // The trigger of a booster bought in the store: its type's name for the five boosters,
    // empty for anything else.
    static std::string GetTriggerBySaleItemType(InventoryItemType type);
    // Whether the trigger names one of the booster screens (exact, case-sensitive): the store
    // then lists every bundle whatever the coins asked for.
    static bool IsBooster(const std::string& trigger);
};

}  // namespace tamrik
