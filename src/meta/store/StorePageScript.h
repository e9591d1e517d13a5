// The coin store: a full-screen page over the scene listing the store items the coin store
// helper chose, the free-coins row first when an advert may be watched today. The short view
// shows the rows marked for it; "show more" reveals all. A buy goes through the plugin
// bridge; a granted purchase flies its coins into the page's own panel, then the page closes
// and its buy subscribers run. Closing without a purchase runs the cancel subscribers.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CoinStoreHelper.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/tween/TweenEase.h"
#include "meta/store/StoreRows.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasScaler;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

class StorePageScript : public engine::Component {
public:
    using Action = std::function<void()>;

    // Template values.
    float ItemMoveInDuration = 0.35f;
    float ItemMoveOutDuration = 0.25f;
    float ItemMoveInDelayStep = 0.06f;
    engine::TweenCurve ItemEasingIn;
    engine::TweenCurve ItemEasingOut;
    engine::Ref<engine::ui::RectTransform> ContentParent;
    engine::Ref<engine::ui::RectTransform> ShowMoreRectTransform;
    engine::Ref<engine::ui::RectTransform> TopArea;
    engine::Ref<engine::ui::CanvasScaler> StorePageCanvasScaler;
    engine::Ref<engine::GameObject> LoadingIndicator;
    engine::Ref<engine::ui::ScrollRect> ScrollRect;
    engine::Ref<StoreCoinPanel> StoreCoinPanelRef;
    engine::Ref<engine::ui::RectTransform> TopBackground;
    engine::Ref<engine::ui::Button> CloseButton;

    static constexpr float kShowMoreTopGap = 40;
    static constexpr float kContentBottomMargin = 60;

    // The page, not yet arranged.
    static StorePageScript* Create();
    // Opens the page through the scene's dialog manager; false when there is nothing to sell
    // (the opener then shows the no-connection popup).
    static bool Open(DialogManager& dialogs, Action onPurchase, Action onCancel, const std::string& trigger,
                     int requiredAmount);

    void ArrangePopup(DialogManager* dialogs, engine::Camera* camera, const std::vector<StoreItemData>& items,
                      const std::string& source, Action onBuy, Action onCancel);
    void AddOnBuyButtonClicked(Action a) { AddTo(m_onBuy, std::move(a)); }
    void AddOnCancel(Action a) { AddTo(m_onCancel, std::move(a)); }
    void AddOnClose(Action a) { AddTo(m_onClose, std::move(a)); }

    void BuyClicked(engine::Vector3 collectStart, const StoreItemData& item);
    void OnShowMoreButtonClicked();
    void OnCloseButtonClicked();
    bool IsAlive() const { return m_alive; }
    bool ShowsTransaction(const std::string& productId) const { return productId == m_pendingTransactionId; }

    const std::vector<IStoreItem*>& rows() const { return m_rows; }
    bool busy() const { return m_busy; }
    bool closing() const { return m_closing; }
    bool showAllDone() const { return m_showAllDone; }
    float contentHeight() const { return m_contentHeight; }
    bool interactable() const { return m_interactable; }

    // Whether the free-coins row is shown (PlayerInfoManager::CanWatchFreeCoinsVideo).
    static bool ShowsFreeCoinsRow();

protected:
    void Update() override;
    void OnDisable() override;

private:
    using ActionList = std::shared_ptr<const std::vector<Action>>;
    static void AddTo(ActionList& list, Action a);
    static void RunAll(const ActionList& list);

    void CreateStoreItems(const std::vector<StoreItemData>& items);
    void ShowLessItems();
    void ShowAllItems();
    void HideAllItems();
    void LayoutRows();
    void PlayTopAreaIntro();
    void ArrangeForOrientation();
    void OnPurchaseFinished(bool success, const std::string& text);
    void OnFreeCoinsVideoFinished(bool rewarded);
    void OnFreeCoinsInterstitialFinished(bool closed);
    void PlayCoinCollect(int amount, ActionList after);
    void CloseAfterDelay(std::function<void()> after, float delay);
    engine::Routine Closing(std::function<void()> after, float delay);
    void ShowNoConnection();
    void SetBusy(bool value);
    void SetInteractable(bool value);

    std::vector<IStoreItem*> m_rows;
    float m_contentHeight = 0;
    bool m_showAllDone = false;
    bool m_closing = false;
    bool m_portrait = true;
    bool m_orientationSet = false;
    engine::Ref<DialogManager> m_dialogs;
    engine::Ref<engine::Camera> m_camera;
    std::string m_source;
    std::string m_pendingTransactionId;
    bool m_alive = true;
    engine::Vector3 m_collectStart{0, 0, 0};
    bool m_busy = false;
    bool m_interactable = true;
    std::optional<StoreItemData> m_selected;
    ActionList m_onBuy, m_onCancel, m_onClose;
};

}  // namespace tamrik
