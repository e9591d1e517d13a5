// The map's coin and life panels: the coin panel shows the balance, keeps it in step with the
// inventory and plays the coin reward (a "+N" text, coins flying in one by one, the balance
// counting up); the inbox button shows the inbox count as a badge, opens the inbox and plays
// the life reward; the unlimited-life panel shows the "+N hours" text.
//
// Every reward's completion runs exactly once, also when no coin flies (a count of 0 or
// less) or when a pool has nothing to hand out, so a job or a touch block waiting on it
// always ends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/StaticState.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Camera;
class GameObject;
class Tween;
class Template;
class TextRenderer;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace tamrik {

class DialogManager;

// What the three panels share: their bounce and their "+N" texts.
class MapRewardPanel : public engine::Component {
public:
    // Template of the "+N" text: an object with a TextRenderer (rich text).
    engine::Template* TextTemplate = nullptr;
    // Template of the landing particles.
    engine::Template* HitParticleTemplate = nullptr;
    // Where flying items and texts are drawn: a layer of an overlay canvas above the dialogs,
    // whose local units are worked out from the interface camera's world points (none: the
    // items stand in the interface camera's world as they are).
    engine::Transform* FlightLayer = nullptr;
    engine::Ref<engine::Camera> FlightCamera;

    // A point of the interface camera's world in the flight layer.
    engine::Vector3 ToLayer(engine::Vector3 uiWorld) const;
    // Places a flying item at an interface camera world point.
    void PlaceFlying(engine::GameObject* item, engine::Vector3 uiWorld) const;
    // The item's tween to an interface camera world point (and to a height alone).
    std::shared_ptr<engine::Tween> MoveFlying(engine::GameObject* item, engine::Vector3 uiWorld, float duration) const;
    std::shared_ptr<engine::Tween> MoveFlyingY(engine::GameObject* item, float uiWorldY, float duration) const;
    engine::GameObject* SpawnFlying(engine::Template* t, engine::Vector3 uiWorld) const;

    // The "+N" text at a world point: it fades and grows in, rises by 0.5 over 2 s and fades
    // out from 1.5 s. False when the pool had no text to give.
    bool ShowRewardText(engine::Vector3 position, const std::string& text, const std::string& sortingLayer,
                        int sortingOrder, bool keepTemplateLayer);
    // The panel hops up 3 units and back (0.1 s); a new hop starts only once the last ended.
    void Bounce();
    bool IsBouncing() const;
    // Landing particles at a world point, given back to their pool after 2 s.
    void PlayHitParticles(engine::Vector3 at, const std::string& sortingLayer, int sortingOrder);

protected:
    engine::Sequence::Ptr m_bounce;
};

class TopCoinPanelScript : public MapRewardPanel {
public:
    static constexpr float kCountUpSeconds = 1.5f;

    engine::Ref<engine::GameObject> CoinImageGO;      // the coin icon; landing particles show on it
    engine::Ref<engine::ui::Text> BalanceText;
    engine::Ref<engine::GameObject> AddCoinButton;    // hidden in the mainland edition
    engine::Ref<engine::GameObject> FreeCoinsDot;     // the red dot while free coins wait in the store
    engine::Ref<engine::GameObject> CoinCollectPosition;  // where flying coins land
    engine::Template* CollectCoinTemplate = nullptr;  // a flying coin: an object with a SpriteRenderer

    // The map's coin panel while it lives.
    static TopCoinPanelScript* Current() { return s_current.get(); }

