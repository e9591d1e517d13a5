// The daily bonus page: face-down cards, one per reward of the day's shuffled table, dealt
// from the bottom of the screen; the player picks one, every card turns over, and the picked
// reward is granted once, or twice its amount after an advert. Closing after a pick without
// claiming grants the single reward, so a pick is never lost.
#pragma once

#include "engine/StaticState.h"

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/DailyBonusHelper.h"

namespace engine::ui {
class Button;
class Text;
class RectTransform;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

class DailyBonusItem : public engine::Component {
public:
    engine::Ref<engine::ui::Button> clickButton;
    engine::Ref<engine::GameObject> Front;
    engine::Ref<engine::GameObject> Back;
    engine::Ref<engine::GameObject> CardGlow;
    engine::Ref<engine::ui::Text> CountText;
    int index = 0;
    InventoryItemType type = InventoryItemType::None;
    int32_t amount = 0;
    void EnableItem(bool on);
    // Shows the card's face with a turn of `turnTime` seconds each way.
    void TurnOver(float turnTime);

private:
    bool m_turned = false;
};

class DailyBonusDialog : public engine::Component {
public:
    static constexpr double kClickableAfter = 1.4;
    static constexpr int kFlySounds = 7;

    engine::Ref<engine::GameObject> ClaimButton;
    engine::Ref<engine::ui::RectTransform> CardsContainer;
    engine::Ref<engine::ui::Text> InfoText;
    engine::Ref<engine::ui::Text> DoubleClaimText;
    engine::Event<> OnCloseEvents;

    static DailyBonusDialog* Create();
    // Claimed rewards still flying into the map's panels; the map's side column waits for
    // them before it closes up over the daily bonus button.
    static int ClaimFlightsInAir() { return s_flightsInAir; }
    static void ResetStatics() { s_flightsInAir = 0; }
    void ArrangePopup(DialogManager* manager);
    bool IsAlive() const { return m_alive; }
    // The page is laid out for a portrait screen; on any screen it is scaled to fit whole.
    void Update() override;

    void OnItemClicked(int index);
    void ClaimDailyBonus();
    void DoubleClaimDailyBonus();
    void OnWatchAdButton();
    void OnCloseButtonClicked();

    const std::vector<engine::Ref<DailyBonusItem>>& Cards() const { return m_cards; }
    bool picked() const { return m_picked.first != InventoryItemType::None; }
    bool claimed() const { return m_claimed; }
    // Where card d of a deal lands: three columns, rows 240 units apart.
    static engine::Vector2 CardPosition(int d);

    void OnDestroy() override;

private:
    static inline int s_flightsInAir = 0;
    engine::Routine DealCards(double delay);
    engine::Routine HintRoutine();
    void Claim(int32_t multiplier);
    void Close();

    DialogManager* m_manager = nullptr;
    std::vector<engine::Ref<DailyBonusItem>> m_cards;
    DailyBonusReward m_picked{InventoryItemType::None, 0};
    bool m_claimed = false;
    bool m_closed = false;
    bool m_alive = true;
    bool m_adRunning = false;
    bool m_dealt = false;
    engine::RoutineHandle m_hint{};
};

TAMRIK_RESET_STATICS(DailyBonusDialog);

}  // namespace tamrik
