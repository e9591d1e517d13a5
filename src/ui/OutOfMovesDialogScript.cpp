/*
 * Builds and runs the popup that offers a rewind when a level is lost: free, for an advert, for
 * coins, at the VIP price, or a give-up. Arranging it pauses the level, reads the HUD's counts of
 * offers and free rewinds, and from them picks the price, the buttons and the bonus. A press
 * copies what the offer showed, closes the dialog, and the work runs in the close callback, which
 * must not lean on the dialog's members. The accepted rewind and the give-up both pass through
 * ResumeLevel, which lifts the pause; until then a failed or cancelled purchase can open the offer
 * again over the frozen level.
 */
#include "ui/OutOfMovesDialogScript.h"

#include <algorithm>
#include <ctime>
#include <string>

#include "app/PindleGame.h"
#include "app/ShellLinks.h"
#include "backend/SalesData.h"
#include "core/LogManager.h"
#include "core/PropertyTable.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/InventoryHelper.h"
#include "data/LevelHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/PlayerInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "level/WEndLevel.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WSceneGame.h"
#include "level_features/AdvertBridge.h"
#include "level_features/WHUD.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/QuitLevelDialogScript.h"

namespace tamrik {

namespace {
// Grants the bonus the offer showed: `boosterOffers` is how many of the three booster lines were
// on show, so a level too low for the second or third line does not get its booster unseen.
// False when a booster could not be stored.
bool GrantRewindBonus(bool unlimitedLifeBonus, int boosterOffers) {
    // The life bonus is added before the boosters and has no part in the result. ArrangePopup sets
    // either the life bonus or a booster count, not both, so a false result concerns an offer of
    // boosters alone.
    if (unlimitedLifeBonus) LifeStatusHelper::Instance().AddUnlimitedLife(0.5f);
    if (boosterOffers <= 0) return true;
    InventoryHelper& inventory = InventoryHelper::Instance();
    bool stored = true;
    // The order matches EgoOffer1 to EgoOffer3, because the offer is passed on as a count: 2
    // grants the first two entries. A new line must be added at the same place in both.
    const InventoryItemType lines[] = {InventoryItemType::ZorbelBall, InventoryItemType::ZorbelFire,
                                       InventoryItemType::ZorbelTwister};
    for (int i = 0; i < std::min(boosterOffers, 3); ++i) {
        const int before = inventory.GetItemAmount(lines[i]);
        // The add stands left of the && so that it runs even after an earlier booster failed.
        // Success is judged by the amount it answers: with 4 held before, anything under 5 counts
        // as not stored.
        stored = inventory.AddItemAmount(lines[i], 1, false) >= before + 1 && stored;
    }
    // One refresh after the loop covers the boosters just added. It is skipped when no HUD exists,
    // and the stock is granted all the same.
    if (WHUD* hud = WHUD::instance()) hud->boosters.RefreshBoostersAfterPurchase(InventoryItemType::ZorbelBall);
    return stored;
}

// The rewind: back to play first (the end cleared, the loop unpaused), then the roll-back.
void Rewind() {
    // ResumeLevel runs WEndLevel::Initialize, so it has to come before AcceptRewind; the other way
    // round the reset would follow the rewind it is meant to prepare.
    OutOfMovesDialogScript::ResumeLevel(false);
    WEndLevel::AcceptRewind();
}

// A rewind that costs nothing (free, after an advert): its bonus, then the rewind. Runs after
// the dialog has gone, so it takes what the offer showed by value.
void ApplyRewind(bool unlimitedLifeBonus, int boosterOffers) {
    // A failed store is logged and the rewind still goes ahead, since the player has already used
    // the free turn or watched the advert. BuyRewind does the opposite and stops, because there
    // the coins are not yet taken.
    if (!GrantRewindBonus(unlimitedLifeBonus, boosterOffers))
        LogManager::Error(LogTags::DIALOG, "The rewind's booster bonus could not be stored");
    Rewind();
}

// Accepts null, so a dialog built without some part can still be arranged.
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
// Reads the object's own active flag, not whether its parents are active, so it answers what Show
// last set even while the dialog itself is hidden. Null counts as not shown.
bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
}  // namespace

// The positions given here are starting places: LayOut restacks the rows once ArrangePopup has
// decided what shows. That is why the free, advert and buy buttons can share one spot.
OutOfMovesDialogScript* OutOfMovesDialogScript::Create() {
    engine::GameObject* dialog = DialogPanel::Create("OutOfMovesDialog", {620, 700});
    auto* s = dialog->AddComponent<OutOfMovesDialogScript>();
    s->TitleText = DialogPanel::AddText(dialog, "TitleText", WLocalization::Get("pop_level_rewind_title"), 52,
                                        {0, 250}, {560, 80}, true);
    s->BalanceText = DialogPanel::AddText(dialog, "BalanceText", "", 30, {-200, 305}, {180, 50}, true);
    s->MessageText = DialogPanel::AddText(dialog, "MessageText", WLocalization::Get("rewind_description"), 34,
                                          {0, 120}, {540, 170});
    s->WarningText = DialogPanel::AddText(dialog, "WarningPopup", "", 36, {0, 120}, {540, 170}, true);
    s->ExtraBouns = DialogPanel::AddText(dialog, "ExtraBouns", "+ " + WLocalization::Get("ExtraBonus"), 30, {0, 20},
                                         {540, 44}, true);
    s->UnlimitedLifeOffer = DialogPanel::AddText(dialog, "UnlimitedLifeOffer", WLocalization::Get("RewindUnlimitedLives"), 30,
                                                 {0, -25}, {540, 44});
    s->EgoOffer1 = DialogPanel::AddText(dialog, "EgoOffer1", WLocalization::Get("RewindBonusBall"), 30, {-180, -25}, {170, 44});
    s->EgoOffer2 = DialogPanel::AddText(dialog, "EgoOffer2", WLocalization::Get("RewindBonusFire"), 30, {0, -25}, {170, 44});
    s->EgoOffer3 = DialogPanel::AddText(dialog, "EgoOffer3", WLocalization::Get("RewindBonusTwister"), 30, {180, -25}, {170, 44});
    s->FreeButton = DialogPanel::AddButton(dialog, "FreeButton", WLocalization::Get("PlayOn"), {0, -120},
                                           {330, 104}, "UI/Button");
    s->WatchAdButton = DialogPanel::AddButton(dialog, "WatchAdButton", WLocalization::Get("PlayOn"), {0, -120},
                                              {330, 104}, "UI/Button");
    // The paid rewind carries its price on its plate, under its name; the VIP's carries the
    // plain price and the VIP's price beside its name.
    s->BuyButton = DialogPanel::AddButton(dialog, "BuyButton", WLocalization::Get("PlayOn"), {0, -120},
                                          {330, 120}, "UI/Button");
    // Lifts the label's lower edge to 50 units so the name keeps clear of the price placed in the
    // lower part of the plate.
    if (engine::Transform* label = s->BuyButton->transform()->Find("Text"))
        if (auto* rect = label->gameObject()->GetComponent<engine::ui::RectTransform>())
            rect->setOffsetMin({rect->offsetMin().x, 50.0f});
    s->PriceText = engine::ui::UiFactory::CreateText("PriceText", s->BuyButton->transform(), "", 30, {0, -27},
                                                     {200, 38}, engine::TextAnchor::MiddleCenter, engine::Color::white());
    s->VipBuyButton = DialogPanel::AddButton(dialog, "VipBuyButton", "VIP", {0, -215}, {330, 84}, "UI/ButtonBlue");
    s->VipOriginalPriceText = engine::ui::UiFactory::CreateText("VipOriginalPriceText", s->VipBuyButton->transform(), "", 24,
                                                                {-112, 3}, {80, 36}, engine::TextAnchor::MiddleCenter,
                                                                engine::Color(1, 1, 1, 0.7f));
    s->VipDiscountPriceText = engine::ui::UiFactory::CreateText("VipDiscountPriceText", s->VipBuyButton->transform(), "",
                                                                30, {100, 3}, {100, 38}, engine::TextAnchor::MiddleCenter,
                                                                engine::Color::white());
    for (engine::ui::Text* price : {s->PriceText.get(), s->VipDiscountPriceText.get()}) {
        price->setFontStyle(engine::FontStyle::Bold);
        price->gameObject()->AddComponent<engine::ui::Shadow>()->setEffectDistance({0, -2});
    }
    s->GiveUpButton = DialogPanel::AddButton(dialog, "GiveUpButton", WLocalization::Get("GiveUp"), {0, -300},
                                             {260, 76}, "UI/ButtonRed");
    DialogPanel::AddCoin(s->BalanceText.get(), 40);
    DialogPanel::AddCoin(s->PriceText.get(), 32);
    DialogPanel::AddCoin(s->VipDiscountPriceText.get(), 28);
    // The handlers hold the dialog as a plain pointer, so the buttons must not outlive it; they
    // are built as parts of the same dialog object.
    Wire(s->FreeButton.get(), [s] { s->OnFreeClicked(); });
    Wire(s->WatchAdButton.get(), [s] { s->OnWatchAdButton(); });
    Wire(s->BuyButton.get(), [s] { s->OnBuyClicked(); });
    Wire(s->VipBuyButton.get(), [s] { s->OnVipBuyClicked(); });
    Wire(s->GiveUpButton.get(), [s] { s->OnEndGameClicked(); });
    return s;
}

// Turns the 1-based count of offers into a step from 0 to 4: the first offer gives 0, the third 2,
// the fifth and later ones 4. A count of 0 is clamped to 0 as well.
int OutOfMovesDialogScript::OfferStep(int offerCount) { return std::clamp(std::min(offerCount, 5) - 1, 0, 4); }

// The price step leaves out the rewinds that were free, so they do not make the next one dearer.
// With 4 offers of which 2 were free, min(4, 7) - 2 - 1 gives step 1; with 10 offers and 2 free,
// min(10, 7) - 2 - 1 gives the top step, 4.
int OutOfMovesDialogScript::PriceStep(int offerCount, int freeRewindCount) {
    return std::clamp(std::min(offerCount, freeRewindCount + 5) - freeRewindCount - 1, 0, 4);
}

bool OutOfMovesDialogScript::IsWeeklyVip() { return WeeklyVipHelper::IsWeeklyVip(); }

void OutOfMovesDialogScript::Translate() {
    if (TitleText) TitleText->setText(WLocalization::Get("pop_level_rewind_title"));
    if (MessageText) MessageText->setText(WLocalization::Get("rewind_description"));
}

// Fills the dialog from the current state of the level and can be run again: every button, offer
// line and bonus field is set anew. The order matters, since the prices and the bonus follow from
// which buttons show, and the layout from all of them. Without a HUD it counts as the first offer
// with no free rewinds.
void OutOfMovesDialogScript::ArrangePopup(engine::Camera*) {
    WHUD* hud = WHUD::instance();
    WMain* main = WMain::Instance();
    const int offers = hud ? hud->EgoDialogIndex : 1;
    const int freeRewinds = hud ? hud->FreeEgoCount : 0;
    m_offerStep = OfferStep(offers);
    m_priceStep = PriceStep(offers, freeRewinds);
    WMain::GF(WMain::GameFlow::FORWARD);
    // Stays set while the dialog, the coin shop or the VIP popup is open; ResumeLevel clears it.
    WMain::isGamePaused = true;
    if (hud) hud->SetBoosterButtonsInteractable(false);

    SalesData::EnsureBuilt();
    // PriceStep answers 0 to 4, so the table needs at least five steps; at() throws on a shorter
    // one.
    m_price = SalesData::EgoSteps.at(size_t(m_priceStep)).CostInCoins;
    if (BalanceText) BalanceText->setText(std::to_string(InventoryHelper::Instance().GetItemAmount(InventoryItemType::Coins)));
    if (PriceText) PriceText->setText(std::to_string(m_price));
    if (VipOriginalPriceText) VipOriginalPriceText->setText(std::to_string(m_price));
    if (VipDiscountPriceText) VipDiscountPriceText->setText(std::to_string(VipPrice(m_price)));
    for (engine::ui::Text* text : {BalanceText.get(), PriceText.get(), VipDiscountPriceText.get()}) DialogPanel::PlaceCoin(text);
    Show(WarningText.get(), false);

    const int level = WMetaData::currentLevel;
    const bool vip = IsWeeklyVip();
    // The first matching case wins. Mainland offers the advert alone; an early level not yet
    // rewound offers the free button alone; an available advert comes with one paid button, VIP or
    // plain by membership. Otherwise a VIP sees the VIP button, and a non-member sees both, where
    // the VIP button leads to the subscription popup.
    if (WGameSettings::isMainland) {
        Show(FreeButton.get(), false);
        Show(BuyButton.get(), false);
        Show(VipBuyButton.get(), false);
        Show(WatchAdButton.get(), true);
    } else if (level <= WGameSettings::FreeRewindLevel && main && main->rewindCounter == 0) {
        Show(FreeButton.get(), true);
        Show(BuyButton.get(), false);
        Show(VipBuyButton.get(), false);
        Show(WatchAdButton.get(), false);
    } else if (PlayerInfoManager::CanWatchReviveVideo() && PlayerInfoManager::CanShowWatchVideo()) {
        Show(FreeButton.get(), false);
        Show(WatchAdButton.get(), true);
        Show(VipBuyButton.get(), vip);
        Show(BuyButton.get(), !vip);
    } else {
        Show(FreeButton.get(), false);
        Show(WatchAdButton.get(), false);
        Show(BuyButton.get(), !vip);
        Show(VipBuyButton.get(), true);
    }
    // The highest level open to the player, which may be above the one being played: with level 11
    // the highest won it is 12, capped at MaxLevel. The VIP button stays hidden until this reaches
    // the unlock level, whatever the cases above chose.
    const int reachable = std::min(LevelHelper::Instance().GetHighestLevelUserWon() + 1, LevelHelper::MaxLevel);
    if (reachable < WGameSettings::WeelyVipUnlockLevel || WGameSettings::isMainland) Show(VipBuyButton.get(), false);
    // The prices follow their buttons, so this must come after the last change to the buttons'
    // visibility.
    Show(PriceText.get(), Shown(BuyButton.get()));
    Show(VipOriginalPriceText.get(), Shown(VipBuyButton.get()));
    Show(VipDiscountPriceText.get(), Shown(VipBuyButton.get()));

    Show(UnlimitedLifeOffer.get(), false);
    Show(EgoOffer1.get(), false);
    Show(EgoOffer2.get(), false);
    Show(EgoOffer3.get(), false);
    // The bonus fields are what the click handlers later grant, so they are cleared together with
    // the lines and set just where a line is shown.
    m_unlimitedLifeBonus = false;
    m_boosterOffers = 0;
    bool bonusArea = false;
    if (WGameSettings::isMainland) {
        bonusArea = false;
    } else if (Shown(FreeButton.get()) || m_offerStep == 0) {
        // A free rewind or a first offer carries no boosters. It adds unlimited life when the
        // player has no lives left, and otherwise shows no bonus at all.
        if (LifeStatusHelper::Instance().CurrentLifeData().LivesCount <= 0) {
            bonusArea = true;
            Show(UnlimitedLifeOffer.get(), true);
            m_unlimitedLifeBonus = true;
        }
    } else if (level > 8) {
        bonusArea = true;
        Show(EgoOffer1.get(), true);
        // The third line's condition implies the second's, so the shown lines are an unbroken run
        // from the first and a plain count describes them. On level 20 at step 3 the second line
        // shows (20 > 18), the third does not (20 is not above 28), and the count is 2.
        Show(EgoOffer2.get(), m_offerStep >= 2 && level > 18);
        Show(EgoOffer3.get(), m_offerStep >= 3 && level > 28);
        m_boosterOffers = 1 + int(Shown(EgoOffer2.get())) + int(Shown(EgoOffer3.get()));
    }
    Show(ExtraBouns.get(), bonusArea);
    // A least height for the panel; LayOut makes it taller when the visible rows need more.
    m_canvasHeight = bonusArea ? 700.0f : 630.0f;
    LayOut();
}

// Sizes the panel for the rows on show and stacks them between its edges. It reads the visibility
// ArrangePopup has set, so it has to run after it, and it does nothing when the panel cannot be
// found.
void OutOfMovesDialogScript::LayOut() {
    engine::Transform* top = DialogPanel::TopSection(gameObject());
    auto* panel = top ? top->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!panel) return;
    auto go = [](engine::Component* c) { return c ? c->gameObject() : nullptr; };
    // One column: what shows of it fills the panel evenly, so a hidden offer leaves no band.
    const std::vector<DialogPanel::StackRow> rows = {
        {{go(TitleText.get())}, 80},
        {{go(MessageText.get())}, 120},
        {{go(ExtraBouns.get())}, 44},
        {{go(UnlimitedLifeOffer.get()), go(EgoOffer1.get()), go(EgoOffer2.get()), go(EgoOffer3.get())}, 44, 10},
        {{go(FreeButton.get())}, 104},
        {{go(WatchAdButton.get())}, 104},
        {{go(BuyButton.get())}, 120},
        {{go(VipBuyButton.get())}, 84},
        {{go(GiveUpButton.get())}, 76},
    };
    constexpr float kTopRoom = 62.0f, kBottomRoom = 26.0f, kGap = 14.0f;
    const float height = std::max(m_canvasHeight, DialogPanel::StackHeight(rows, kGap) + kTopRoom + kBottomRoom + 2 * kGap);
    panel->setSizeDelta({panel->sizeDelta().x, height});
    const float half = height * 0.5f;
    // The balance is not part of the stack and is pinned 40 units below the top edge instead: at a
    // height of 700 it sits at 310.
    if (BalanceText) BalanceText->rectTransform()->setAnchoredPosition({-200 + 20, half - 40});
    // Must come before the warning is placed, because it moves the message whose position the
    // warning copies.
    DialogPanel::Stack(rows, half - kTopRoom, -half + kBottomRoom, kGap);
    // The give-up warning stands where the message stood.
    if (WarningText && MessageText) WarningText->rectTransform()->setAnchoredPosition(MessageText->rectTransform()->anchoredPosition());
}

