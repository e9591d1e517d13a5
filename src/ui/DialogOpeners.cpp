// The openers of the dialogs whose own screens come later: each opens its placeholder under
// the dialog's reveal item name, with the guards and close handlers the flow relies on.
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "engine/ui/Text.h"
#include "level/WGameSettings.h"
#include "ui/DialogManager.h"
#include "ui/DailyBonusDialog.h"
#include "ui/InboxDialog.h"
#include "ui/MetaPopup.h"
#include "ui/OfferDialogs.h"
#include "ui/PlaceholderDialog.h"
#include "ui/RateUsDialogs.h"
#include "ui/SettingsDialogScript.h"
#include "ui/SupportDialogScript.h"
#include "ui/NoLivesLeftDialogScript.h"
#include "ui/OutOfMovesDialogScript.h"
#include "ui/DialogPanel.h"
#include "app/PindleAdPosition.h"
#include "app/PindleGame.h"
#include "app/ShellLinks.h"
#include "backend/SalesData.h"
#include "core/audio/AudioManager.h"
#include "data/InventoryHelper.h"
#include "data/LifeStatusHelper.h"
#include "data/PlayerInfoManager.h"
#include "level_features/AdvertBridge.h"
#include <memory>

namespace tamrik {

namespace {
// The update popup, filled for one occasion.
void OpenUpdatePopup(DialogManager& dialogs, const std::string& record, const std::string& objectName,
                     const std::string& itemName, const std::string& titleKey, const std::string& messageKey,
                     std::function<void()> ok, std::function<void()> cancel, bool cancellable) {
    UpdateDialogScript* d = OpenMetaPopup<UpdateDialogScript>(dialogs, record, itemName,
                                                              [&] { return UpdateDialogScript::Create(objectName); });
    if (!d) return;
    if (d->Title) d->Title->setText(WLocalization::Get(titleKey));
    if (d->Message) d->Message->setText(WLocalization::Get(messageKey));
    if (d->OkButtonText) d->OkButtonText->setText(WLocalization::Get("Ok"));
    d->ArrangePopup(std::move(ok), std::move(cancel), cancellable);
}
}  // namespace

void DialogManager::ShowNoConnectionDialog(std::function<void()> afterClose, const std::string& message) {
    if (m_noConnection) return;
    engine::Ref<DialogManager> self = this;
    PlaceholderDialog* dialog = OpenPlaceholder("NoConnection", "NoConnectionDialog", "noconndialog", nullptr, nullptr,
                                                false, [self, afterClose] {
                                                    if (self) self->m_noConnection = nullptr;
                                                    if (afterClose) afterClose();
                                                });
    if (!dialog) return;
    m_noConnection = dialog->gameObject();
    const bool connected = ShellLinks::Backend().IsThereConnection();
    if (dialog->TitleText) dialog->TitleText->setText(NoConnectionTitle(connected));
    if (dialog->MessageText) dialog->MessageText->setText(NoConnectionMessage(message, connected));
}

std::string DialogManager::NoConnectionTitle(bool connected) {
    return WLocalization::Get(connected ? "ConnectionErrorTitle" : "NoConnection");
}

std::string DialogManager::NoConnectionMessage(const std::string& message, bool connected) {
    if (!message.empty()) return message;
    return WLocalization::Get(connected ? "MightProblem" : "Prob");
}

void DialogManager::ShowErrorDialog(std::function<void()> afterClose) { ShowNoConnectionDialog(std::move(afterClose)); }

void DialogManager::ShowSupportDialog(const std::string& email, const std::string& body) {
    if (!WGameSettings::isAvailableForSupport) {
        ShowNoConnectionDialog();
        return;
    }
    SupportDialogScript* d =
        OpenMetaPopup<SupportDialogScript>(*this, "Support", "support", [] { return SupportDialogScript::Create(); });
    if (d) d->ArrangePopup(this, email, body);
}

void DialogManager::ShowSupportSentDialog() {
    OpenPlaceholder("SupportSent", "SupportSentDialog", "supportsent", nullptr, nullptr, false);
}

void DialogManager::ShowWeeklyVipDialog(std::function<void()> action, const std::string& source) {
    LogManager::Debug(LogTags::DIALOG, "Weekly VIP opened from {0}", source);
    WeeklyVipDialog* d = OpenMetaPopup<WeeklyVipDialog>(*this, "WeeklyVip", "settingsdialog",
                                                        [] { return WeeklyVipDialog::Create(); });
    if (d) d->ArrangeDialog(this, std::move(action));
}

void DialogManager::ShowNewLevelsDialog(std::function<void()> ok, std::function<void()> cancel) {
    OpenUpdatePopup(*this, "NewLevels", "NewLevelsDialog", "newlevels", "NewLevels", "NewLevels2", std::move(ok),
                    std::move(cancel), true);
}

void DialogManager::ShowNewVersionDialog(std::function<void()> ok, std::function<void()> cancel) {
    OpenUpdatePopup(*this, "NewVersion", "NewVersionDialog", "newversion", "NewVersion", "NewContent", std::move(ok),
                    std::move(cancel), true);
}

void DialogManager::ShowComingSoonDialog(std::function<void()> ok, std::function<void()> cancel) {
    // Not cancellable: one button, which runs the OK action.
    OpenUpdatePopup(*this, "ComingSoon", "ComingSoonDialog", "comingsoon", "ComingSoon", "MoreLevels", std::move(ok),
                    std::move(cancel), false);
}

void DialogManager::ShowFacebookAreYouSure(std::function<void()> ok, std::function<void()> cancel) {
    OpenPlaceholder("FacebookAreYouSure", "FacebookAreYouSureDialog", "facebooklogout", std::move(ok),
                    std::move(cancel), true);
}

void DialogManager::ShowFacebookLogout(std::function<void()> action) {
    OpenPlaceholder("FacebookLogout", "FacebookLogoutDialog", "facebooklogout", action, action, false);
}

void DialogManager::ShowFacebookSuccessDialog(std::function<void()> action) {
    if (m_facebookSuccessShown) return;
    m_facebookSuccessShown = true;
    engine::Ref<DialogManager> self = this;
    OpenPlaceholder("FacebookSuccess", "FacebookSuccessDialog", "facebooksuccess", action, action, false, [self] {
        if (self) self->m_facebookSuccessShown = false;
    });
}

void DialogManager::ShowFacebookFailedDialog(const std::string& source, std::function<void()> ok,
                                             std::function<void()> cancel) {
    LogManager::Debug(LogTags::DIALOG, "Social-network connect failed from {0}", source);
    OpenPlaceholder("FacebookFailed", "FacebookFailedDialog", "facebookfailed", std::move(ok), std::move(cancel),
                    true);
}

void DialogManager::ShowConnectToFacebookDialogQueued(std::function<void()> ok, std::function<void()> cancel) {
    OpenPlaceholder("ConnectToFacebook", "ConnectToFacebookDialog", "facebookconndialog", std::move(ok),
                    std::move(cancel), true);
}

void DialogManager::ShowSettingsDialog() {
    SettingsDialogScript* d = OpenMetaPopup<SettingsDialogScript>(*this, "Settings", "settingsdialog",
                                                                  [] { return SettingsDialogScript::Create(); });
    if (d) d->ArrangeDialog(this);
}

void DialogManager::ShowBoosterInfoDialog(std::function<void()> action) {
    OpenPlaceholder("BoosterInfo", "BoosterInfoDialog", "changeNameDialogSuccess", action, action, false);
}

void DialogManager::ShowInboxDialog(const std::string& source, std::function<void(bool)> closed) {
    LogManager::Debug(LogTags::DIALOG, "Inbox opened from {0}", source);
    InboxDialog* d = OpenMetaPopup<InboxDialog>(*this, "Inbox", "inboxDialog", [] { return InboxDialog::Create(); });
    if (d) d->ArrangeDialog(this, std::move(closed), source);
}

void DialogManager::ShowRateUsDialog(std::function<void()> ok, std::function<void()> cancel) {
    LogManager::Debug(LogTags::DIALOG, "DialogManager > Rate Button Clicked");
    RateUsDialogScript* d =
        OpenMetaPopup<RateUsDialogScript>(*this, "RateUs", "rateus", [] { return RateUsDialogScript::Create(); });
    if (d) d->ArrangePopup(std::move(ok), std::move(cancel));
}

void DialogManager::ShowSpecailPackageDialog() {
    SpecialPackageDialog* d = OpenMetaPopup<SpecialPackageDialog>(*this, "SpecialPackage", "settingsdialog",
                                                                  [] { return SpecialPackageDialog::Create(); });
    if (d) d->ArrangeDialog(this);
}

void DialogManager::ShowNoMoreLives(std::function<void()> livesEarned, const std::string& title,
                                    std::function<void()> cancel, std::function<void()> noConnection, bool automatic) {
    if (m_noLives) return;
    NoLivesLeftDialogScript* dialog = nullptr;
    engine::GameObject* go = CreatePopup(
        [&] {
            dialog = NoLivesLeftDialogScript::Create();
            return dialog->gameObject();
        },
        PopupKind::Other);
    if (!go || !dialog) return;
    asked.push_back("NoMoreLives");
    m_noLives = go;
    engine::Ref<DialogManager> self = this;
    auto reopen = [self, livesEarned, title, cancel, noConnection, automatic] {
        if (self) self->ShowNoMoreLives(livesEarned, title, cancel, noConnection, automatic);
    };
    auto earned = [livesEarned] {
        if (livesEarned) livesEarned();
    };
    dialog->Prepare(UiCamera.get(), title);
    SalesData::EnsureBuilt();
    const int price = SalesData::Life.CostInCoins;
    const std::string source =
        LifeStatusHelper::Instance().CurrentLifeData().LivesCount >= 1 ? "LivesPopUp" : "NoLivesPopUp";
    // A refill at `cost`: the lives are filled before the coins are taken. Short of coins,
    // the coin store, whose purchase tries again and whose close shows this dialog again.
    auto refill = std::make_shared<std::function<bool(int, const std::string&)>>();
    *refill = [](int cost, const std::string& what) {
        InventoryHelper& inventory = InventoryHelper::Instance();
        if (inventory.GetItemAmount(InventoryItemType::Coins) < cost) return false;
        LifeStatusHelper::Instance().Refill();
        if (!inventory.SpendItemIfPossible(InventoryItemType::Coins, cost, true)) return false;
        PindleGame::instance().SpendVirtualCurrency(what, "Diamond", cost);
        PindleGame::instance().UMBuyItem(what, 1, cost);
        AudioManager::Play(AudioTag::LifeFillClip, PlayMode::Multiple);
        return true;
    };
    auto buy = [self, refill, reopen, earned, source](int cost, const std::string& first, const std::string& second) {
        if ((*refill)(cost, first)) {
            earned();
            return;
        }
        if (!self) return;
        if (WGameSettings::isMainland) {
            self->ShowAlert(WLocalization::Get("NotEnoughCoins"), engine::Vector3::zero());
            reopen();
            return;
        }
        self->ShowBuyCoinsDialog(
            [refill, reopen, earned, cost, second] {
                if (LifeStatusHelper::Instance().GetUnlimitedLifeTime() > 0) {
                    earned();
                    return;
                }
                if (!(*refill)(cost, second)) {
                    reopen();
                    return;
                }
                earned();
            },
            reopen, source, cost);
    };
    dialog->AddOkAction([buy, price] { buy(price, "Refill", "Refill"); });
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
            if (earnedLives && livesEarned) livesEarned();
            else reopen();
        });
    };
    dialog->OnWatchAdsClicked = [self, earned] {
        IAdvertBridge& adverts = IAdvertBridge::Current();
        const bool video = adverts.IsRewardedVideoLoaded();
        if (!video && !adverts.IsInterstitialLoaded()) {
            if (self) self->ShowAlert(WLocalization::Get("NoAds"), engine::Vector3::zero());
            return;
        }
        auto closed = [self, earned, video](bool success) {
            if (!success) return;
            LifeStatusHelper::Instance().IncreaseLife(true);
            PindleGame::instance().Event(video ? "WatchVideoAds" : "WatchInterstitialAds", "AddLives");
            if (video) PlayerInfoManager::UpdateWatchAddLivesVideoTime();
            if (self) self->ShowAlert(WLocalization::Get("AddLifeByAds"), engine::Vector3::zero());
            AudioManager::Play(AudioTag::LifeFillClip, PlayMode::Multiple);
            earned();
        };
        if (video) adverts.ShowRewardedVideo(PindleAdPosition::POSITION_FREE_LIFE, closed);
        else adverts.ShowInterstitial(PindleAdPosition::POSITION_FREE_LIFE, closed);
    };
    if (cancel) dialog->AddCancelAction(std::move(cancel));
    Subscribe(dialog, [self] {
        if (self) self->m_noLives = nullptr;
    });
    QueuePopupReveal("nomorelive", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr, true);
}

void DialogManager::UpdateUserAboutNewLevels(std::function<void()> action, bool shouldUpdate,
                                             std::function<void()> updateAction) {
    if (shouldUpdate) ShowNewLevelsDialog(std::move(updateAction), std::move(action));
    else ShowComingSoonDialog(action, action);
}

void DialogManager::ShowDailyBounsDialog() {
    if (m_dailyBonusOpen) return;
    DailyBonusDialog* page = DailyBonusDialog::Create();
    if (!page) return;
    m_dailyBonusOpen = true;
    asked.push_back("DailyBonus");
    ActiveDialogCounter += 1;
    engine::Ref<DialogManager> self = this;
    page->OnCloseEvents.Add([self] {
        if (!self) return;
        self->m_dailyBonusOpen = false;
        self->ActiveDialogCounter -= 1;
    });
    page->ArrangePopup(this);
}

}  // namespace tamrik
