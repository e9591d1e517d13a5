/*
 * Runs the level's booster buttons from set-up through clicking, arming, cancelling and booking to
 * buying more. A click either arms the booster on the loaded ball, shows an advert first, or opens
 * the buy dialog; the use is paid for separately, in BoosterCountersFix. Free charges, the
 * inventory and the unlock level together decide what a use costs and what the indicators show.
 * Boosters are numbered from 1, while the lists of buttons, indicators and charges start at 0.
 * Dialog and advert callbacks reach back through a Ref to the HUD, because they can run after it
 * has gone.
 */
#include "level_features/HudBoosters.h"

#include <algorithm>

#include "app/PurchaseDialogTriggerType.h"
#include "app/PindleGame.h"
#include "backend/SalesData.h"
#include "core/Format.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "data/InventoryHelper.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WGameSettings.h"
#include "level/WLevelTimer.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WShooter.h"
#include "level_features/AdvertBridge.h"
#include "level_features/BoosterIndicator.h"
#include "level_features/WChakraNew.h"
#include "level_features/WHUD.h"
#include "level/LevelLinks.h"

namespace tamrik {

namespace {
// Decides padlock, badge and clickability alike; an unknown number counts as not shown.
bool ShowBoosterFlag(int booster) {
    switch (booster) {
        case 1: return WHUD::showBooster1;
        case 2: return WHUD::showBooster2;
        case 3: return WHUD::showBooster3;
        default: return false;
    }
}

// A first use lets BoosterButtonClicked arm the booster with nothing in stock instead of opening
// the buy dialog.
bool FirstUse(int booster) {
    switch (booster) {
        case 1: return WHUD::booster1FirstUse;
        case 2: return WHUD::booster2FirstUse;
        case 3: return WHUD::booster3FirstUse;
        default: return false;
    }
}

// The ball type a booked booster adds to the level's statistics.
WBallType BookedType(int booster) {
    // Booster 3 and any number not listed share the default.
    switch (booster) {
        case 1: return WBallType::light_ball;
        case 2: return WBallType::thunder_ball;
        default: return WBallType::fire_ball;
    }
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    // An unset or destroyed object is skipped, so callers pass scene links without testing them.
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}

void SetTextShown(const engine::Ref<engine::ui::Text>& text, bool on) {
    if (engine::ui::Text* t = text.get()) t->gameObject()->SetActive(on);
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) t->setText(value);
}
}  // namespace

// True on the one level that unlocks the booster, not on later ones. On that level the indicator
// shows the infinity sign and BoosterCountersFix takes nothing from charges or stock.
bool HudBoosters::IsBoosterUnlockLevel(int booster, int level) {
    switch (booster) {
        case 1: return level == WGameSettings::BoosterZorbelBallUnlockLevel;
        case 2: return level == WGameSettings::BoosterZorbelFireUnlockLevel;
        case 3: return level == WGameSettings::BoosterZorbelTwisterUnlockLevel;
        default: return false;
    }
}

// Zero and below become the plus sign; 3 becomes "3".
std::string HudBoosters::BoosterCountText(int count) { return count <= 0 ? "+" : Format("{0}", count); }

InventoryItemType HudBoosters::BoosterItemType(int booster) const {
    auto it = boosterItemTypes.find(booster);
    // Before SetUpBoosters has filled the map, the switch below answers with the same pairs.
    if (it != boosterItemTypes.end()) return it->second;
    switch (booster) {
        case 1: return InventoryItemType::ZorbelBall;
        case 2: return InventoryItemType::ZorbelFire;
        case 3: return InventoryItemType::ZorbelTwister;
        default: return InventoryItemType::None;
    }
}

// ---- Set-up --------------------------------------------------------------------------------