// Closes the dialog, then runs the given work and after it the OK listeners. The event is copied
// into the callback because the dialog may be gone by then. OK is raised whatever the work did,
// also when it opened the coin shop or brought the offer back, so listeners can't take it as proof
// of a rewind.
void OutOfMovesDialogScript::CloseThenOk(std::function<void()> then) {
    engine::Event<> ok = OnOkButtonClickedEvents;
    CloseAndExecute([then = std::move(then), ok] {
        if (then) then();
        ok.Invoke();
    });
}

void OutOfMovesDialogScript::OnFreeClicked() {
    // Stops a second press from granting the rewind twice while the dialog is closing. The other
    // handlers that close the dialog start the same way.
    if (AlreadyCloseAndExecute()) return;
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    const bool life = m_unlimitedLifeBonus;
    const int boosters = m_boosterOffers;
    CloseThenOk([life, boosters] {
        ApplyRewind(life, boosters);
        // Counted so that PriceStep can subtract it: with 2 offers and 1 free rewind the price
        // step is still 0.
        if (WHUD* hud = WHUD::instance()) hud->FreeEgoCount += 1;
    });
}

// Prefers a rewarded video and falls back to an interstitial. With neither loaded it asks for
// adverts to be loaded, shows an alert just below the button and leaves the dialog open, so the
// player can try again or choose another button.
void OutOfMovesDialogScript::OnWatchAdButton() {
    if (AlreadyCloseAndExecute()) return;
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    IAdvertBridge& adverts = IAdvertBridge::Current();
    const bool video = adverts.IsRewardedVideoLoaded();
    if (!video && !adverts.IsInterstitialLoaded()) {
        adverts.LoadAllAds();
        if (DialogManager* dialogs = DialogManager::Instance()) {
            engine::Vector3 at = WatchAdButton ? WatchAdButton->gameObject()->transform()->position() : engine::Vector3{};
            at.y -= 2.0f;
            dialogs->ShowAlert(WLocalization::Get("NoAds"), at);
        }
        return;
    }
    // The advert answers later through a callback, so the dialog is kept as a Ref and tested
    // there, together with the close guard, before it is used. The bonus is copied now, as it was
    // shown when the player chose the advert.
    engine::Ref<OutOfMovesDialogScript> self = this;
    const bool life = m_unlimitedLifeBonus;
    const int boosters = m_boosterOffers;
    auto closed = [self, video, life, boosters](bool success) {
        // A failed advert leaves the offer as it stands.
        if (!success || !self || self->AlreadyCloseAndExecute()) return;
        self->CloseThenOk([video, life, boosters] {
            ApplyRewind(life, boosters);
            // Both kinds of advert update the revive video time and count as a free rewind; they
            // differ here in the event name alone.
            PindleGame::instance().Event(video ? "WatchVideoAds" : "WatchInterstitialAds", "Revive");
            PlayerInfoManager::UpdateWatchReviveVideoTime();
            if (WHUD* hud = WHUD::instance()) hud->FreeEgoCount += 1;
        });
    };
    if (video) adverts.ShowRewardedVideo("LevelRevive", closed);
    else adverts.ShowInterstitial("LevelRevive", closed);
}

