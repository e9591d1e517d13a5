// The chest claim pages: a full-screen page where a chest drops in and idles; Open grants the
// chest's rewards at once, then one card per reward flies out of the chest, turns and lands in
// a centred row; Claim closes the page (the coins and lives then fly off), and Claim x2 grants
// every reward once more after an advert. The star chest page claims the star chest; the
// treasure page claims the treasure hunt's chest and removes its event once the last card has
// landed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenEase.h"
#include "meta/chests/ChestArt.h"
#include "meta/chests/RewardTable.h"
#include "engine/StaticState.h"
#include "ui/SparkBurst.h"

namespace engine {
class SkeletonPlayer;
class TrackEntry;
struct SkeletonEventData;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

// A burst of sparks thrown out from the holder and fading.
// The chest pages' sparks: a spark burst in the chest's own spark picture.
class ChestSparks : public SparkBurst {
public:
    ChestSparks();
};

// One reward card: a face-down back and a face with the reward's picture, title and amount.
class MirlChestItem : public engine::Component {
public:
    engine::Ref<engine::GameObject> BackFace;
    engine::Ref<engine::GameObject> FrontFace;
    engine::Ref<engine::ui::Image> RewardImage;
    engine::Ref<engine::ui::Text> CountText;
    engine::Ref<engine::ui::Text> TitleText;
    engine::Ref<engine::ui::Text> AnimatedCountText;
    engine::Ref<ChestSparks> PlaceParticle;
    engine::Ref<ChestSparks> CounterHitParticle;
    // Sparkles round the coin counter while it counts.
    engine::Ref<ChestSparks> CounterContinousParticle;
    int BaseSortingLayer = 0;
    // Cards of a row draw in the order of this value (the highest on top).
    int SortingOrder = 0;

    static MirlChestItem* Create(engine::Transform* parent);
    void SetContent(InventoryItemType type, int32_t amount);
    void BringToFront(bool front);
    void Explode();
    void PlayTurnAnimation();
    // Counts the amount up from "+0" on the landed card (coins over 1.3 s with coin sounds,
    // others a tenth of a second per item), then a hit.
    void PlayCountAnimation();

    InventoryItemType type() const { return m_type; }
    int32_t amount() const { return m_amount; }
    // The title key of a card of `type`.
    static std::string TitleKey(InventoryItemType type);
    // The picture's scale on the card.
    static float SpriteScale(InventoryItemType type);

private:
    void ApplyOrder();
    InventoryItemType m_type = InventoryItemType::None;
    int32_t m_amount = 0;
};

class ChestClaimPage : public engine::Component {
public:
    using Action = std::function<void()>;

    static constexpr float kCardSpacing = 1.4f;
    // Page units per unit of the card row's spacing.
    static constexpr float kUnitsPerRowUnit = 100.0f;
    static constexpr double kOpenButtonDelay = 2.0;
    static constexpr float kCardSequenceDelay = 0.3f;

    // The x of the card in slot k (from 1), in row units: 2.4 (k - 1).
    static float CardSlotOffset(int k) { return kCardSpacing * float(k) + float(k - 1) - kCardSpacing; }

    engine::Ref<engine::ui::CanvasGroup> CanvasGroup;
    engine::Ref<engine::ui::RectTransform> OpenButtonParent;
    engine::Ref<engine::ui::RectTransform> ClaimButtonParent;
    engine::Ref<engine::ui::Button> OpenButton;
    engine::Ref<engine::ui::Button> ClaimButton;
    engine::Ref<engine::ui::Button> DoubleClaimButton;
    engine::Ref<engine::ui::Text> DoubleClaimText;
    engine::Ref<engine::ui::RectTransform> ItemsContainer;
    engine::Ref<engine::ui::RectTransform> CardStartPosition;
    engine::Ref<engine::SkeletonPlayer> ChestAnimation;
    engine::Ref<engine::GameObject> ChestObject;
    engine::Ref<engine::ui::RectTransform> Burst;
    engine::Ref<engine::GameObject> Particles;
    engine::Ref<ChestSparks> ChestFallParticleSystem;
    engine::Ref<ChestSparks> ChestOpenBurstParticleSystem;
    engine::TweenCurve ScaleCurve;
    engine::TweenCurve MoveCurve;
    engine::Event<> OnCloseEvents;

    // Where the rewards fly when the page closes: the coins into the map's coin panel (with the
    // action to run when they have landed), the lives into its inbox button, each with its x
    // offset and delay. Off the map nothing flies and the action runs at once.
    static void FlyCoins(int amount, Action done, float xOffset);
    static void FlyLives(int amount, Action done, float xOffset, float delay);
    // Holds (true) or resumes (false) the map's coin balance while coins are on their way.
    static void HoldCoinBalance(bool hold);

    void ArrangePopup(DialogManager* dialogs, Action onClose);
    void OnOpenClicked();
    void OnClaimClicked();
    void OnDoubleClaimClicked();
    void CloseDialog();
    virtual engine::GameObject* ShowRewardCard(int n);
    void StartCardAnim() {}