void HudBoosters::SetUpBoosters() {
    boosterItemTypes = {{1, InventoryItemType::ZorbelBall}, {2, InventoryItemType::ZorbelFire},
                        {3, InventoryItemType::ZorbelTwister}};
    // Charges start at zero, so the loop below draws the indicators from stock. The mainland
    // charge is given afterwards, in SetUpBoosterLocks.
    freeBoosterCharges.assign(kCount, 0);
    for (int b = 1; b <= kCount; ++b) {
        BoosterIndicator* indicator = b <= int(BoosterIndicators.size()) ? BoosterIndicators[size_t(b - 1)].get() : nullptr;
        const int free = GeFreeBoostersNumber(b);
        const int amount = InventoryHelper::Instance().GetItemAmount(BoosterItemType(b));
        // The indicator list may be shorter than kCount or hold an empty link; such a booster is
        // left undrawn.
        if (!indicator) continue;
        if (free > 0 || amount > 0) {
            indicator->SetSprite(BoosterIndicatorBg);
            SetText(indicator->CountText, BoosterCountText(free > 0 ? free : amount));
            SetTextShown(indicator->CountText, true);
            SetActive(indicator->Ininity, false);
            if (free > 0) ShowFreeBoosterBadge(b, true);
        } else {
            indicator->SetSprite(BoosterIndicatorAddBg);
            SetText(indicator->CountText, BoosterCountText(amount));
            SetTextShown(indicator->CountText, false);
            SetActive(indicator->Ininity, false);
            ShowFreeBoosterBadge(b, false);
        }
    }
    // Must follow the loop, which hides the infinity sign. The locks come last because they decide
    // whether each indicator is visible at all, and the loop's badge calls can switch one on.
    ShowUnlockLevelInfinity();
    SetUpBoosterLocks();
}

void HudBoosters::ShowFreeBoosterBadge(int booster, bool on) {
    if (!ShowBoosterFlag(booster) || booster < 1 || booster > int(BoosterIndicators.size())) return;
    BoosterIndicator* indicator = BoosterIndicators[size_t(booster - 1)].get();
    if (!indicator) return;
    SetActive(indicator->FreeImage, on);
    // The badge replaces the indicator, so exactly one of the two is switched on.
    indicator->gameObject()->SetActive(!on);
    // On the mainland a free charge is used by watching an advert, hence the different caption.
    if (on && WGameSettings::isMainland) SetText(indicator->FreeImageText, WLocalization::Get("Ads"));
}

void HudBoosters::ShowUnlockLevelInfinity() {
    for (int b = 1; b <= kCount; ++b) {
        // Other boosters are left as they are, so callers can run this after drawing the normal
        // counts.
        if (!IsBoosterUnlockLevel(b, WMetaData::currentLevel) || b > int(BoosterIndicators.size())) continue;
        BoosterIndicator* indicator = BoosterIndicators[size_t(b - 1)].get();
        if (!indicator) continue;
        indicator->SetSprite(BoosterIndicatorBg);
        SetTextShown(indicator->CountText, false);
        SetActive(indicator->Ininity, true);
    }
}

void HudBoosters::SetUpBoosterLocks() {
    SetActive(BoostersRoot, WHUD::showBoostersRoot);
    // Pointers to the links, in booster order, so that booster b finds its padlock at b - 1.
    const engine::Ref<engine::GameObject>* locks[] = {&Booster1Locked, &Booster2Locked, &Booster3Locked};
    for (int b = 1; b <= kCount; ++b) {
        engine::ui::Button* button = b <= int(m_hud.BoosterBtns.size()) ? m_hud.BoosterBtns[size_t(b - 1)].get() : nullptr;
        BoosterIndicator* indicator = b <= int(BoosterIndicators.size()) ? BoosterIndicators[size_t(b - 1)].get() : nullptr;
        const bool shown = ShowBoosterFlag(b);
        SetActive(*locks[b - 1], !shown);
        if (button) button->setInteractable(shown);
        // Has to come before the badge call below, which hides the indicator again while the badge
        // is on.
        if (indicator) indicator->gameObject()->SetActive(shown);
        if (shown && WGameSettings::isMainland && !IsBoosterUnlockLevel(b, WMetaData::currentLevel)) {
            // SetUpBoosters sizes the list before it calls here. The charge is set to 1, not
            // added, so a repeated call does not pile charges up.
            freeBoosterCharges[size_t(b - 1)] = 1;
            ShowFreeBoosterBadge(b, true);
        }
    }
}

int HudBoosters::GeFreeBoostersNumber(int booster) {
    // Sizing the list here lets this be asked before SetUpBoosters has run; the answer is then 0.
    if (freeBoosterCharges.size() != size_t(kCount)) freeBoosterCharges.assign(kCount, 0);
    if (booster < 1 || booster > kCount) return 0;
    // Booster 2 reads index 1.
    return freeBoosterCharges[size_t(booster - 1)];
}

