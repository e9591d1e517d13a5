/*
 * Opens the dialogs of a level in play on top of the scene's dialog manager. Most openers take the
 * same path: a guard against a second copy, CreatePopup with a factory that hands the new script
 * out by reference, a null check, filling the panel, Subscribe, and last the queued reveal. The
 * guards read the panel references kept in this object, and the callbacks given to Subscribe clear
 * most of them again, so a panel can be opened anew. Callbacks that may run later hold a Ref to
 * the manager and test it before use. The purchase paths chain dialogs: short of coins they go to
 * the coin store, and its two callbacks lead back to the offer or try the purchase again.
 */
#include "ui/LevelDialogs.h"

#include <algorithm>
#include <memory>

#include "app/OrientationManager.h"
#include "app/PindleAdPosition.h"
#include "app/PindleGame.h"
#include "app/PurchaseDialogTriggerType.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "core/audio/AudioManager.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/PlayerInfoManager.h"
#include "engine/GameObject.h"
#include "level/WGameSettings.h"
#include "level/WMetaData.h"
#include "level_features/AdvertBridge.h"
#include "ui/BuyBoosterDialogScript.h"
#include "ui/ConfirmDialogs.h"
#include "ui/DialogManager.h"
#include "ui/DialogPanel.h"
#include "ui/LevelCompletedDialog.h"
#include "ui/LevelEndFlow.h"
#include "ui/LevelFailedDialogScript.h"
#include "ui/LevelTutorialDialog.h"
#include "ui/NoLivesLeftDialogScript.h"
#include "ui/OutOfMovesDialogScript.h"
#include "ui/PausedDialog.h"
#include "ui/QuitLevelDialogScript.h"

