// The two paid offers of the map: the weekly VIP popup (buy the subscription, take the daily
// coins, see the time left) and the special package popup (a timed bundle of boosters, coins
// and unlimited lives). Both run the purchase through the plugin bridge's store, ignore
// close and buy while it runs, and say a failure in an alert over the popup.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/StaticState.h"
#include "ui/DialogScript.h"

namespace engine::ui {
class Button;
}

namespace tamrik {

class DialogManager;

class WeeklyVipDialog : public DialogScript {
public:
    engine::Ref<engine::ui::Text> TimeLeftText;
    engine::Ref<engine::ui::Text> ClaimTimeLeftText;
    engine::Ref<engine::ui::Text> PriceText;
    engine::Ref<engine::GameObject> TimeHolder;
    engine::Ref<engine::GameObject> BuyButton;
    engine::Ref<engine::GameObject> ClaimButton;
    engine::Ref<engine::GameObject> DisableClaimButton;
    engine::Ref<engine::GameObject> LoadingAnimation;

    static WeeklyVipDialog* Create();
    void ArrangeDialog(DialogManager* manager, std::function<void()> closeAction);
    void Start() override;

    void OnBuyButtonClicked();
    void OnPurchaseFinished(bool success, const std::string& text);
    void OnClaimButtonClicked();
    void OnCloseButtonClicked();
    void OnDebugHeaderClick();
    void RefreshButtons();
    bool PurchaseInProgress() const { return m_purchaseInProgress; }
    // The price shown: the store's, else the default of the product, else "Free".
    static std::string PriceOf(const std::string& productId);

private:
    engine::Routine Countdown();
    DialogManager* m_manager = nullptr;
    std::function<void()> m_closeAction;
    bool m_purchaseInProgress = false;
    bool m_claimed = false;
    int m_headerTaps = 0;
};

// The running special offer as the popup reads it.
struct SpecialOffer {
    // -10 the device's gift bundle, -20 its revenge bundle, any other the back end's package.
    int32_t eventId = 0;
    int64_t secondsLeft = 0;
};

// The offers' manager as the popup reaches it. Plain: the first eligible event row of type 2
// in the events table, and ending it deletes the row; the timed events install their manager.
class ISpecialPackageOffers {
public:
    virtual ~ISpecialPackageOffers() = default;
    virtual std::optional<SpecialOffer> Current();
    virtual void EndOffer(int32_t eventId);
    // The popup opened: an offer made on the device no longer waits to be shown.
    virtual void PopupOpened() {}
};

class SpecialPackageOffers {
public:
    static ISpecialPackageOffers& Get();
    static void Set(ISpecialPackageOffers* link);
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(SpecialPackageOffers);

class SpecialPackageDialog : public DialogScript {
public:
    static constexpr const char* KEY_LAST_SHOW_PACKAGE = "KeyLastShowPackage";
    static constexpr const char* KEY_GIFT_BOUGHT = "KeyZorbelGiftBoughtPackage";
    static constexpr const char* KEY_REVENGE_BOUGHT = "KeyRevengeBoughtPackage";
    static constexpr int32_t ZorbelGiftPackageId = -10;
    static constexpr int32_t RevengePackageId = -20;
    static constexpr int kRowCount = 6;

    engine::Ref<engine::ui::Text> PackageTitleText;
    engine::Ref<engine::ui::Text> TimeLeftText;
    engine::Ref<engine::ui::Text> CoinRewardText;
    engine::Ref<engine::ui::Text> PriceText;
    engine::Ref<engine::GameObject> LoadingAnimation;
    // Six rows, each an item picture and its "x" amount; the sixth shows the unlimited lives.
    std::vector<engine::Ref<engine::ui::Text>> BoosterRows;
    std::vector<engine::Ref<engine::ui::Image>> BoosterImages;
    engine::Ref<engine::ui::Image> CoinImage;

    static SpecialPackageDialog* Create();
    void ArrangeDialog(DialogManager* manager);
    void Start() override;

    void OnBuyButtonClicked();
    void OnPurchaseFinished(bool success, const std::string& text);
    void OnCloseButtonClicked();
    void DecreaseTimeLeft();
    bool PurchaseInProgress() const { return m_purchaseInProgress; }
    const std::string& ProductId() const { return m_productId; }
    // The bundle an offer sells: the gift bundle (entry 0) for the gift id, else the revenge
    // bundle (entry 1), which the back end's packages sell too.
    static int32_t BundleIndexOf(int32_t eventId) { return eventId == ZorbelGiftPackageId ? 0 : 1; }
    // Grants bundle `bundleIndex` of the sales data whole and ends offer `eventId`; answers the
    // coin balance after the grant.
    static int GrantBundle(int32_t bundleIndex, int32_t eventId);

private:
    void ShowTime();
    // The bought bundle shown: its coins fly into the map's panel, then the popup closes.
    void ShowBought(int balanceAfter);
    void StartSendingCoins(int balanceAfter);
    DialogManager* m_manager = nullptr;
    bool m_purchaseInProgress = false;
    bool m_bought = false;
    std::string m_productId;
    int32_t m_eventId = 0;
    int32_t m_bundle = -1;
    int64_t m_timeLeft = 0;
};

// Grants, without the popups, the weekly VIP and the special packages paid while nothing
// waited for them (an order left pending when the game was killed is granted at the next
// start): the VIP week starts, a package gives everything it shows.
class OfferPurchaseGranters {
public:
    static void Install();
    // Grants the product when it is the VIP or a special package; false for any other.
    static bool Grant(const std::string& productId);
};

}  // namespace tamrik
