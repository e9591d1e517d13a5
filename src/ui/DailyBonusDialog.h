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

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Text;
class RectTransform;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

class SparkBurst;

// One card of the deal. Its body (the animator's object) turns and grows; inside it the card
// idles on its animator's states: a gentle sway, and now and then one of two rare moves that
// the page's hint asks for.
class DailyBonusItem : public engine::Component {
public:
    static constexpr const char* kController = "DailyBonusItem";
    static constexpr const char* kIdleState = "Base Layer.DailyBonusItemIdleAnimation1";
    static constexpr const char* kRareTrigger1 = "PlayRareIdleAnimation1";
    static constexpr const char* kRareTrigger2 = "PlayRareIdleAnimation2";

    engine::Ref<engine::ui::Button> clickButton;
    engine::Ref<engine::GameObject> Front;
    engine::Ref<engine::GameObject> Back;
    engine::Ref<engine::GameObject> CardGlow;
    engine::Ref<engine::ui::Text> CountText;
    engine::Ref<engine::ui::Image> RewardSpriteRenderer;
    engine::Ref<engine::Animator> CardAnimator;
    engine::Ref<engine::ui::RectTransform> CardBackgroundTranform;
    engine::Ref<SparkBurst> ExplosionParticle;
    int index = 0;
    InventoryItemType type = InventoryItemType::None;
    int32_t amount = 0;

    // The card's states and moves, registered once.
    static void DefineAnimator();
    void SetContent(InventoryItemType rewardType, int32_t rewardAmount, int dealIndex);
    void EnableItem(bool on);
    // Turns the card face up after `delay`, each half in `turnTime`; the chosen card also
    // grows past its size, settles, and bursts as it lands.
    void PlayTurnAnimation(float delay, float turnTime, bool chosen);
    // On: one of the two rare moves, chosen at random; off: neither is due any more.
    void PlayRareIdleAnimation(bool on);
    bool turned() const { return m_turned; }

    // The idle sway from a random point of it.
    void StartIdle();
    void OnEnable() override;
    void Update() override;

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
    int hintedCard() const { return m_hinted; }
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
    int m_hinted = -1;
    engine::RoutineHandle m_hint{};
};

TAMRIK_RESET_STATICS(DailyBonusDialog);

}  // namespace tamrik