// ---- Clicking, arming, cancelling ------------------------------------------------------------

void HudBoosters::BoosterButtonClicked(int booster) {
    // With the chakra's progress at 1 or more the click is refused before anything is armed, shown
    // or bought.
    if (WChakraNew::currentProgress >= 1.0f) {
        LogManager::Error(LogTags::Common, "BoosterButtonClicked========>error state");
        return;
    }
    // While a shot is still on its way there is no ball to put the booster on yet.
    auto ballLoaded = [booster] {
        WShooter* shooter = WShooter::instance();
        if (shooter && shooter->currentBallToShoot) return true;
        LogManager::Debug(LogTags::Common, "Booster {0} clicked without a ball on the shooter", booster);
        return false;
    };
    // A free charge goes before stock. Off the mainland it skips the advert and the buy dialog and
    // arms the booster at the end of this method.
    if (GeFreeBoostersNumber(booster) > 0) {
        if (WGameSettings::isMainland) {
            // Tested before the advert, so the player does not watch one with no ball to put the
            // booster on.
            if (!ballLoaded()) return;
            IAdvertBridge& adverts = IAdvertBridge::Current();
            ILevelDialogs& dialogs = LevelLinks::Dialogs();
            const bool video = adverts.IsRewardedVideoLoaded();
            // With neither advert ready, loading is requested and the click ends with an alert;
            // the charge is kept for another try.
            if (!video && !adverts.IsInterstitialLoaded()) {
                adverts.LoadAllAds();
                dialogs.ShowAlert(WLocalization::Get("NoAds"), {0.0f, -5.0f, 0.0f});
                return;
            }
            dialogs.ShowBlockDialog();
            engine::Ref<WHUD> self = &m_hud;
            // The blocking dialog is closed first, whether or not the advert succeeded; otherwise
            // it would stay up after a failure. The charge is not taken here but when the use is
            // booked. The advert kind is captured by value, so the event names the one that was
            // shown.
            auto closed = [self, booster, video](bool success) {
                LevelLinks::Dialogs().CancelCurrentDialog();
                WHUD* hud = self.get();
                if (!success || !hud) return;
                PindleGame::instance().Event(video ? "WatchVideoAds" : "WatchInterstitialAds",
                                             Format("InGameBooster{0}", booster));
                hud->boosters.ActivateBoosterCancelButton(true);
                hud->boosters.ActivateBooster(booster);
            };
            if (video) adverts.ShowRewardedVideo(IAdvertBridge::POSITION_IN_GAME, closed);
            else adverts.ShowInterstitial(IAdvertBridge::POSITION_IN_GAME, closed);
            // Arming is left to the callback, so the code at the end must not run as well.
            return;
        }
    } else if (!FirstUse(booster) && InventoryHelper::Instance().GetItemAmount(BoosterItemType(booster)) <= 0 &&
               !IsBoosterUnlockLevel(booster, WMetaData::currentLevel)) {
        // Reached only with no free charge, no first use, nothing in stock and a level other than
        // the unlock level; any one of those lets the click go on to arming.
        OpenBuyBoosterDialog(booster);
        return;
    }
    if (!ballLoaded()) return;
    ActivateBoosterCancelButton(true);
    ActivateBooster(booster);
}

void HudBoosters::OpenBuyBoosterDialog(int booster) {
    engine::Ref<WHUD> self = &m_hud;
    LevelLinks::Dialogs().ShowBuyBoosterDialog(
        [self](const Package& package) {
            // The dialog outlives this call, so the HUD is looked up again when the player buys.
            if (WHUD* hud = self.get()) hud->boosters.BoosterDialogBuyButton(package);
        },
        nullptr, SalesData::GetBoosterPackage(BoosterItemType(booster)));
}