// Pays for the rewind from its arguments, since the dialog that showed the price has closed. With
// too few coins it opens the coin shop and, when that succeeds, calls itself with the same price
// and bonus: a price of 90 against 50 coins goes to the shop, and the balance is checked afresh on
// return.
void OutOfMovesDialogScript::BuyRewind(int cost, int offerStep, bool unlimitedLifeBonus, int boosterOffers) {
    InventoryHelper& inventory = InventoryHelper::Instance();
    if (cost >= 0 && inventory.GetItemAmount(InventoryItemType::Coins) >= cost) {
        // The bonus is stored before the coins are taken: a failed store costs nothing, and the
        // offer stands again.
        if (!GrantRewindBonus(unlimitedLifeBonus, boosterOffers)) {
            LogManager::Error(LogTags::DIALOG, "The rewind's booster bonus could not be stored; no coins were taken");
            ShowOutOfMovesAgain();
            return;
        }
        // The coins go and the purchase is reported before the level moves again, so play resumes
        // with the balance settled.
        inventory.SpendItemIfPossible(InventoryItemType::Coins, cost, true);
        PindleGame::instance().SpendVirtualCurrency("Revive", "Diamond", cost);
        PindleGame::instance().UMBuyItem("Revive", 1, cost);
        Rewind();
        return;
    }
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs) {
        ShowOutOfMovesAgain();
        return;
    }
    // Cancelling the shop returns to the offer; the level is still paused, as Rewind has not run.
    // The step serves just to label the source, so step 2 is reported as "Revive2".
    dialogs->ShowBuyCoinsDialog([=] { BuyRewind(cost, offerStep, unlimitedLifeBonus, boosterOffers); },
                                [] { ShowOutOfMovesAgain(); }, "Revive" + std::to_string(offerStep), cost);
}

