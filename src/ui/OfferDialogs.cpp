/*
 * Runs the weekly VIP popup and the special package popup from the buy tap to the grant. Both lock
 * themselves and the screen orientation, hand the product to PindleGame and, when the answer
 * comes, unlock and either show the failure or grant the purchase; what they show afterwards waits
 * until the database reports the grant's outcome. If the popup is gone by then, the callback
 * grants the purchase without it. OfferPurchaseGranters offers the same grants by product id
 * alone. The package popup gets its offer from a replaceable link, which by default reads the
 * event table.
 */
#include "ui/OfferDialogs.h"

#include <algorithm>

#include "app/HelperLocator.h"
#include "app/NotificationCenter.h"
#include "app/OrientationManager.h"
#include "app/PindleGame.h"
#include "backend/NetworkHelper.h"
#include "backend/SalesData.h"
#include "core/DateTimeExtensions.h"
#include "core/Format.h"
#include "core/LogManager.h"
#include "core/CoreLinks.h"
#include "core/StringFormatUtils.h"
#include "core/TimeHelper.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/DatabaseManager.h"
#include "data/EventDAO.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/AlertViewManager.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/MapPanels.h"
#include "ui/SharedImageLibrary.h"
#include "ui/WeeklyVipHelper.h"

namespace tamrik {

using namespace engine;
using namespace engine::ui;

namespace {
// Gives null when the dialog has no top section; PurchaseCameBack uses the result as the panel to
// show its alert over.
RectTransform* PanelRect(GameObject* dialog) {
    Transform* top = DialogPanel::TopSection(dialog);
    return top ? top->gameObject()->GetComponent<RectTransform>() : nullptr;
}
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
// Where a widget of a popup stands in the interface camera's world (a popup on a screen canvas
// has its points in screen pixels).
engine::Vector3 InterfacePoint(GameObject* widget, DialogManager* manager) {
    if (!widget) return {};
    engine::Vector3 at = widget->transform()->position();
    auto* canvas = widget->GetComponentInParent<engine::ui::Canvas>();
    if (canvas && canvas->rootCanvas()->effectiveMode() == engine::ui::RenderMode::ScreenSpaceOverlay && manager &&
        manager->UiCamera)
        at = manager->UiCamera->ScreenToWorldPoint({at.x, at.y, 0});
    // Both paths drop the depth, so the point lies at z = 0 whether it came from a world canvas or
    // from the camera's conversion.
    return {at.x, at.y, 0};
}
// TimeSpan counts in ticks of 100 nanoseconds, ten million to the second: 90 seconds become
// 900,000,000 ticks. One day already needs more than 32 bits, hence the 64-bit arithmetic.
std::string Pretty(int64_t seconds) { return TimeHelper::GetPrettyTime(TimeSpan(int64_t(seconds) * 10000000LL), false); }
// A purchase of an offer popup came back: the popup is usable again; a failure is shown over
// its panel. Answers whether the purchase went through.
bool PurchaseCameBack(GameObject* dialog, const Ref<GameObject>& loading, DialogManager* manager, bool success,
                      const std::string& text) {
    // The loading text goes and the orientation is freed before the result is looked at, because
    // the buy tap set both and a failed purchase must undo them too.
    Show(loading, false);
    OrientationManager::EnableOrientationChange();
    if (success) return true;
    if (manager) manager->lastAlert = text;
    AlertViewManager::ShowUIAlert(PanelRect(dialog), text);
    return false;
}
}  // namespace

// ---- Weekly VIP -------------------------------------------------------------------------

WeeklyVipDialog* WeeklyVipDialog::Create() {
    // The buy, claim and greyed claim buttons are all built at (0, -130); RefreshButtons keeps
    // exactly one of them visible, so a new state must be added there as well.
    GameObject* dialog = DialogPanel::Create("WeeklyVipDialog", {600, 720});
    auto* d = dialog->AddComponent<WeeklyVipDialog>();
    Button* header = DialogPanel::AddButton(dialog, "Header", WLocalization::Get("WeeklyVip"), {0, 300}, {440, 80},
                                            "UI/ButtonOrange");
    Wire(header, [d] { d->OnDebugHeaderClick(); });
    DialogPanel::AddText(dialog, "Description", WLocalization::Get("WeeklyVipDesc"), 30, {0, 170}, {540, 150});
    d->TimeLeftText = DialogPanel::AddText(dialog, "TimeLeftText", "", 34, {0, 60}, {540, 50}, true);
    d->ClaimTimeLeftText = DialogPanel::AddText(dialog, "ClaimTimeLeftText", "", 28, {0, 10}, {540, 44});
    // The holder is the claim countdown's own object, so hiding the holder hides that text while
    // Countdown goes on updating it.
    d->TimeHolder = d->ClaimTimeLeftText->gameObject();
    Button* buy = DialogPanel::AddButton(dialog, "BuyButton", WLocalization::Get("Buy"), {0, -130}, {320, 100},
                                         "UI/Button");
    d->PriceText = DialogPanel::AddText(dialog, "PriceText", "", 30, {0, -205}, {320, 44}, true);
    d->BuyButton = buy->gameObject();
    Wire(buy, [d] { d->OnBuyButtonClicked(); });
    Button* claim = DialogPanel::AddButton(dialog, "ClaimButton", WLocalization::Get("Claim") + " 500", {0, -130},
                                           {320, 100}, "UI/Button");
    d->ClaimButton = claim->gameObject();
    Wire(claim, [d] { d->OnClaimButtonClicked(); });
    Button* off = DialogPanel::AddButton(dialog, "DisableClaimButton", WLocalization::Get("Claim") + " 500", {0, -130},
                                         {320, 100}, "UI/ButtonGrey");
    off->setInteractable(false);
    d->DisableClaimButton = off->gameObject();
    d->LoadingAnimation = DialogPanel::AddText(dialog, "LoadingAnimation", WLocalization::Get("Loading"), 30,
                                               {0, -260}, {300, 40})->gameObject();
    d->LoadingAnimation->SetActive(false);
    Button* close = DialogPanel::AddButton(dialog, "CloseButton", "X", {255, 315}, {70, 70}, "UI/ButtonRed");
    Wire(close, [d] { d->OnCloseButtonClicked(); });
    return d;
}

// The close action is kept twice: as the cancel action, and in m_closeAction so that the offer can
// be reopened with it after the no-connection popup. The copy has to be taken before the move
// empties the parameter.
void WeeklyVipDialog::ArrangeDialog(DialogManager* manager, std::function<void()> closeAction) {
    m_manager = manager;
    m_closeAction = closeAction;
    AddCancelAction(std::move(closeAction));
}

// Looks for the price the plugin holds first, then the built-in default, and ends with "Free" when
// neither knows the product. An empty online price counts as missing. The package popup uses this
// lookup too.
std::string WeeklyVipDialog::PriceOf(const std::string& productId) {
    if (PindleGame* plugin = PindleGame::Instance()) {
        auto it = plugin->OnlinePrices.find(productId);
        if (it != plugin->OnlinePrices.end() && !it->second.empty()) return it->second;
    }
    auto it = SalesData::DefaultPrices.find(productId);
    if (it != SalesData::DefaultPrices.end()) return it->second;
    return "Free";
}

void WeeklyVipDialog::Start() {
    DialogScript::Start();
    // The time holder shows only on iOS devices (or after six taps on the header).
    Show(TimeHolder, false);
    if (PriceText) PriceText->setText(PriceOf(SalesData::WeeklyVipSKU));
    StartRoutine(Countdown());
}

// Loops without an end of its own and works before it waits, so the first pass fills the texts
// without a second's delay. Because the buttons are refreshed on each pass, a VIP that runs out or
// a claim that falls due while the popup is open changes the buttons within about a second.
Routine WeeklyVipDialog::Countdown() {
    for (;;) {
        if (WeeklyVipHelper::IsWeeklyVip()) {
            if (TimeLeftText) TimeLeftText->setText(Pretty(WeeklyVipHelper::Duration()));
            // At zero the text is left alone and keeps its last value; from then on the claim
            // button shows that the coins are due.
            if (ClaimTimeLeftText && WeeklyVipHelper::ClaimCoinsLeftDuration() > 0)
                ClaimTimeLeftText->setText(Pretty(WeeklyVipHelper::ClaimCoinsLeftDuration()));
        } else if (TimeLeftText) {
            TimeLeftText->setText(WLocalization::Get("NotWeeklyVip"));
        }
        RefreshButtons();
        co_yield WaitSeconds(1.0);
    }
}

void WeeklyVipDialog::RefreshButtons() {
    if (WeeklyVipHelper::IsWeeklyVip()) {
        Show(BuyButton, false);
        // m_claimed keeps the button grey for the rest of this popup, whatever the stored cooldown
        // says. With no claim made here, 3600 seconds left gives the grey button and 0 gives the
        // active one.
        const bool canClaim = !m_claimed && WeeklyVipHelper::ClaimCoinsLeftDuration() <= 0;
        Show(ClaimButton, canClaim);
        Show(DisableClaimButton, !canClaim);
    } else {
        Show(ClaimButton, false);
        Show(DisableClaimButton, false);
        Show(BuyButton, true);
    }
    // The price stands outside the buy button as a separate text, so it has to be switched along
    // with it.
    if (PriceText) PriceText->gameObject()->SetActive(BuyButton && BuyButton->activeSelf());
}

void WeeklyVipDialog::OnBuyButtonClicked() {
    // The flag is set right after this check, so a second tap cannot order the product twice. It
    // also holds the close button until the purchase has been answered.
    if (m_purchaseInProgress || AlreadyCloseAndExecute()) return;
    m_purchaseInProgress = true;
    Show(LoadingAnimation, true);
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    if (Camera* main = Camera::main()) OrientationManager::DisableOrientationChange(main);
    if (!NetworkHelper::IsThereConnection()) {
        // Without a connection: the no-connection popup, then this offer again.
        Ref<DialogManager> manager = m_manager;
        auto closeAction = m_closeAction;
        // No order was sent, so the flag is cleared again. The manager and the close action are
        // copied into locals because the lambda runs as this popup closes and must not reach into
        // it.
        m_purchaseInProgress = false;
        CloseAndExecute([manager, closeAction] {
            OrientationManager::EnableOrientationChange();
            if (!manager) return;
            Ref<DialogManager> again = manager;
            manager->ShowNoConnectionDialog([again, closeAction] {
                if (again) again->ShowWeeklyVipDialog(closeAction, "NoConnection");
            });
        });
        return;
    }
    HelperLocator::GetNotificationCenter().TriggerBuyButtonClicked();
    const std::string product = SalesData::WeeklyVipSKU;
    PindleGame& plugin = PindleGame::instance();
    plugin.Event("ClickShopItem", product + "_vip_" + std::to_string(LevelHelper::Instance().GetLeaderboardLevel()));
    // The answer can arrive after the popup has been destroyed, so the callback tests the
    // reference before using it and otherwise records the purchase directly.
    Ref<WeeklyVipDialog> self = this;
    plugin.BuyItem(product, [self, product](bool success, const std::string& text) {
        // On success the product id replaces the plugin's text, because OnPurchaseFinished
        // compares its text with the SKU before it records the VIP. On failure the text is the
        // message for the player.
        if (self) self->OnPurchaseFinished(success, success ? product : text);
        else if (success) WeeklyVipHelper::RecordPurchase();  // paid while the popup went: still granted
    });
}

// Clears the flag first, so that after a failure the player can buy again or close the popup. The
// text is a product id on success and an error message otherwise.
void WeeklyVipDialog::OnPurchaseFinished(bool success, const std::string& text) {
    m_purchaseInProgress = false;
    if (!PurchaseCameBack(gameObject(), LoadingAnimation, m_manager, success, text)) return;
    PindleGame::instance().Event("PurchaseShopItem", text);
    if (text == SalesData::WeeklyVipSKU) WeeklyVipHelper::RecordPurchase();
    // The buttons show what is stored once the grant has ended, kept or rolled back.
    Ref<WeeklyVipDialog> self = this;
    // The stored flag is ignored on purpose: RefreshButtons reads the VIP state itself, so it
    // shows the right button after a commit and after a rollback.
    DbTransaction::WhenStored([self](bool) {
        if (self) self->RefreshButtons();
    });
}

void WeeklyVipDialog::OnClaimButtonClicked() {
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    if (m_claimed || AlreadyCloseAndExecute()) return;
    // The button goes at once, and the helper checks the cooldown again: one claim a day.
    m_claimed = true;
    Show(ClaimButton, false);
    Show(DisableClaimButton, true);
    // The map's coin panel holds its balance until the coins have landed.
    TopCoinPanelScript* panel = m_manager && m_manager->IsMapScene ? TopCoinPanelScript::Current() : nullptr;
    // Must come before ClaimDailyCoins, or the panel could show the new balance before a single
    // coin has flown. Each way out from here has to end in EnableUpdatingBalance when there is a
    // panel.
    if (panel) panel->DisableUpdatingBalance();
    const int balance = WeeklyVipHelper::ClaimDailyCoins();
    OrientationManager::EnableOrientationChange();
    // A negative balance means the claim gave nothing. The panel is released at once, as no
    // animation will do it, and the popup stays open with the claim button grey.
    if (balance < 0) {
        if (panel) panel->EnableUpdatingBalance();
        return;
    }
    LogManager::Debug(LogTags::DIALOG, "Weekly VIP daily coins claimed, balance {0}", balance);
    if (m_manager && m_manager->IsMapScene) {
        // 15 coins burst from the claim button into the map's coin panel; the popup goes about
        // 2.2 s after the claim, when they are on their way in.
        const engine::Vector3 from = InterfacePoint(ClaimButton.get(), m_manager);
        Ref<TopCoinPanelScript> held = panel;
        if (panel)
            panel->StartCoinCollectAnimation(balance, WeeklyVipHelper::FreeClaimeCoins, 15, from, [held] {
                if (held) held->EnableUpdatingBalance();
            }, "LoadingScreen", 5, true);
        Ref<WeeklyVipDialog> self = this;
        // Scheduled even when the map has no coin panel to animate, so the popup closes either
        // way. Outside the map nothing flies and it closes at once.
        Invoke("closeAfterCoins", [self] {
            if (self) self->CancelClicked();
        }, 2.2f);
        return;
    }
    CancelClicked();
}

// Ignored while a purchase is pending, so that the popup is still there to show its result.
void WeeklyVipDialog::OnCloseButtonClicked() {
    if (m_purchaseInProgress) return;
    CancelClicked();
}

void WeeklyVipDialog::OnDebugHeaderClick() {
    // Taps 1 to 5 leave a remainder and do nothing; the sixth gives 0, starts the count again and
    // shows the claim countdown.
    if (++m_headerTaps % 6 == 0) {
        m_headerTaps = 0;
        Show(TimeHolder, true);
    }
}

// ---- Special package offers -------------------------------------------------------------

namespace {
// Returns a reference to the pointer itself, so that Set and ResetStatics can assign through it.
// The pointer is not owned: nothing here deletes the link, and whoever installs one must keep it
// alive until it is replaced or reset.
ISpecialPackageOffers*& InstalledOffers() {
    static ISpecialPackageOffers* link = nullptr;
    return link;
}
}  // namespace

// Takes the first eligible row of type 2 that has an id and has not ended; a failed query counts
// as no offer. With the clock at 1000, a row ending at 1000 is skipped and one ending at 1060
// gives 60 seconds, so an offer returned here has at least one second left.
std::optional<SpecialOffer> ISpecialPackageOffers::Current() {
    EventDAO dao;
    const auto rows = dao.FindAllEligibles();
    if (!rows) return std::nullopt;
    const int64_t now = DateTimeExtensions::NowInTotalSeconds();
    for (const EventEntity& row : *rows) {
        if (row.Type != 2 || !row.Id || int64_t(row.EndTime) <= now) continue;
        return SpecialOffer{*row.Id, int64_t(row.EndTime) - now};
    }
    return std::nullopt;
}

// Deletes the event's row, which is what keeps Current from finding the same offer again after it
// has been bought.
void ISpecialPackageOffers::EndOffer(int32_t eventId) {
    EventDAO dao;
    dao.DeleteEntity(eventId);
}

// Falls back to a plain instance that reads the event table, so callers get a usable link even
// when none was installed.
ISpecialPackageOffers& SpecialPackageOffers::Get() {
    static ISpecialPackageOffers plain;
    return InstalledOffers() ? *InstalledOffers() : plain;
}
void SpecialPackageOffers::Set(ISpecialPackageOffers* link) { InstalledOffers() = link; }
void SpecialPackageOffers::ResetStatics() { InstalledOffers() = nullptr; }

SpecialPackageDialog* SpecialPackageDialog::Create() {
    GameObject* dialog = DialogPanel::Create("SpecialPackageDialog", {600, 800});
    auto* d = dialog->AddComponent<SpecialPackageDialog>();
    d->PackageTitleText = DialogPanel::AddText(dialog, "PackageTitleText", "", 46, {0, 340}, {520, 70}, true);
    d->TimeLeftText = DialogPanel::AddText(dialog, "TimeLeftText", "", 30, {0, 280}, {520, 44});
    for (int i = 0; i < kRowCount; ++i) {
        // Rows fill two columns from left to right, 300 apart across and 80 apart down. Row 3 has
        // x = 150 and y = 110, which puts its picture at 90 and its amount at 190.
        const float x = -150.0f + 300.0f * float(i % 2);
        const float y = 190.0f - 80.0f * float(i / 2);
        d->BoosterImages.emplace_back(
            DialogPanel::AddImage(dialog, "BoosterImage" + std::to_string(i), "UI/Coin", {x - 60.0f, y}, {64, 64}));
        d->BoosterRows.emplace_back(
            DialogPanel::AddText(dialog, "BoosterRow" + std::to_string(i), "", 32, {x + 40.0f, y}, {150, 60}, true));
    }
    d->CoinImage = DialogPanel::AddImage(dialog, "CoinIcon", "UI/Coin", {-70, -80}, {64, 64});
    d->CoinRewardText = DialogPanel::AddText(dialog, "CoinRewardText", "", 44, {40, -80}, {200, 70}, true);
    Button* buy = DialogPanel::AddButton(dialog, "BuyButton", WLocalization::Get("Buy"), {0, -220}, {320, 100},
                                         "UI/Button");
    // The price is written over the button's own label, so the "Buy" given above gives way to the
    // price in Start.
    if (Transform* t = buy->transform()->Find("Text")) d->PriceText = t->gameObject()->GetComponent<Text>();
    Wire(buy, [d] { d->OnBuyButtonClicked(); });
    d->LoadingAnimation = DialogPanel::AddText(dialog, "LoadingAnimation", WLocalization::Get("Loading"), 30,
                                               {0, -300}, {300, 40})->gameObject();
    d->LoadingAnimation->SetActive(false);
    Button* close = DialogPanel::AddButton(dialog, "CloseButton", "X", {255, 355}, {70, 70}, "UI/ButtonRed");
    Wire(close, [d] { d->OnCloseButtonClicked(); });
    return d;
}

void SpecialPackageDialog::ArrangeDialog(DialogManager* manager) { m_manager = manager; }

void SpecialPackageDialog::Start() {
    DialogScript::Start();
    const std::optional<SpecialOffer> offer = SpecialPackageOffers::Get().Current();
    SalesData::EnsureBuilt();
    // With no running offer, or without both packages, the popup cancels itself. The return leaves
    // the widgets unfilled and the countdown unstarted.
    if (!offer || SalesData::Packages.size() < 2) {
        CancelClicked();
        return;
    }
    m_eventId = offer->eventId;
    m_bundle = BundleIndexOf(m_eventId);
    const BundlePackage& bundle = SalesData::Packages[size_t(m_bundle)];
    m_productId = bundle.BundleId;
    // Needs an entry for each row but the last, in the order shown, because the loop below indexes
    // it up to kRowCount - 1. GrantBundle lists the same boosters separately, so a change here
    // must be made there too.
    const InventoryItemType items[] = {InventoryItemType::StartRocket, InventoryItemType::StartBomb,
                                       InventoryItemType::ZorbelBall, InventoryItemType::ZorbelFire,
                                       InventoryItemType::ZorbelTwister};
    auto showRow = [this](int i, InventoryItemType type, const std::string& amount) {
        Text* row = BoosterRows[size_t(i)].get();
        Image* picture = BoosterImages[size_t(i)].get();
        // An empty amount hides the row and its picture together, which is how callers leave out
        // something the bundle does not hold.
        const bool shown = !amount.empty();
        row->gameObject()->SetActive(shown);
        picture->gameObject()->SetActive(shown);
        if (!shown) return;
        row->setText(amount);
        picture->setSprite(SharedImageLibrary::ItemPicture(type));
        // Every item's picture at one size in the row's square: the game's item pictures share
        // one native size, which the icon scale and its layout size cancel out to.
        const float side = 76.0f * SharedImageLibrary::GetImageScaleByInventoryType(type) *
                           SharedImageLibrary::LayoutSizeForIconScale(type);
        picture->rectTransform()->setSizeDelta({side, side});
        picture->setPreserveAspect(true);
    };
    // All boosters share one count: a BoosterCount of 3 shows "x3" on each of these rows, and 0
    // hides them all.
    for (int i = 0; i < kRowCount - 1; ++i)
        showRow(i, items[i], bundle.BoosterCount > 0 ? "x" + std::to_string(bundle.BoosterCount) : "");
    // The last row holds the unlimited lives, when the bundle has any.
    showRow(kRowCount - 1, InventoryItemType::UnlimitedLife,
            bundle.UnlimitedLivesDuration > 0 ? Format(WLocalization::Get("HourShort"), bundle.UnlimitedLivesDuration) : "");
    if (CoinImage) CoinImage->setSprite(SharedImageLibrary::ItemPicture(InventoryItemType::Coins));
    if (PriceText) PriceText->setText(WeeklyVipDialog::PriceOf(m_productId));
    if (CoinRewardText) CoinRewardText->setText(std::to_string(bundle.Coins));
    if (PackageTitleText) PackageTitleText->setText(WLocalization::Get("SpecialPackage_" + std::to_string(bundle.Order)));
    // The time left is taken once and then counted down here; the offer is not read again while
    // the popup is open.
    m_timeLeft = offer->secondsLeft;
    ShowTime();
    // The first tick comes a second after ShowTime has drawn the full time, so no second is
    // skipped. PopupOpened is reported only for an offer that still has time left.
    if (m_timeLeft > 0) {
        InvokeRepeating("tick", [this] { DecreaseTimeLeft(); }, 1.0f, 1.0f);
        SpecialPackageOffers::Get().PopupOpened();
    }
}

// Also stops the countdown: starting from 2 the text shows 2, then 1, and at 0 the tick is
// cancelled and the finished text stays.
void SpecialPackageDialog::ShowTime() {
    if (!TimeLeftText) return;
    if (m_timeLeft <= 0) {
        CancelInvoke("tick");
        TimeLeftText->setText(WLocalization::Get("CL_Finished"));
        return;
    }
    TimeLeftText->setText(StringFormatUtils::FormatSeconds(int(m_timeLeft), true));
}

void SpecialPackageDialog::DecreaseTimeLeft() {
    m_timeLeft -= 1;
    ShowTime();
}

void SpecialPackageDialog::OnBuyButtonClicked() {
    // m_bought blocks a second order during the two seconds in which the popup stays open for the
    // flying coins. A negative bundle means that Start found no offer to sell.
    if (m_purchaseInProgress || m_bought || m_bundle < 0 || AlreadyCloseAndExecute()) return;
    m_purchaseInProgress = true;
    Show(LoadingAnimation, true);
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    if (Camera* main = Camera::main()) OrientationManager::DisableOrientationChange(main);
    if (!NetworkHelper::IsThereConnection()) {
        Ref<DialogManager> manager = m_manager;
        m_purchaseInProgress = false;
        CloseAndExecute([manager] {
            OrientationManager::EnableOrientationChange();
            if (!manager) return;
            Ref<DialogManager> again = manager;
            // The popup is opened afresh after the no-connection notice and looks up its offer
            // again, so an offer that ended meanwhile is not shown.
            manager->ShowNoConnectionDialog([again] {
                if (again) again->ShowSpecailPackageDialog();
            });
        });
        return;
    }
    HelperLocator::GetNotificationCenter().TriggerBuyButtonClicked();
    PindleGame& plugin = PindleGame::instance();
    plugin.Event("ClickShopItem",
                 m_productId + "_SpecialPackage_" + std::to_string(LevelHelper::Instance().GetLeaderboardLevel()));
    Ref<SpecialPackageDialog> self = this;
    // The indexes are copied because the callback may have to grant the bundle when the popup, and
    // its members, no longer exist.
    const int32_t bundle = m_bundle, eventId = m_eventId;
    plugin.BuyItem(m_productId, [self, bundle, eventId](bool success, const std::string& text) {
        if (self) self->OnPurchaseFinished(success, text);
        else if (success) GrantBundle(bundle, eventId);  // paid while the popup went: still granted
    });
}

void SpecialPackageDialog::OnPurchaseFinished(bool success, const std::string& text) {
    m_purchaseInProgress = false;
    if (!PurchaseCameBack(gameObject(), LoadingAnimation, m_manager, success, text)) return;
    if (m_bundle < 0 || size_t(m_bundle) >= SalesData::Packages.size()) return;
    // The grant is made before anything is shown, and the balance it returns travels with the
    // callback as the figure the coin animation ends on.
    const int balance = GrantBundle(m_bundle, m_eventId);
    // The coins fly once the grant is stored; a grant that is rolled back (the order then stays
    // pending for the next start) shows nothing and leaves the offer as it was.
    Ref<SpecialPackageDialog> self = this;
    DbTransaction::WhenStored([self, balance](bool stored) {
        if (self && stored) self->ShowBought(balance);
    });
}

// Runs only for a grant that was stored. The delayed close is set whether or not coins fly, so the
// popup also goes away outside the map.
void SpecialPackageDialog::ShowBought(int balanceAfter) {
    m_bought = true;
    // The map's coin panel counts up only as the coins land.
    TopCoinPanelScript* panel = m_manager && m_manager->IsMapScene ? TopCoinPanelScript::Current() : nullptr;
    if (panel) panel->DisableUpdatingBalance();
    StartSendingCoins(balanceAfter);
    Ref<SpecialPackageDialog> self = this;
    Invoke("closeAfterCoins", [self] {
        if (self) self->CancelClicked();
    }, 2.0f);
}

void SpecialPackageDialog::StartSendingCoins(int balanceAfter) {
    // Looks up the panel by the same test as ShowBought, which paused it; the animation's callback
    // then resumes it. Outside the map there is no panel and nothing to resume.
    TopCoinPanelScript* panel = m_manager && m_manager->IsMapScene ? TopCoinPanelScript::Current() : nullptr;
    if (!panel) return;
    const int coins = SalesData::Packages[size_t(m_bundle)].Coins;
    Ref<TopCoinPanelScript> held = panel;
    const engine::Vector3 from = InterfacePoint(CoinImage ? CoinImage->gameObject() : nullptr, m_manager);
    panel->StartCoinCollectAnimation(balanceAfter, coins, 15, from, [held] {
        if (held) held->EnableUpdatingBalance();
    }, "LoadingScreen", 5, true);
}

// Static, so that a purchase can be granted without a popup: the popup, its buy callback and
// OfferPurchaseGranters all end up here. An index outside the packages grants nothing and returns
// the current coins. It does not check for an earlier grant, so a caller must call it once per
// purchase.
int SpecialPackageDialog::GrantBundle(int32_t bundleIndex, int32_t eventId) {
    InventoryHelper& inventory = InventoryHelper::Instance();
    if (bundleIndex < 0 || size_t(bundleIndex) >= SalesData::Packages.size()) return inventory.GetItemAmount(InventoryItemType::Coins);
    const BundlePackage& bundle = SalesData::Packages[size_t(bundleIndex)];
    PindleGame::instance().Event("PurchaseShopItem", bundle.BundleId);
    // The whole bundle: its coins, every booster it shows and its unlimited-lives hours.
    inventory.AddItemAmount(InventoryItemType::Coins, bundle.Coins, true);
    // Read right after the coins are added, so it already includes them: 200 coins and a bundle of
    // 1000 return 1200.
    const int balance = inventory.GetItemAmount(InventoryItemType::Coins);
    for (InventoryItemType type : {InventoryItemType::StartRocket, InventoryItemType::StartBomb,
                                   InventoryItemType::ZorbelBall, InventoryItemType::ZorbelFire,
                                   InventoryItemType::ZorbelTwister})
        inventory.AddItemAmount(type, bundle.BoosterCount, true);
    if (bundle.UnlimitedLivesDuration > 0) LifeStatusHelper::Instance().AddUnlimitedLife(float(bundle.UnlimitedLivesDuration));
    IPropertyTable& store = CoreLinks::Properties();
    // The first package stores its own id under its key; any other stores the time of purchase in
    // seconds under the second key. Code that reads these keys must expect the two different kinds
    // of value.
    if (bundle.BundleId == SalesData::Packages[0].BundleId) store.UpdateOrCreateValueByKey(KEY_GIFT_BOUGHT, bundle.BundleId);
    else store.UpdateOrCreateValueByKey(KEY_REVENGE_BOUGHT, std::to_string(DateTimeExtensions::NowInTotalSeconds()));
    SpecialPackageOffers::Get().EndOffer(eventId);
    return balance;
}

void SpecialPackageDialog::OnCloseButtonClicked() {
    if (m_purchaseInProgress) return;
    CancelClicked();
}

// Answers true only when the product is the weekly VIP or one of the first two packages and has
// been granted. False means the product does not belong to these offers and nothing was changed.
bool OfferPurchaseGranters::Grant(const std::string& productId) {
    if (productId.empty()) return false;
    SalesData::EnsureBuilt();
    if (productId == SalesData::WeeklyVipSKU) {
        PindleGame::instance().Event("PurchaseShopItem", productId);
        WeeklyVipHelper::RecordPurchase();
        return true;
    }
    // The offer running for this bundle ends with it; a bundle bought with no offer left (it ran
    // out meanwhile) is still granted.
    const std::optional<SpecialOffer> running = SpecialPackageOffers::Get().Current();
    for (size_t i = 0; i < SalesData::Packages.size() && i < 2; ++i) {
        if (SalesData::Packages[i].BundleId != productId) continue;
        const int32_t index = int32_t(i);
        int32_t eventId = index == 0 ? SpecialPackageDialog::ZorbelGiftPackageId : SpecialPackageDialog::RevengePackageId;
        // The event ended is the running one only if it belongs to the bundle bought. If the
        // second package was paid for while the first one's offer runs, the package's own default
        // id is used and the running offer stays.
        if (running && SpecialPackageDialog::BundleIndexOf(running->eventId) == index) eventId = running->eventId;
        SpecialPackageDialog::GrantBundle(index, eventId);
        return true;
    }
    return false;
}

// Until this has been called, PindleGame does not know of Grant, so it has to run before a
// purchase that relies on it comes in.
void OfferPurchaseGranters::Install() { PindleGame::AddPurchaseGranter(&OfferPurchaseGranters::Grant); }

}  // namespace tamrik