    // The coin reward. `newBalance` is the balance after the reward, `amount` the coins
    // granted, `coinCount` the coins that fly from the world point `start`, drawn on
    // `sortingLayer` at `sortingOrder`; `curved` bursts them out and curves them in.
    // `onComplete` runs once, 0.5 s after the last coin has landed (at once when none flies;
    // with no coins won nothing shows at all).
    void StartCoinCollectAnimation(int newBalance, int amount, int coinCount, engine::Vector3 start,
                                   std::function<void()> onComplete, const std::string& sortingLayer = "LoadingScreen",
                                   int sortingOrder = 5, bool curved = false);
    void ShowCoinText(engine::Vector3 position, int amount, const std::string& sortingLayer, int sortingOrder);
    // The coin image pulses: from 1.1 times its size back to its size in 0.1 s.
    void PulseCoinImage();
    // Counts the balance text up from newBalance - added to newBalance over 1.5 s.
    void AnimateBalanceFrom(int newBalance, int added);
    // While a reward animates the balance is not refreshed from the inventory: every Disable
    // needs one Enable; an Enable at 0 is ignored.
    void DisableUpdatingBalance();
    void EnableUpdatingBalance();
    int BlockCount() const { return blockCount; }
    // The balance text from the inventory, unless blocked.
    void RefreshBalance();
    // Each flying coin's worth: amount div count, the first (amount mod count) one more.
    static std::vector<int> SplitAmount(int amount, int coinCount);
    // The count-up's easing, 1 - cos(t * pi/2).
    static float MyEase(float t);

    void Awake() override;
    void OnDestroy() override;
    static void ResetStatics() { s_current = nullptr; }

private:
    engine::Routine IncrementBalanceText(int start, int range, float duration);
    void FlyStraight(int index, int value, bool last, engine::Vector3 start, const std::string& layer, int order,
                     const std::function<void()>& onComplete);
    void FlyCurved(int index, int value, bool last, engine::Vector3 start, const std::string& layer, int order,
                   const std::function<void()>& onComplete);
    void AppendLanding(engine::Sequence& seq, engine::Ref<engine::GameObject> coin, int value, bool last,
                       const std::string& layer, int order, const std::function<void()>& onComplete);
    engine::GameObject* TakeCoin(engine::Vector3 at, const std::string& layer, int order);
    void Land(engine::GameObject* coin, int value, const std::string& layer, int order);
    void AddToBalanceText(int value);
    engine::Vector3 CollectPoint() const;
    void UpdateFreeCoinsDot();

    int blockCount = 0;
    uint64_t m_spendToken = 0, m_claimToken = 0;
    bool m_subscribed = false;
    static inline engine::Ref<TopCoinPanelScript> s_current;
};

class InboxButtonScript : public MapRewardPanel {
public:
    engine::Ref<engine::GameObject> IndicatorImage;  // the badge
    engine::Ref<engine::ui::Text> theText;           // the badge's count
    engine::Ref<DialogManager> CurrentDialogManager;
    engine::Template* LifeTemplate = nullptr;        // a flying life: an object with a SpriteRenderer
    engine::Ref<engine::GameObject> LifeCollectPosition;

    static InboxButtonScript* Current() { return s_current.get(); }

    void UpdateInboxCount();
    // `amount` lives fly from the world point `start` after `delay` seconds; the badge counts
    // them in as they land. `onComplete` runs once, 0.5 s after the last one (at once, after
    // the delay, when none flies).
    void StartLifeCollectAnimation(int amount, engine::Vector3 start, std::function<void()> onComplete, float delay);
    void OnButtonClicked();
    // The badge's number, "" when hidden.
    std::string BadgeText() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void ResetStatics() { s_current = nullptr; }

private:
    void ShowBadge(int n);
    uint64_t m_inboxToken = 0;
    bool m_subscribed = false;
    static inline engine::Ref<InboxButtonScript> s_current;
};

class LifePanelScript : public MapRewardPanel {
public:
    engine::Ref<engine::GameObject> LifeCollectPosition;

    static LifePanelScript* Current() { return s_current.get(); }

    // The "+N h" text at `start` after `delay` seconds; `onComplete` (when given) runs once
    // the text has faded.
    void StartLifeCollectAnimation(int hours, engine::Vector3 start, std::function<void()> onComplete, float delay);

    void Awake() override;
    static void ResetStatics() { s_current = nullptr; }

private:
    static inline engine::Ref<LifePanelScript> s_current;
};

TAMRIK_RESET_STATICS(TopCoinPanelScript);
TAMRIK_RESET_STATICS(InboxButtonScript);
TAMRIK_RESET_STATICS(LifePanelScript);

}  // namespace tamrik