void OutOfMovesDialogScript::OnBuyClicked() {
    if (AlreadyCloseAndExecute()) return;
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    // Copied out of the dialog so the callback charges the price and grants the bonus that were on
    // show.
    const int cost = m_price, step = m_offerStep;
    const bool life = m_unlimitedLifeBonus;
    const int boosters = m_boosterOffers;
    CloseThenOk([=] { BuyRewind(cost, step, life, boosters); });
}

void OutOfMovesDialogScript::OnVipBuyClicked() {
    if (AlreadyCloseAndExecute()) return;
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    const int cost = VipPrice(m_price), step = m_offerStep;
    const bool life = m_unlimitedLifeBonus;
    const int boosters = m_boosterOffers;
    CloseThenOk([=] {
        // Membership is checked after the close, at the moment of paying. A player without it gets
        // the subscription popup, which is handed the way back to this offer; no coins are taken
        // and no rewind happens on that path.
        if (!IsWeeklyVip()) {
            if (DialogManager* dialogs = DialogManager::Instance())
                dialogs->ShowWeeklyVipDialog([] { ShowOutOfMovesAgain(); }, "Revive" + std::to_string(step));
            else ShowOutOfMovesAgain();
            return;
        }
        BuyRewind(cost, step, life, boosters);
    });
}

