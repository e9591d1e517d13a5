// The rows of the coin store page and its balance panel. A bundle row shows coins, up to five
// boosters, unlimited-lives hours, a badge, a title and a picture; a small row a coin pack, or
// the free-coins pack with a watch button. Rows slide in from the right and out to the left.
// The panel shows the balance and flies bought coins into it, adding each coin's worth as it
// lands.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/CoinStoreHelper.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenEase.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace tamrik {

class StorePageScript;

class IStoreItem {
public:
    virtual ~IStoreItem() = default;
    virtual bool IsShownInLess() const = 0;
    virtual void SetIsShownInLess(bool value) = 0;
    virtual engine::GameObject* GetGameObject() = 0;
    virtual void Show(int index, float duration, float delayStep, const engine::TweenCurve& easing) = 0;
    virtual void Hide(int index, float duration, float delayStep, const engine::TweenCurve& easing) = 0;
    virtual void Init(const StoreItemData& item, StorePageScript* page) = 0;
    // The row's layout minimum height.
    virtual float MinHeight() const = 0;
    // Shown (slid in) and not hidden since.
    virtual bool IsVisible() const = 0;
};

// What both row kinds share.
class StoreRowBase : public engine::Component, public IStoreItem {
public:
    engine::Ref<engine::ui::RectTransform> ImageRectTransform;
    engine::Ref<engine::ui::Text> CoinRewardText;
    engine::Ref<engine::ui::Text> PriceText;
    engine::Ref<engine::GameObject> CollectStart;  // where coins start

    bool IsShownInLess() const override { return m_shownInLess; }
    void SetIsShownInLess(bool value) override { m_shownInLess = value; }
    engine::GameObject* GetGameObject() override { return gameObject(); }
    void Show(int index, float duration, float delayStep, const engine::TweenCurve& easing) override;
    void Hide(int index, float duration, float delayStep, const engine::TweenCurve& easing) override;
    bool IsVisible() const override { return m_visible; }
    // Bound to the row's buy or watch button.
    void OnBuyButtonClicked();
    const StoreItemData* item() const { return m_item ? &*m_item : nullptr; }

protected:
    void InitCommon(const StoreItemData& item, StorePageScript* page);
    virtual float SlideY() const = 0;

    engine::Ref<StorePageScript> m_page;
    std::optional<StoreItemData> m_item;
    bool m_shownInLess = false;
    bool m_visible = false;
};

class StoreBundleItem : public StoreRowBase {
public:
    static constexpr int kBoosterCells = 6;
    // Short enough that the short view and its show-more bar fit an upright screen.
    static constexpr float kHeight = 300;
    struct BoosterRewardUI {
        engine::Ref<engine::ui::Image> BoosterImage;
        engine::Ref<engine::ui::Text> BoosterAmountText;
    };
    std::vector<BoosterRewardUI> BoosterRewardUiList;
    engine::Ref<engine::ui::Text> BundleTitleText;
    engine::Ref<engine::GameObject> SaleBadge;
    engine::Ref<engine::ui::Text> SaleBadgeText;
    engine::Ref<engine::ui::Image> BundleImage;

    // A bundle row under `parent`, inactive.
    static StoreBundleItem* Create(engine::Transform* parent);
    void Init(const StoreItemData& item, StorePageScript* page) override;
    float MinHeight() const override { return kHeight; }

protected:
    float SlideY() const override { return 0; }
};

class StoreMiniItem : public StoreRowBase {
public:
    static constexpr float kHeight = 120;
    static constexpr float kPanelHeight = kHeight - 20;
    static constexpr float kSlideY = 23;
    engine::Ref<engine::ui::Button> BuyButton;
    engine::Ref<engine::ui::Button> WatchButton;

    static StoreMiniItem* Create(engine::Transform* parent);
    void Init(const StoreItemData& item, StorePageScript* page) override;
    float MinHeight() const override { return kHeight; }

protected:
    float SlideY() const override { return kSlideY; }
};

class StoreCoinPanel : public engine::Component {
public:
    // Interface units per world unit of the effect's spreads and rises.
    static constexpr float kUnit = 100;
    engine::Ref<engine::ui::Text> BalanceText;
    engine::Ref<engine::GameObject> CoinCollectPosition;  // where coins land

    static StoreCoinPanel* Create(engine::Transform* parent, engine::Vector2 position);
    // `balance` is the balance after the grant; the text counts up from balance - amount.
    void StartCoinCollectAnimation(int balance, int amount, int coinCount, engine::Vector3 start,
                                   std::function<void()> onComplete);
    // Each coin's worth: amount / count, the first amount % count coins one more.
    static std::vector<int> SplitAmount(int amount, int coinCount);
    int coinsInFlight() const { return m_inFlight; }
    // The balance text shows the current coin balance (also whenever the panel is enabled).
    void ShowBalance();

protected:
    void OnEnable() override;

private:
    void FlyCoin(engine::Vector3 start, float spreadX, float spreadY, int index, int value, bool last,
                 const std::function<void()>& onComplete);
    void AddToBalanceText(int value);
    void CreatePanelBounce();

    engine::Sequence::Ptr m_bounce;
    int m_inFlight = 0;
};

}  // namespace tamrik
