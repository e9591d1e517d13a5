// The rewind offer: a ball reached the hole, play stands, and the player rolls the chains back
// and plays on (free on the first levels, for an advert, or for coins at a price that rises
// with each paid rewind of the level; a weekly VIP pays 70 %), or gives up and lets the balls
// run into the hole. A rewind can carry a bonus: half an hour of unlimited lives for a player
// without lives at the first or a free offer, boosters at later offers above level 8. The
// dialog drives the level itself; the opener's actions run after it.
#pragma once

#include <functional>
#include <string>

#include "engine/Ref.h"
#include "ui/DialogScript.h"
#include "ui/WeeklyVipHelper.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace tamrik {

class OutOfMovesDialogScript : public DialogScript {
public:
    engine::Ref<engine::ui::Text> TitleText;
    engine::Ref<engine::ui::Text> MessageText;
    engine::Ref<engine::ui::Text> BalanceText;
    engine::Ref<engine::ui::Text> PriceText;
    engine::Ref<engine::ui::Text> VipOriginalPriceText;
    engine::Ref<engine::ui::Text> VipDiscountPriceText;
    engine::Ref<engine::ui::Text> ExtraBouns;
    engine::Ref<engine::ui::Text> UnlimitedLifeOffer;
    engine::Ref<engine::ui::Text> EgoOffer1;
    engine::Ref<engine::ui::Text> EgoOffer2;
    engine::Ref<engine::ui::Text> EgoOffer3;
    engine::Ref<engine::ui::Text> WarningText;
    engine::Ref<engine::ui::Button> FreeButton;
    engine::Ref<engine::ui::Button> WatchAdButton;
    engine::Ref<engine::ui::Button> BuyButton;
    engine::Ref<engine::ui::Button> VipBuyButton;
    engine::Ref<engine::ui::Button> GiveUpButton;

    engine::Event<> OnBalanceButtonClickedEvents;

    // The panel, not yet arranged.
    static OutOfMovesDialogScript* Create();

    // The offer step (0..4) of the offer shown `offerCount` times in the level, this one counted.
    static int OfferStep(int offerCount);
    // The price step (0..4): the paid offers so far in the level.
    static int PriceStep(int offerCount, int freeRewindCount);
    // The weekly VIP's price: 70 % of the price, in whole coins.
    static int VipPrice(int price) { return WeeklyVipHelper::VipPrice(price); }
    // Whether the player holds a running weekly VIP period.
    static bool IsWeeklyVip();

    // Reads the HUD's counters and chooses the buttons, the price and the bonus.
    virtual void ArrangePopup(engine::Camera* camera);
    void Translate() override;

    void OnFreeClicked();
    void OnWatchAdButton();
    void OnBuyClicked();
    void OnVipBuyClicked();
    void OnEndGameClicked();
    void BalanceClicked();
    void BackButtonClicked() override { OnEndGameClicked(); }

    int offerStep() const { return m_offerStep; }
    int price() const { return m_price; }
    bool unlimitedLifeBonus() const { return m_unlimitedLifeBonus; }
    bool boosterBonus() const { return m_boosterOffers > 0; }
    // How many booster lines the offer shows (0 to 3); a rewind grants exactly those.
    int boosterOffers() const { return m_boosterOffers; }
    bool warningShown() const { return m_warningShown; }
    float canvasHeight() const { return m_canvasHeight; }

    void Update() override;

    // Leaves the offer: the level plays on, rewound, or takes the give-up.
    static void ResumeLevel(bool giveUp);

    // The warning not to give up, when something is at stake; false when nothing shows.
    bool TryToShowWarning();
    std::string warningKey;

private:
    // Spends `cost` and rewinds, or opens the coin store (retrying after a purchase).
    static void BuyRewind(int cost, int offerStep, bool unlimitedLifeBonus, int boosterOffers);
    static void ShowOutOfMovesAgain();
    // Closes and then runs `then` followed by the opener's OK actions.
    void CloseThenOk(std::function<void()> then);

    int m_offerStep = 0;
    int m_priceStep = 0;
    int m_price = 0;
    bool m_warningShown = false;
    bool m_unlimitedLifeBonus = false;
    int m_boosterOffers = 0;
    float m_canvasHeight = 630.0f;
    // Stacks the shown rows over the panel, whose height is the canvas height (or what the
    // rows need, when more).
    void LayOut();
    float m_fadeLeft = 0.0f;
    float m_reenableLeft = 0.0f;
};

}  // namespace tamrik