// Answers whether there is something to warn about, not whether the text could be drawn: with a
// key but no WarningText it still returns true, and the give-up waits for a second press.
bool OutOfMovesDialogScript::TryToShowWarning() {
    // What a give-up would lose: the crown stage on the next unwon level, or the last life.
    const std::string key = WarningPopup::CurrentWarningKey(WarningSource::OutOfMoves);
    if (key.empty()) return false;
    if (WarningText) {
        WarningText->setText(WLocalization::Get(key));
        Show(WarningText.get(), true);
    }
    warningKey = key;
    return true;
}

// Gives up at once when nothing would be lost. Otherwise the first press shows the warning and the
// next one gives up.
void OutOfMovesDialogScript::OnEndGameClicked() {
    if (AlreadyCloseAndExecute()) return;
    if (GiveUpButton && !GiveUpButton->interactable()) return;
    if (m_warningShown || !TryToShowWarning()) {
        engine::Event<> cancel = OnCancelButtonClickedEvents;
        CloseAndExecute([cancel] {
            ResumeLevel(true);
            cancel.Invoke();
        });
        return;
    }
    m_warningShown = true;
    // The button is locked for one second so that a quick double tap cannot confirm a warning the
    // player has not read. Update unlocks it when m_reenableLeft runs out.
    if (GiveUpButton) GiveUpButton->setInteractable(false);
    AudioManager::Play(AudioTag::CrownWarning, PlayMode::Frame);
    m_fadeLeft = 0.3f;
    m_reenableLeft = 1.0f;
}