    const RewardTable& rewards() const { return m_rewards; }
    const std::vector<engine::Ref<MirlChestItem>>& cards() const { return m_cards; }
    bool opened() const { return m_opened; }
    bool closing() const { return m_closing; }
    bool idleEnabled() const { return m_idleEnabled; }
    int idleIndex() const { return m_idleIndex; }
    // The animations the chest was given for the cards, in order ("kx1", "kx4 (loop)"...).
    const std::vector<std::string>& cardAnimations() const { return m_cardAnimations; }

    void Update() override { ArrangeForOrientation(); }
    void OnDestroy() override;

protected:
    // The page's own rules.
    virtual RewardTable DrawRewards() = 0;
    virtual bool CanOpen() = 0;
    virtual void GrantOnOpen() = 0;
    virtual void GrantAgain() = 0;
    virtual InventoryItemType LifeType() const = 0;
    virtual const char* VideoType() const = 0;
    virtual void SetOpen(bool open) = 0;
    virtual void AllCardsShown() {}

public:
    // The page's look, built by the pages' Create.
    static void Build(ChestClaimPage* page, ChestArt::Style style, const std::string& titleKey);

    engine::Ref<engine::ui::RectTransform> Content;

private:
    // The page is laid out for a portrait screen; a shorter one (landscape) shows it smaller.
    void ArrangeForOrientation();
    void InitAnimationNames();
    engine::Routine OpenButtonRoutine();
    void PlayInAnimation();
    void OnDropComplete(engine::TrackEntry& entry);
    void OnIdleComplete(engine::TrackEntry& entry);
    void OnChestEvent(engine::TrackEntry& entry, const engine::SkeletonEventData& e);
    engine::Routine IdleStep();
    void OpenChest();
    engine::Routine WaitForChestThenReveal();
    void ShowClaimButtons();
    void FinishClaim(bool doubled);
    void OnAdvertFinished(bool video, bool ok);
    void UnhookChest();

    DialogManager* m_dialogs = nullptr;
    Action m_onClose;
    RewardTable m_rewards;
    std::vector<engine::Ref<MirlChestItem>> m_cards;
    std::vector<std::string> m_cardAnimations;
    std::vector<std::string> m_idleNames;
    std::string m_firstCard, m_middleCard, m_lastCard, m_betweenCards;
    engine::Sequence::Ptr m_cardSequence;
    int m_idleIndex = 0;
    bool m_idleEnabled = false;
    bool m_opened = false;
    bool m_claimed = false;
    bool m_closing = false;
    bool m_adRunning = false;
    bool m_open = false;
    engine::Event<engine::TrackEntry&>::Token m_completeToken{};
    engine::Event<engine::TrackEntry&, const engine::SkeletonEventData&>::Token m_eventToken{};
    bool m_completeHooked = false;
    bool m_eventHooked = false;
    // The page's pictures, labels and sparkles as set up, for the fade-out.
    std::vector<engine::Ref<engine::ui::Graphic>> m_fading;
    std::vector<engine::Ref<ChestSparks>> m_sparkles;
};

class StarChestClaimPageScript : public ChestClaimPage {
public:
    static bool IsOpen() { return s_open; }
    static void ResetStatics() { s_open = false; }
    static StarChestClaimPageScript* Create();
    // Opens the page through the dialog manager (nothing while one is open).
    static void Open(DialogManager& dialogs, Action closed);

protected:
    RewardTable DrawRewards() override;
    bool CanOpen() override;
    void GrantOnOpen() override;
    void GrantAgain() override;
    InventoryItemType LifeType() const override { return InventoryItemType::GiftedLife; }
    const char* VideoType() const override { return "StarChest"; }
    void SetOpen(bool open) override { s_open = open; }

private:
    static inline bool s_open = false;
};
TAMRIK_RESET_STATICS(StarChestClaimPageScript);

class TreasureEventClaimPage : public ChestClaimPage {
public:
    static constexpr const char* KEY_LAST_SHOW_MAP_TREASURE = "KeyLastShowMapTreasure";
    static constexpr int64_t kShowCooldown = 43200;

    static bool IsOpen() { return s_open; }
    static void ResetStatics() { s_open = false; }
    // More than 12 hours since the last hunt started (nothing stored, or a value that does not
    // read as a number, counts as long ago).
    static bool ShouldDisplayMapTreasure();
    static TreasureEventClaimPage* Create();
    static void Open(DialogManager& dialogs, Action closed);

protected:
    RewardTable DrawRewards() override;
    bool CanOpen() override;
    void GrantOnOpen() override;
    void GrantAgain() override;
    InventoryItemType LifeType() const override { return InventoryItemType::TreasureLife; }
    const char* VideoType() const override { return "TreasureChest"; }
    void SetOpen(bool open) override { s_open = open; }
    void AllCardsShown() override;

private:
    static inline bool s_open = false;
};
TAMRIK_RESET_STATICS(TreasureEventClaimPage);

}  // namespace tamrik
