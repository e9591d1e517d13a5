// The display's in-level booster buttons: locks and counters, free charges, arming, cancelling,
// booking a use, buying a pack with coins in the level, and the reminder that now and then
// draws the eye to a button that can be pressed.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/InventoryItemType.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "level/WBallType.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

namespace tamrik {

class BoosterIndicator;
struct Package;
class WHUD;

class HudBoosters {
public:
    explicit HudBoosters(WHUD& hud) : m_hud(hud) {}
    HudBoosters(const HudBoosters&) = delete;
    HudBoosters& operator=(const HudBoosters&) = delete;

    static constexpr int kCount = 3;

    // The counters of boosters 1 to 3, set by the level scene.
    std::vector<engine::Ref<BoosterIndicator>> BoosterIndicators;
    engine::Ref<engine::GameObject> Booster1Locked;
    engine::Ref<engine::GameObject> Booster2Locked;
    engine::Ref<engine::GameObject> Booster3Locked;
    engine::Ref<engine::GameObject> BoostersRoot;
    engine::Ref<engine::GameObject> BoosterCancelBtn;
    // The counter's background with a count, and the empty one that shows "+".
    std::string BoosterIndicatorBg;
    std::string BoosterIndicatorAddBg;
    // The shock wave shown at the shooter's ball while booster 2 is armed.
    const engine::Template* shockWaveBallTemplate = nullptr;
    std::map<int, InventoryItemType> boosterItemTypes;
    // Free charges of this level, one per booster.
    std::vector<int32_t> freeBoosterCharges = std::vector<int32_t>(kCount, 0);
    WBallType ballTypeBeforeBooster{};
    float reminderTimer = 0.0f;
    float reminderInterval = 5.0f;

    bool boosterButtonsInteractable = false;
    bool boosterCancelButtonShown = false;
    // The boosters booked in this level, oldest first.
    std::vector<int> boostersBooked;

    // Booster 1, 2 or 3 is free and unlimited on its unlock level.
    static bool IsBoosterUnlockLevel(int booster, int level);
    // "+" for none, else the count.
    static std::string BoosterCountText(int count);
    InventoryItemType BoosterItemType(int booster) const;
    // The buttons' start: free charges, counters, the unlock level's infinity and the locks.
    void SetUpBoosters();
    void ShowFreeBoosterBadge(int booster, bool on);
    void ShowUnlockLevelInfinity();
    void SetUpBoosterLocks();
    int GeFreeBoostersNumber(int booster);
    void BoosterButtonClicked(int booster);
    void OpenBuyBoosterDialog(int booster);
    void ActivateBooster(int booster);
    void ActivateBoosterCancelButton(bool show);
    void CancelBoosterButtonClicked();
    void SetBoosterButtonsInteractable(bool on);
    // Books one use of in-level booster 1, 2 or 3: a free charge first, else an item.
    void BoosterCountersFix(int booster);
    void SetCounterBoosterIndicator(int booster);
    void SetCounterFreeBoosterIndicator(int booster);
    void ShowEmptyBoosterIndicator(int booster);
    void UpdateBoosterText(int booster);
    void UpdateBoosterCounts(int booster);
    void UpdateBoosterButton();
    void RefreshBoostersAfterPurchase(InventoryItemType bought);
    // The buy-booster dialog's buy: the pack is paid in coins.
    void BoosterDialogBuyButton(const Package& package);
    // Once a frame: now and then a button that can be pressed draws the eye.
    void PlayBoosterReminder();
    void PlayBoosterButtonsParticles(BoosterIndicator* indicator);

private:
    BoosterIndicator* IndicatorOf(int booster) const;

    WHUD& m_hud;
};

}  // namespace tamrik