// Passes the tap on to the listeners and leaves the dialog open.
void OutOfMovesDialogScript::BalanceClicked() {
    AudioManager::Play(AudioTag::ButtonClickClip, PlayMode::Multiple);
    OnBalanceButtonClickedEvents.Invoke();
}

// Runs the two timers a give-up warning starts; both rest at zero or below, so the method does
// nothing before that.
void OutOfMovesDialogScript::Update() {
    const float dt = engine::Time::deltaTime();
    if (m_fadeLeft > 0.0f) {
        // Held at zero so the last step sets the alpha to exactly 0. With 0.15 of the 0.3 seconds
        // left, the title and message are at half alpha, making room for the warning that stands
        // where the message was.
        m_fadeLeft = std::max(0.0f, m_fadeLeft - dt);
        for (engine::ui::Text* t : {TitleText.get(), MessageText.get()})
            if (t) {
                engine::Color c = t->color();
                c.a = m_fadeLeft / 0.3f;
                t->setColor(c);
            }
    }
    if (m_reenableLeft > 0.0f) {
        m_reenableLeft -= dt;
        if (m_reenableLeft <= 0.0f && GiveUpButton) GiveUpButton->setInteractable(true);
    }
}

// Ends the pause on either way out. After an accepted rewind the end state is reset for play to go
// on; after a give-up the loss is played out, with the first chain of each path sent forward at
// the end-game speed.
void OutOfMovesDialogScript::ResumeLevel(bool giveUp) {
    WSceneGame::isEndGame = false;
    WMain::isGamePaused = false;
    if (!giveUp) {
        WEndLevel::Initialize();
        return;
    }
    WEndLevel::SetEndGameBallsEntering();
    if (WMain* main = WMain::Instance())
        for (WLevelPath* path : main->levelPaths) {
            // A path without chains is logged and passed over, so the remaining paths are still
            // set moving.
            if (path && path->chainOfAllBalls && path->chainOfAllBalls->First()) {
                WChain* first = path->chainOfAllBalls->First()->Value.get();
                first->SetSetSpeedForward(WMain::EndGameSpeed);
                first->nearbyHole = false;
            } else {
                LogManager::Error(LogTags::DIALOG, "HideWithCheck======>");
            }
        }
}

// Asks the manager for the offer again after a purchase that was cancelled or failed. The pause
// has not been lifted at this point, so the level has not moved on.
void OutOfMovesDialogScript::ShowOutOfMovesAgain() {
    if (DialogManager* dialogs = DialogManager::Instance()) dialogs->ShowOutOfMovesDialog();
}

}  // namespace tamrik