void HudBoosters::ActivateBooster(int booster) {
    WShooter* shooter = WShooter::instance();
    WBall* ball = shooter ? shooter->currentBallToShoot.get() : nullptr;
    // Stored before the Create calls below, because CancelBoosterButtonClicked puts this type
    // back. Without a loaded ball the earlier value stays.
    if (ball) ballTypeBeforeBooster = ball->type;
    LevelSounds::Play(AudioTag::UiClick, PlayMode::Multiple);
    WMain* main = WMain::Instance();
    if (!main) return;
    if (booster == 3) {
        main->CreateTwisterBall();
    } else if (booster == 2) {
        main->CreateShockWave();
        // Only the picture depends on the template and the ball's root; without them the shock
        // wave has still been created above.
        if (shockWaveBallTemplate && shooter && shooter->currentBallToShootRoot) {
            engine::GameObject* wave = engine::Instantiate(*shockWaveBallTemplate, shooter->currentBallToShootRoot);
            wave->setName("ShockWaveBall");
            wave->transform()->setLocalPosition(engine::Vector3::zero());
            wave->transform()->setLocalRotation(engine::Quaternion::identity());
            // Listed so that a cancel can find and destroy it.
            main->listOfCreatedBoosters.emplace_back(wave);
        }
    } else if (booster == 1) {
        main->CreateBombBallNew();
    }
    if (booster >= 1 && booster <= kCount)
        if (WLevelTimer* timer = main->TimerInstance()) timer->SpecialBlock = true;
}

void HudBoosters::ActivateBoosterCancelButton(bool show) {
    // The flag is kept even when the button's link is empty.
    boosterCancelButtonShown = show;
    SetActive(BoosterCancelBtn, show);
}

void HudBoosters::CancelBoosterButtonClicked() {
    WShooter* shooter = WShooter::instance();
    WBall* ball = shooter ? shooter->currentBallToShoot.get() : nullptr;
    if (ball && ball->ballRollTexture) ball->ballRollTexture->SetActive(true);
    ActivateBoosterCancelButton(false);
    // Undoes ActivateBooster's change to the ball, so a cancel only makes sense after that method
    // has stored a type.
    if (ball) ball->type = ballTypeBeforeBooster;
    SetBoosterButtonsInteractable(true);
    if (WMain* main = WMain::Instance()) {
        for (const engine::Ref<engine::GameObject>& go : main->listOfCreatedBoosters)
            if (engine::GameObject* g = go.get()) {
                // Out of the ball's children at once, so the shot sees no booster on it.
                engine::Object::Destroy(g);
                g->transform()->SetParent(nullptr, true);
            }
        // Emptied after the loop, since erasing inside it would disturb the iteration; a second
        // cancel then finds nothing to destroy.
        main->listOfCreatedBoosters.clear();
    }
    WMain::SetGameFlowByPowerUpActive();
}

void HudBoosters::SetBoosterButtonsInteractable(bool on) {
    // Remembered even when the return below leaves the buttons untouched because their number is
    // not kCount.
    boosterButtonsInteractable = on;
    if (m_hud.BoosterBtns.size() != size_t(kCount)) return;
    for (int b = 1; b <= kCount; ++b)
        if (engine::ui::Button* button = m_hud.BoosterBtns[size_t(b - 1)].get()) button->setInteractable(on && ShowBoosterFlag(b));
}

// ---- Booking a use ---------------------------------------------------------------------------

void HudBoosters::BoosterCountersFix(int booster) {
    // The booking and the level's statistics come before the returns below, so free and
    // unlock-level uses are recorded too.
    boostersBooked.push_back(booster);
    WMain* main = WMain::Instance();
    if (main) main->stats.AddDestroyedBall(BookedType(booster));
    const bool unlockLevel = IsBoosterUnlockLevel(booster, WMetaData::currentLevel);
    const InventoryItemType item = BoosterItemType(booster);
    if (GeFreeBoostersNumber(booster) > 0) {
        // On the unlock level a charge is not used up.
        if (unlockLevel) return;
        int& free = freeBoosterCharges[size_t(booster - 1)];
        free -= 1;
        // The last charge going from 1 to 0 brings the stock count back; from 2 to 1 the free
        // badge stays with the new number.
        if (free <= 0) UpdateBoosterText(booster);
        else SetCounterFreeBoosterIndicator(booster);
        return;
    }
    InventoryHelper& inventory = InventoryHelper::Instance();
    // Covers a first use with empty stock as well as the unlock level: nothing is spent or
    // reported.
    if (inventory.GetItemAmount(item) <= 0 || unlockLevel) return;
    inventory.SpendItemIfPossible(item, 1, true);
    const Package package = SalesData::GetBoosterPackage(item);
    PindleGame::instance().UMUse(InventoryItemTypeName(item), 1, package.UnitPrice());
    // Counts only uses paid from stock; free charges have returned above.
    if (main) main->boosterUsedCounter += 1;
    UpdateBoosterText(booster);
}