namespace tamrik {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

void LevelDialogs::ShowPausedDialog() {
    // The pause is for a level in play: one at a time, never over another dialog or the goal
    // banner (nor one still on its way in), and never once the level has ended.
    if (m_paused || m_dialogs.AnyDialogUpOrQueued() || !m_dialogs.levelEnd.empty()) return;
    // The factory fills this through its by-reference capture while CreatePopup runs; it stays
    // null when the factory was not called, which is why both results are tested below.
    PausedDialog* dialog = nullptr;
    GameObject* go = m_dialogs.CreatePopup(
        [&] {
            dialog = PausedDialog::Create();
            return dialog->gameObject();
        },
        DialogManager::PopupKind::Other);
    // Nothing has been recorded yet at this point, so after a refused popup the next request
    // starts from the same state.
    if (!go || !dialog) return;
    m_dialogs.asked.push_back("Paused");
    dialog->ArrangeDialog();
    Ref<DialogManager> self = &m_dialogs;
    m_dialogs.Subscribe(dialog, [self] {
        if (!self) return;
        // The quit-level reference goes together with the pause's own; if it stayed set, the guard
        // in ShowQuitLevelDialog would refuse the next confirmation.
        self->Level().m_paused = nullptr;
        self->Level().m_quitLevel = nullptr;
    });
    m_dialogs.QueuePopupReveal("pauseddialog", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr);
    // From here on the guard at the top refuses a second pause, until the callback above clears
    // the reference.
    m_paused = go;
}

void LevelDialogs::ShowLevelTutorialPage(const std::string& textKey) {
    // The level tutorial page shows its text and closes at once; the overlay it opens is the
    // HUD's.
    m_dialogs.asked.push_back("LevelTutorial:" + textKey);
    // The page is not made through CreatePopup, Subscribe or the reveal queue, so there is no
    // guard and no reference to keep; a key "abc" is recorded as "LevelTutorial:abc".
    LogManager::Debug(LogTags::DIALOG, "Level tutorial page: {0}", textKey);
    LevelTutorialDialog* page = LevelTutorialDialog::Create();
    page->ArrangePopup(&m_dialogs, m_dialogs.UiCamera.get(), textKey);
}

void LevelDialogs::ShowBlockDialog() {
    // The active dialog gets its cancel before the block panel is created, so the cancel is
    // answered by that dialog and not by the block.
    if (DialogScript* top = m_dialogs.ActiveDialog()) top->CancelClicked();
    // A dialog without buttons that holds input until the code that opened it closes it.
    GameObject* go = m_dialogs.CreatePopup(
        [] {
            // The root carries a plain DialogScript because Subscribe below looks that component
            // up; no other script is needed for a panel without buttons.
            GameObject* root = DialogPanel::Create("BlockDialog", {0, 0});
            root->AddComponent<DialogScript>();
            return root;
        },
        DialogManager::PopupKind::Other);
    if (!go) return;
    m_dialogs.asked.push_back("Block");
    m_dialogs.Subscribe(go->GetComponent<DialogScript>());
    m_dialogs.QueuePopupReveal("settingsdialog", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr);
}

void LevelDialogs::ShowQuitLevelDialog(std::function<void()> ok, std::function<void()> cancel, bool quitGame) {
    // A second request is dropped together with its actions: neither ok nor cancel of that call
    // will run.
    if (m_quitLevel) return;
    QuitLevelDialogScript* script = nullptr;
    GameObject* go = m_dialogs.CreatePopup(
        [&] {
            script = QuitLevelDialogScript::Create();
            return script->gameObject();
        },
        DialogManager::PopupKind::Other);
    if (!go || !script) return;
    m_dialogs.asked.push_back("QuitLevel");
    // The end panels find an open confirmation through this reference and close it before they
    // show themselves.
    m_quitLevel = go;
    script->ArrangePopup(std::move(ok), std::move(cancel), quitGame);
    Ref<DialogManager> self = &m_dialogs;
    m_dialogs.Subscribe(script, [self] {
        if (self) self->Level().m_quitLevel = nullptr;
    });
    m_dialogs.QueuePopupReveal("quitlevel", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr, true);
}

void LevelDialogs::ShowPrelevelDialog(const PrelevelRequest& request) {
    LogManager::Debug(LogTags::DIALOG, "Pre-level dialog of level {0}", request.level);
    // One pre-level panel at a time: a second request while one is up (or on its way in)
    // opens nothing. One that is closing does not count.
    if (m_prelevel && m_prelevel->isOpen() && m_prelevel->gameObject()->activeSelf()) {
        LogManager::Debug(LogTags::DIALOG, "A pre-level dialog is already open; level {0} waits", request.level);
        return;
    }
    // Only the map's manager parks its panel; in a level each showing creates a new one.
    const bool onMap = &m_dialogs == DialogManager::MapInstance();
    PrelevelDialogScript* script = nullptr;
    GameObject* go = m_dialogs.CreatePopup(
        [&] {
            // The map shows one panel again and again; while it is still up or on its way
            // out, a second request gets a panel of its own, which goes when it closes.
            if (onMap && m_mapPrelevel && !m_mapPrelevel->gameObject()->activeSelf()) {
                // The parked panel still holds what its last showing left, so it is activated and
                // reset before ArrangePopup fills it with the new request.
                script = m_mapPrelevel.get();
                script->gameObject()->SetActive(true);
                script->Reset();
                return script->gameObject();
            }
            script = PrelevelDialogScript::Create();
            // The first panel made on the map becomes the parked one. An extra panel made while
            // that one is busy does not replace it, so IsParkedPanel keeps answering for the first
            // alone.
            if (onMap && !m_mapPrelevel) m_mapPrelevel = script;
            return script->gameObject();
        },
        DialogManager::PopupKind::Other);
    if (!go || !script) return;
    m_dialogs.asked.push_back("Prelevel");
    m_prelevel = script;
    script->ArrangePopup(&m_dialogs, request, onMap);
    // No callback clears m_prelevel when the panel closes. The guard at the top therefore also
    // asks whether the panel is open and active, and does not rely on the reference alone.
    m_dialogs.Subscribe(script);
    m_dialogs.QueuePopupReveal("preleveldialog", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr, true);
}

// Buys one package for the level about to start and returns to the pre-level panel. With enough
// coins the item is granted, the coins are spent, the purchase is booked and the panel opens again
// with the booster in its request. Short of coins, the coin store opens with two ways back, both
// of which carry copies of the request and the package because they run after this call has
// returned.
void LevelDialogs::BuyPrelevelBooster(const PrelevelRequest& request, const Package& package) {
    LogManager::Debug(LogTags::DIALOG, "PrelevelDialogScript > BuyDialogBuyButton > PackageName:{0}  Price:{1}",
                      PurchaseDialogTriggerType::GetTriggerBySaleItemType(package.ItemType), package.CostInCoins);
    InventoryHelper& inventory = InventoryHelper::Instance();
    Ref<DialogManager> self = &m_dialogs;
    // A balance equal to the price is enough: at a price of 10, 9 coins lead to the store and 10
    // buy at once.
    if (inventory.GetItemAmount(InventoryItemType::Coins) < package.CostInCoins) {
        auto retry = [self, request, package] {
            if (!self) return;
            InventoryHelper& inv = InventoryHelper::Instance();
            // After the store, a player who now owns the item but is still short of coins goes
            // straight to the pre-level panel. In the other cases the purchase runs again from the
            // top, which opens the store once more if the coins still do not reach.
            if (inv.GetItemAmount(package.ItemType) > 0 && inv.GetItemAmount(InventoryItemType::Coins) < package.CostInCoins)
                self->ShowPrelevelDialog(request);
            else
                self->BuyPrelevelBooster(request, package);
        };
        // Closing the store brings the booster offer back. Buying there enters this method again,
        // possibly with another package, and cancelling returns to the pre-level panel.
        auto backToOffer = [self, request, package] {
            if (!self) return;
            self->ShowBuyBoosterDialog(
                [self, request](const Package& p) {
                    if (self) self->BuyPrelevelBooster(request, p);
                },
                [self, request] {
                    if (self) self->ShowPrelevelDialog(request);
                },
                package);
        };
        m_dialogs.ShowBuyCoinsDialog(retry, backToOffer, PurchaseDialogTriggerType::GetTriggerBySaleItemType(package.ItemType), package.CostInCoins);
        return;
    }
    // The grant is stored before the coins are taken: a failed store costs nothing.
    const std::string name = InventoryItemTypeName(package.ItemType);
    // A life package refills the lives whatever its Count says; Count matters here only for the
    // booking below.
    if (package.ItemType == InventoryItemType::Life) {
        LifeStatusHelper::Instance().Refill();
        AudioManager::Play(AudioTag::UiLifeFill, PlayMode::Multiple);
    } else {
        const int before = inventory.GetItemAmount(package.ItemType);
        // The returned total tells whether the store worked: with 2 held and 3 bought, anything
        // below 5 counts as failed, and the method leaves before the coins are touched.
        if (inventory.AddItemAmount(package.ItemType, package.Count, true) < before + package.Count) {
            LogManager::Error(LogTags::DIALOG, "The bought {0} could not be stored; no coins were taken", name);
            ShowPrelevelDialog(request);
            return;
        }
        AudioManager::Play(AudioTag::UiBuyBooster, PlayMode::Multiple);
    }
    inventory.SpendItemIfPossible(InventoryItemType::Coins, package.CostInCoins, true);
    // Both bookings below use this one name, so a purchase appears under the same label in each;
    // an item named "X" is booked as "Booster_X".
    const std::string what = package.ItemType == InventoryItemType::Life ? "Refill" : "Booster_" + name;
    PindleGame::instance().SpendVirtualCurrency(what, "Diamond", package.CostInCoins);
    PindleGame::instance().UMBuyItem(what, package.Count, package.CostInCoins);
    AudioManager::Play(AudioTag::PurchaseBooster, PlayMode::Frame);
    // The request is const and may be shared with the callbacks above, so the booster is added to
    // a copy.
    PrelevelRequest again = request;
    // A booster already in the request is not listed twice: buying A with {A} leaves {A}, buying B
    // makes {A, B}.
    if (std::find(again.boosters.begin(), again.boosters.end(), package.ItemType) == again.boosters.end())
        again.boosters.push_back(package.ItemType);
    // This goes through the one-panel guard, so the pre-level panel that led to the purchase must
    // no longer be open and active by now, or nothing is shown.
    ShowPrelevelDialog(again);
}

void LevelDialogs::ShowBuyBoosterDialog(std::function<void(const Package&)> onBuy, std::function<void()> onCancel,
                                        const Package& package) {
    BuyBoosterDialogScript* script = nullptr;
    GameObject* go = m_dialogs.CreatePopup(
        [&] {
            script = BuyBoosterDialogScript::Create();
            return script->gameObject();
        },
        DialogManager::PopupKind::Other);
    if (!go || !script) return;
    m_dialogs.asked.push_back("BuyBooster");
    Ref<DialogManager> self = &m_dialogs;
    // The balance leads to the coin store; from there the offer comes back.
    script->OnBalanceButtonClickedEvents.Add([self, script = Ref<BuyBoosterDialogScript>(script), onBuy, onCancel,
                                              package] {
        // The script is held by a Ref and tested first, and a second tap during the closing is
        // ignored, so the store is not opened twice.
        if (!script || script->AlreadyCloseAndExecute()) return;
        script->CloseAndExecute([self, onBuy, onCancel, package] {
            if (!self) return;
            // The same action serves for a purchase and for closing the store: either way the
            // offer returns with its package and callbacks unchanged.
            auto again = [self, onBuy, onCancel, package] {
                if (self) self->ShowBuyBoosterDialog(onBuy, onCancel, package);
            };
            self->ShowBuyCoinsDialog(again, again, PurchaseDialogTriggerType::GetTriggerBySaleItemType(package.ItemType), package.CostInCoins);
        });
    });
    // The two actions are moved only here, after the balance handler has taken its own copies;
    // moved any earlier, the reopened offer would get empty ones.
    script->ArrangePopup(std::move(onBuy), std::move(onCancel), package);
    m_dialogs.Subscribe(script);
    m_dialogs.QueuePopupReveal("buybooster", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr, true);
}

// Returns the offer so that the caller can go on working with it, or null when no popup could be
// created; in that case the two actions are dropped.
OutOfMovesDialogScript* LevelDialogs::ShowOutOfMovesDialog(std::function<void()> ok, std::function<void()> cancel) {
    OutOfMovesDialogScript* offer = nullptr;
    GameObject* go = m_dialogs.CreatePopup(
        [&] {
            offer = OutOfMovesDialogScript::Create();
            return offer->gameObject();
        },
        DialogManager::PopupKind::Other);
    if (!go || !offer) return nullptr;
    m_dialogs.asked.push_back("OutOfMoves");
    // The offer drives the level itself (rewind or give-up); the opener's actions follow.
    offer->ArrangePopup(m_dialogs.UiCamera.get());
    offer->AddOkAction(std::move(ok));
    offer->AddCancelAction(std::move(cancel));
    m_dialogs.Subscribe(offer);
    m_dialogs.QueuePopupReveal("quitlevel", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr);
    return offer;
}

LevelCompletedDialog* LevelDialogs::ShowLevelCompletedDialog(std::function<void()> okAction,
                                                             std::function<void()> cancelAction, bool firstShowing) {
    // One end panel at a time: a second report of the level's end opens nothing.
    if (m_levelEndPanel) return nullptr;
    // The orientation is held before the panel is built, and no later step of this method or its
    // close callback releases it.
    OrientationManager::DisableOrientationChange(m_dialogs.UiCamera.get());
    // A quit-level confirmation still on screen is closed first, so that it does not stay up
    // beside the end panel.
    if (m_quitLevel)
        if (auto* quit = m_quitLevel->GetComponent<DialogScript>()) quit->CloseDialog();
    LevelCompletedDialog* dialog = nullptr;
    GameObject* go = m_dialogs.CreatePopup(
        [&] {
            dialog = LevelCompletedDialog::Create();
            return dialog->gameObject();
        },
        DialogManager::PopupKind::LevelFlow);
    if (!go || !dialog) return nullptr;
    m_dialogs.asked.push_back("LevelComplete");
    // Set before the panel is filled and not cleared when it closes, unlike m_levelEndPanel.
    // ShowPausedDialog and the score overload of ShowLevelFailedDialog test it, so both stay
    // refused after the panel is gone.
    m_dialogs.levelEnd = "LevelComplete";
    dialog->ArrangePopup(WMetaData::currentLevel, "Level Won!", std::move(okAction), std::move(cancelAction),
                         firstShowing);
    m_levelEndPanel = go;
    Ref<DialogManager> self = &m_dialogs;
    m_dialogs.Subscribe(dialog, [self] {
        // Once cleared, an end panel may be opened again, for example a later showing of the same
        // win with firstShowing false.
        if (self) self->Level().m_levelEndPanel = nullptr;
    });
    m_dialogs.QueuePopupReveal("levelwon", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr);
    return dialog;
}

LevelFailedDialogScript* LevelDialogs::ShowLevelFailedDialog(std::function<void()> retryAction,
                                                             std::function<void()> exitAction, bool countAsFailure) {
    // This overload looks only at the panel on show, not at levelEnd, so it can show the loss
    // again after the first panel has closed; countAsFailure tells the panel whether to count it.
    if (m_levelEndPanel) return nullptr;
    OrientationManager::DisableOrientationChange(m_dialogs.UiCamera.get());
    if (m_quitLevel)
        if (auto* quit = m_quitLevel->GetComponent<DialogScript>()) quit->CloseDialog();
    LevelFailedDialogScript* dialog = nullptr;
    GameObject* go = m_dialogs.CreatePopup(
        [&] {
            dialog = LevelFailedDialogScript::Create();
            return dialog->gameObject();
        },
        DialogManager::PopupKind::LevelFlow);
    if (!go || !dialog) return nullptr;
    m_dialogs.asked.push_back("LevelFailed");
    m_dialogs.levelEnd = "LevelFailed";
    AudioManager::Play(AudioTag::LevelFailSlideClip, PlayMode::Frame);
    dialog->ArrangePopup(WMetaData::currentLevel, "Level Failed!", std::move(retryAction), std::move(exitAction),
                         countAsFailure);
    m_levelEndPanel = go;
    Ref<DialogManager> self = &m_dialogs;
    m_dialogs.Subscribe(dialog, [self] {
        if (self) self->Level().m_levelEndPanel = nullptr;
    });
    m_dialogs.QueuePopupReveal("levelfailed", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr);
    return dialog;
}

void LevelDialogs::ShowLevelCompleteDialog(int stars, int score) {
    // Stars and score serve only this log line; the panel is not given them.
    LogManager::Debug(LogTags::DIALOG, "Level complete: {0} stars, {1} points", stars, score);
    // Both buttons end in GameCompleted, so leaving by cancel finishes a won level just as
    // Continue does. The last argument marks the first showing, on which the win is settled.
    ShowLevelCompletedDialog([] { LevelEndFlow::GameCompleted(); }, [] { LevelEndFlow::GameCompleted(); }, true);
}

void LevelDialogs::ShowLevelFailedDialog(int score) {
    LogManager::Debug(LogTags::DIALOG, "Level failed with {0} points", score);
    // The end is shown once; a second report of the same loss books nothing.
    if (!m_dialogs.levelEnd.empty()) return;
    // Retry starts the level again and cancel leaves it as not won; the last argument has this
    // loss counted.
    ShowLevelFailedDialog([] { LevelEndFlow::RetryLevel(); }, [] { LevelEndFlow::LevelExitConfirmed(false); }, true);
}

void LevelDialogs::ShowBoosterInfoDialog(std::function<void()> action) {
    // The same action is passed for both of the dialog's outcomes, so the caller need not know how
    // it was closed.
    m_dialogs.OpenConfirm("BoosterInfo", "changeNameDialogSuccess", [] { return ConfirmDialogs::CreateBoosterInfo(); }, action,
                action);
}

namespace {
// A refill of the lives at `cost` coins: the lives are filled before the coins are taken.
// False when the coins are short or cannot be taken.
bool RefillLives(int cost, const std::string& what) {
    InventoryHelper& inventory = InventoryHelper::Instance();
    // Tested before the refill, so a player short of coins gets false with the lives untouched.
    if (inventory.GetItemAmount(InventoryItemType::Coins) < cost) return false;
    LifeStatusHelper::Instance().Refill();
    if (!inventory.SpendItemIfPossible(InventoryItemType::Coins, cost, true)) return false;
    // The bookings wait until the coins have been taken, so a refused payment is not reported as a
    // purchase.
    PindleGame::instance().SpendVirtualCurrency(what, "Diamond", cost);
    PindleGame::instance().UMBuyItem(what, 1, cost);
    AudioManager::Play(AudioTag::LifeFillClip, PlayMode::Multiple);
    return true;
}

using BuyLives = std::function<void(int cost, const std::string& first, const std::string& second)>;

// Buys a refill at `cost`, booked as `first`. Short of coins, the coin store (from `source`),
// whose purchase tries again (booked as `second`) and whose close shows the no-lives dialog
// again; the mainland edition has no coin store there and says the coins are short.
BuyLives BuyLivesAction(Ref<DialogManager> self, std::function<void()> reopen, std::function<void()> earned, std::string source) {
    return [self, reopen, earned, source](int cost, const std::string& first, const std::string& second) {
        if (RefillLives(cost, first)) {
            earned();
            return;
        }
        // The manager is needed only from here on; a refill that succeeded has already been
        // reported above without it.
        if (!self) return;
        if (WGameSettings::isMainland) {
            self->ShowAlert(WLocalization::Get("NotEnoughCoins"), engine::Vector3::zero());
            reopen();
            return;
        }
        self->ShowBuyCoinsDialog(
            [reopen, earned, cost, second] {
                // The store purchase may have brought unlimited lives; then the wait is over and
                // no refill is charged on top.
                if (LifeStatusHelper::Instance().GetUnlimitedLifeTime() > 0) {
                    earned();
                    return;
                }
                // The second attempt does not lead back to the store. At a cost of 100 with 60
                // coins, a purchase that lifts the balance to 90 shows the no-lives dialog again,
                // while one that lifts it to 160 refills.
                if (!RefillLives(cost, second)) {
                    reopen();
                    return;
                }
                earned();
            },
            reopen, source, cost);
    };
}

// A life for an advert: a rewarded video when one is loaded, else an interstitial; with
// neither, the player is told there is none.
void WatchAdvertForLife(Ref<DialogManager> self, const std::function<void()>& earned) {
    IAdvertBridge& adverts = IAdvertBridge::Current();
    // Read once and captured below, so the callback books the kind of advert that was shown even
    // if the loaded state has changed since.
    const bool video = adverts.IsRewardedVideoLoaded();
    if (!video && !adverts.IsInterstitialLoaded()) {
        if (self) self->ShowAlert(WLocalization::Get("NoAds"), engine::Vector3::zero());
        return;
    }
    auto closed = [self, earned, video](bool success) {
        // An advert that did not succeed gives nothing and says nothing.
        if (!success) return;
        // The life is granted before the manager is tested, so it is not lost when the scene has
        // gone meanwhile; only the message is skipped.
        LifeStatusHelper::Instance().IncreaseLife(true);
        PindleGame::instance().Event(video ? "WatchVideoAds" : "WatchInterstitialAds", "AddLives");
        if (video) PlayerInfoManager::UpdateWatchAddLivesVideoTime();
        if (self) self->ShowAlert(WLocalization::Get("AddLifeByAds"), engine::Vector3::zero());
        AudioManager::Play(AudioTag::LifeFillClip, PlayMode::Multiple);
        earned();
    };
    if (video) adverts.ShowRewardedVideo(PindleAdPosition::POSITION_FREE_LIFE, closed);
    else adverts.ShowInterstitial(PindleAdPosition::POSITION_FREE_LIFE, closed);
}
}  // namespace

void LevelDialogs::ShowNoMoreLives(std::function<void()> livesEarned, const std::string& title,
                                   std::function<void()> cancel, std::function<void()> noConnection, bool automatic) {
    // The reopening callbacks below also pass this guard: they show a dialog only after the close
    // callback has cleared m_noLives.
    if (m_noLives) return;
    NoLivesLeftDialogScript* dialog = nullptr;
    engine::GameObject* go = m_dialogs.CreatePopup(
        [&] {
            dialog = NoLivesLeftDialogScript::Create();
            return dialog->gameObject();
        },
        DialogManager::PopupKind::Other);
    if (!go || !dialog) return;
    m_dialogs.asked.push_back("NoMoreLives");
    m_noLives = go;
    engine::Ref<DialogManager> self = &m_dialogs;
    // Keeps copies of all arguments, so the dialog can come back unchanged after a detour through
    // another dialog.
    auto reopen = [self, livesEarned, title, cancel, noConnection, automatic] {
        if (self) self->ShowNoMoreLives(livesEarned, title, cancel, noConnection, automatic);
    };
    // The caller may pass no action. This wrapper can be called regardless, which the purchase and
    // advert helpers do without testing.
    auto earned = [livesEarned] {
        if (livesEarned) livesEarned();
    };
    dialog->Prepare(m_dialogs.UiCamera.get(), title);
    // Must come before the price is read from SalesData::Life on the next line.
    SalesData::EnsureBuilt();
    const int price = SalesData::Life.CostInCoins;
    // Decided when the dialog opens, not when a button is tapped: with 1 or more lives the source
    // is "LivesPopUp", with 0 it is "NoLivesPopUp".
    const std::string source =
        LifeStatusHelper::Instance().CurrentLifeData().LivesCount >= 1 ? "LivesPopUp" : "NoLivesPopUp";
    const BuyLives buy = BuyLivesAction(self, reopen, earned, source);
    dialog->AddOkAction([buy, price] { buy(price, "Refill", "Refill"); });
    // Without the weekly VIP the button offers the subscription, with reopen as the way back. With
    // it, the refill is bought at the VIP price and booked as "LifeFill1", or as "LifeFill2" when
    // it took a visit to the store.
    dialog->OnWeeklyVipClicked = [self, buy, reopen, price] {
        if (!OutOfMovesDialogScript::IsWeeklyVip()) {
            if (self) self->ShowWeeklyVipDialog(reopen, "LifeFill");
            return;
        }
        buy(OutOfMovesDialogScript::VipPrice(price), "LifeFill1", "LifeFill2");
    };
    dialog->OnInboxClicked = [self, reopen, livesEarned] {
        if (!self) return;
        self->ShowInboxDialog("getmorelivespopup", [reopen, livesEarned](bool earnedLives) {
            // The no-lives dialog returns unless lives were earned and the caller gave an action
            // for that.
            if (earnedLives && livesEarned) livesEarned();
            else reopen();
        });
    };
    dialog->OnWatchAdsClicked = [self, earned] { WatchAdvertForLife(self, earned); };
    // Moved only now, because reopen above has already copied it; an empty action is not added at
    // all.
    if (cancel) dialog->AddCancelAction(std::move(cancel));
    m_dialogs.Subscribe(dialog, [self] {
        if (self) self->Level().m_noLives = nullptr;
    });
    m_dialogs.QueuePopupReveal("nomorelive", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr, true);
}

}  // namespace tamrik