// ---- The counters ----------------------------------------------------------------------------

BoosterIndicator* HudBoosters::IndicatorOf(int booster) const {
    // Gives null for a number out of range as well as for an empty link, so callers need a single
    // test.
    if (booster < 1 || booster > int(BoosterIndicators.size())) return nullptr;
    return BoosterIndicators[size_t(booster - 1)].get();
}

void HudBoosters::SetCounterBoosterIndicator(int booster) {
    BoosterIndicator* indicator = IndicatorOf(booster);
    if (!indicator) return;
    // Leaves the background and the text's visibility alone; UpdateBoosterCounts sets those too.
    SetText(indicator->CountText, BoosterCountText(InventoryHelper::Instance().GetItemAmount(BoosterItemType(booster))));
    SetActive(indicator->Ininity, false);
}

void HudBoosters::SetCounterFreeBoosterIndicator(int booster) {
    BoosterIndicator* indicator = IndicatorOf(booster);
    if (!indicator) return;
    SetText(indicator->CountText, BoosterCountText(GeFreeBoostersNumber(booster)));
    SetActive(indicator->Ininity, false);
    // The badge hides the indicator, so the number just written is not visible until the badge
    // goes.
    ShowFreeBoosterBadge(booster, true);
}

void HudBoosters::ShowEmptyBoosterIndicator(int booster) {
    BoosterIndicator* indicator = IndicatorOf(booster);
    if (!indicator) return;
    indicator->SetSprite(BoosterIndicatorAddBg);
    // The text is written although it is hidden next, so it does not keep an old number.
    SetText(indicator->CountText, BoosterCountText(InventoryHelper::Instance().GetItemAmount(BoosterItemType(booster))));
    SetTextShown(indicator->CountText, false);
    SetActive(indicator->Ininity, false);
}

void HudBoosters::UpdateBoosterText(int booster) {
    // Drops the badge even if charges remain; UpdateBoosterCounts brings it back when it runs
    // afterwards.
    ShowFreeBoosterBadge(booster, false);
    if (InventoryHelper::Instance().GetItemAmount(BoosterItemType(booster)) != 0) SetCounterBoosterIndicator(booster);
    else ShowEmptyBoosterIndicator(booster);
}

void HudBoosters::UpdateBoosterCounts(int booster) {
    BoosterIndicator* indicator = IndicatorOf(booster);
    if (!indicator) return;
    const int amount = InventoryHelper::Instance().GetItemAmount(BoosterItemType(booster));
    const int free = GeFreeBoostersNumber(booster);
    indicator->SetSprite(BoosterIndicatorBg);
    SetText(indicator->CountText, BoosterCountText(amount));
    SetTextShown(indicator->CountText, true);
    SetActive(indicator->Ininity, false);
    // One charge and no stock shows "1" with the badge; no charge and 4 in stock shows "4" without
    // it; neither gives the add background.
    if (free <= 0 && amount <= 0) {
        ShowEmptyBoosterIndicator(booster);
        ShowFreeBoosterBadge(booster, false);
    } else {
        indicator->SetSprite(BoosterIndicatorBg);
        SetText(indicator->CountText, BoosterCountText(free > 0 ? free : amount));
        SetTextShown(indicator->CountText, true);
        ShowFreeBoosterBadge(booster, free > 0);
    }
    // The infinity sign was hidden above, so the unlock level has to put it back last.
    ShowUnlockLevelInfinity();
}

void HudBoosters::UpdateBoosterButton() {
    for (int b = 1; b <= kCount; ++b) {
        UpdateBoosterText(b);
        // Runs second so that its result stands: it looks at free charges and the unlock level,
        // which the call above does not.
        UpdateBoosterCounts(b);
    }
}

// ---- Buying in the level ---------------------------------------------------------------------

void HudBoosters::RefreshBoostersAfterPurchase(InventoryItemType bought) {
    for (int b = 1; b <= kCount; ++b) UpdateBoosterCounts(b);
    // The booster just bought is clicked for the player, after the counts are redrawn. The click
    // follows the usual rules, so a ball must be loaded. An item that is no booster matches
    // nothing.
    for (int b = 1; b <= kCount; ++b)
        if (BoosterItemType(b) == bought) BoosterButtonClicked(b);
}

void HudBoosters::BoosterDialogBuyButton(const Package& package) {
    InventoryHelper& inventory = InventoryHelper::Instance();
    engine::Ref<WHUD> self = &m_hud;
    // The package is copied in, because this can run after the method has returned.
    auto reopen = [self, package] {
        LevelLinks::Dialogs().ShowBuyBoosterDialog(
                [self](const Package& p) {
                    if (WHUD* hud = self.get()) hud->boosters.BoosterDialogBuyButton(p);
                },
                nullptr, package);
    };
    // The coins are taken in the condition itself, so the item is added only once the payment has
    // gone through.
    if (inventory.SpendItemIfPossible(InventoryItemType::Coins, package.CostInCoins, true)) {
        const std::string name = InventoryItemTypeName(package.ItemType);
        inventory.AddItemAmount(package.ItemType, package.Count, true);
        LevelSounds::Play(AudioTag::PurchaseBooster, PlayMode::Frame);
        RefreshBoostersAfterPurchase(package.ItemType);
        PindleGame::instance().SpendVirtualCurrency("Booster_" + name, "Diamond", package.CostInCoins);
        PindleGame::instance().UMBuyItem(name, package.Count, package.CostInCoins);
        return;
    }
    ILevelDialogs& dialogs = LevelLinks::Dialogs();
    // Without a dialog host a purchase that lacks coins ends here, with nothing changed.
    if (!dialogs.Present()) return;
    if (WGameSettings::isMainland) {
        dialogs.ShowAlert(WLocalization::Get("NotEnoughCoins"), engine::Vector3::zero());
        // The mainland offers no coin purchase at this point; the booster's own dialog comes back
        // with the same package.
        reopen();
        return;
    }
    dialogs.ShowBuyCoinsDialog(
        [self, package] {
            WHUD* hud = self.get();
            if (!hud) return;
            InventoryHelper& inv = InventoryHelper::Instance();
            // With a price of 50, 20 coins and the item in stock, the item counts as already
            // obtained and is only shown and clicked. With 80 coins the purchase is tried again.
            // With too few coins and no item, that retry leads back to the coins dialog.
            if (inv.GetItemAmount(package.ItemType) > 0 && inv.GetItemAmount(InventoryItemType::Coins) < package.CostInCoins)
                hud->boosters.RefreshBoostersAfterPurchase(package.ItemType);
            else
                hud->boosters.BoosterDialogBuyButton(package);
        },
        reopen, PurchaseDialogTriggerType::GetTriggerBySaleItemType(package.ItemType), package.CostInCoins);
}

// ---- The reminder ----------------------------------------------------------------------------

void HudBoosters::PlayBoosterReminder() {
    // The timer stands still during a pause, so the wait continues where it stopped.
    if (WMain::isGamePaused) return;
    reminderTimer += engine::Time::deltaTime();
    if (reminderTimer < reminderInterval) return;
    // Restarted before looking for buttons, so when none is ready a whole new interval passes
    // before the next look.
    reminderTimer = 0.0f;
    reminderInterval = static_cast<float>(m_hud.boosterRandom->Next(5, 10));
    std::vector<int> ready;
    for (size_t i = 0; i < m_hud.BoosterBtns.size(); ++i)
        if (engine::ui::Button* button = m_hud.BoosterBtns[i].get(); button && button->interactable()) ready.push_back(int(i));
    if (ready.empty()) return;
    // With buttons 0 and 2 ready, a draw of 1 picks index 2, which is booster 3. The empty test
    // above keeps the draw from being asked for a number below zero entries.
    const int pick = ready[size_t(m_hud.boosterRandom->Next(int(ready.size())))];
    // The indicator list can be shorter than the button list, hence the separate bound.
    if (pick < int(BoosterIndicators.size())) PlayBoosterButtonsParticles(BoosterIndicators[size_t(pick)].get());
}

void HudBoosters::PlayBoosterButtonsParticles(BoosterIndicator* indicator) {
    if (indicator) indicator->PlayReminder();
}

}  // namespace tamrik
