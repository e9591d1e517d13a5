// The openers of the small dialogs of both scenes: the no-connection dialog, the confirm
// dialogs of the support form and the social-network flows, the booster information, the
// update popups, and the meta popups this layer owns; each under its reveal item name, with
// the guards and close handlers the flow relies on.
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "engine/ui/Text.h"
#include "level/WGameSettings.h"
#include "ui/DialogManager.h"
#include "ui/DailyBonusDialog.h"
#include "ui/InboxDialog.h"
#include "ui/MetaPopup.h"
#include "ui/OfferDialogs.h"
#include "ui/ConfirmDialogs.h"
#include "ui/DialogIcons.h"
#include "ui/NoConnection.h"
#include "ui/SocialConnect.h"
#include "core/Format.h"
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
                     const std::string& okKey, std::function<void()> ok, std::function<void()> cancel,
                     bool cancellable) {
    UpdateDialogScript* d = OpenMetaPopup<UpdateDialogScript>(dialogs, record, itemName,
                                                              [&] { return UpdateDialogScript::Create(objectName); });
    // With no dialog the call ends here: `ok` and `cancel` are dropped unrun, and the caller gets
    // no sign of it.
    if (!d) return;
    if (d->Title) d->Title->setText(WLocalization::Get(titleKey));
    if (d->Message) d->Message->setText(WLocalization::Get(messageKey));
    if (d->OkButtonText) d->OkButtonText->setText(WLocalization::Get(okKey));
    d->ArrangePopup(std::move(ok), std::move(cancel), cancellable);
}

// A confirm dialog's look from its text keys.
ConfirmLook Look(const std::string& objectName, const std::string& titleKey, const std::string& messageKey,
                 const std::string& picture, const std::string& okKey, const std::string& cancelKey = "") {
    // The title and the OK label are looked up on every call, the message and the cancel label
    // just for a non-empty key; an empty key leaves that field as ConfirmLook made it.
    // ShowSupportSentDialog gives no cancel key, so `cancelLabel` stays untouched there.
    ConfirmLook look;
    look.objectName = objectName;
    look.title = WLocalization::Get(titleKey);
    if (!messageKey.empty()) look.message = WLocalization::Get(messageKey);
    look.picture = picture;
    look.okLabel = WLocalization::Get(okKey);
    if (!cancelKey.empty()) look.cancelLabel = WLocalization::Get(cancelKey);
    return look;
}
}  // namespace

// The shared route of the confirm dialogs: build, record, attach the answers and the close
// handler, then queue the reveal. `ok` and `cancel` may be null, as ArrangePopup drops empty
// actions. When nothing was built it returns null, and none of the three handlers runs, so a
// caller that keeps a "shown" flag sets it from the result.
ConfirmDialogScript* DialogManager::OpenConfirm(const std::string& record, const std::string& itemName,
                                                const std::function<ConfirmDialogScript*()>& build,
                                                std::function<void()> ok, std::function<void()> cancel,
                                                std::function<void()> extraClose) {
    ConfirmDialogScript* script = nullptr;
    // CreatePopup deals in plain objects, so the typed script is carried out through the captured
    // `script`. This relies on the builder having run by the time CreatePopup returns.
    engine::GameObject* dialog = CreatePopup(
        [&] {
            script = build();
            return script ? script->gameObject() : nullptr;
        },
        PopupKind::Other);
    if (!dialog || !script) return nullptr;
    // Recorded when the dialog is asked for, ahead of its reveal, and after the check above, so a
    // failed build leaves no entry.
    asked.push_back(record);
    LogManager::Debug(LogTags::DIALOG, "Dialog shown: {0}", record);
    script->ArrangePopup(std::move(ok), std::move(cancel), UiCamera.get());
    Subscribe(script, std::move(extraClose));
    // The reveal is queued on the panel, not on the whole canvas, so the built object must have a
    // child named "TopSection", as DialogPanel::Create gives it.
    QueuePopupReveal(itemName, DialogPanel::TopSection(dialog)->gameObject(), nullptr, nullptr, true);
    return script;
}

void DialogManager::ShowNoConnectionDialog(std::function<void()> afterClose, const std::string& message) {
    // One such dialog at a time: a request made while it is up is dropped, and its `afterClose`
    // and message are neither kept nor used.
    if (m_noConnection) return;
    NoConnection* dialog = nullptr;
    engine::GameObject* go = CreatePopup(
        [&] {
            dialog = NoConnection::Create();
            return dialog->gameObject();
        },
        PopupKind::Other);
    if (!go || !dialog) return;
    asked.push_back("NoConnection");
    // Set once the dialog exists, so a failed build does not block later requests. The close
    // handler below clears it.
    m_noConnection = go;
    dialog->ArrangePopup(message, UiCamera.get());
    // The close handler holds the manager through a Ref and tests it, so a close that comes after
    // the manager has gone skips the field but still runs `afterClose`.
    engine::Ref<DialogManager> self = this;
    Subscribe(dialog, [self, afterClose] {
        // Cleared before `afterClose` runs: that action may ask for this dialog again, and the
        // guard at the top would refuse it if the field were still set.
        if (self) self->m_noConnection = nullptr;
        if (afterClose) afterClose();
    });
    QueuePopupReveal("noconndialog", DialogPanel::TopSection(go)->gameObject(), nullptr, nullptr, true);
}

std::string DialogManager::NoConnectionTitle(bool connected) { return NoConnection::Title(connected); }

std::string DialogManager::NoConnectionMessage(const std::string& message, bool connected) {
    return NoConnection::Message(message, connected);
}

// Errors share the no-connection dialog and its guard, so an error reported while that dialog is
// up shows nothing new and its `afterClose` does not run.
void DialogManager::ShowErrorDialog(std::function<void()> afterClose) { ShowNoConnectionDialog(std::move(afterClose)); }

void DialogManager::ShowSupportDialog(const std::string& email, const std::string& body) {
    // With support unavailable the player gets the no-connection dialog instead, and `email` and
    // `body` are dropped.
    if (!WGameSettings::isAvailableForSupport) {
        ShowNoConnectionDialog();
        return;
    }
    SupportDialogScript* d =
        OpenMetaPopup<SupportDialogScript>(*this, "Support", "support", [] { return SupportDialogScript::Create(); });
    if (d) d->ArrangePopup(this, email, body);
}

void DialogManager::ShowSupportSentDialog() {
    // Both actions are null, so OK and the back key just close the dialog.
    OpenConfirm("SupportSent", "supportsent", [] {
        return ConfirmDialogs::Create(
            Look("SupportSentDialog", "SupportSentTitle", "SupportSentMessage", DialogIcons::kMailSent, "Ok"));
    }, nullptr, nullptr);
}

void DialogManager::ShowWeeklyVipDialog(std::function<void()> action, const std::string& source) {
    LogManager::Debug(LogTags::DIALOG, "Weekly VIP opened from {0}", source);
    // The reveal item "settingsdialog" is shared with the settings and the special package
    // dialogs; the record name is what tells the three apart.
    WeeklyVipDialog* d = OpenMetaPopup<WeeklyVipDialog>(*this, "WeeklyVip", "settingsdialog",
                                                        [] { return WeeklyVipDialog::Create(); });
    if (d) d->ArrangeDialog(this, std::move(action));
}

void DialogManager::ShowNewLevelsDialog(std::function<void()> ok, std::function<void()> cancel) {
    OpenUpdatePopup(*this, "NewLevels", "NewLevelsDialog", "newlevels", "NewLevels1", "NewLevels2", "NewLevels3",
                    std::move(ok), std::move(cancel), true);
}

void DialogManager::ShowNewVersionDialog(std::function<void()> ok, std::function<void()> cancel) {
    // The OK label uses the key "NewLevels3" of the new-levels popup, so a change to that text
    // shows in both.
    OpenUpdatePopup(*this, "NewVersion", "NewVersionDialog", "newversion", "ForceUpdate1", "NewContent", "NewLevels3",
                    std::move(ok), std::move(cancel), true);
}

void DialogManager::ShowComingSoonDialog(std::function<void()> ok, std::function<void()> cancel) {
    // Not cancellable: one button, which runs the OK action.
    OpenUpdatePopup(*this, "ComingSoon", "ComingSoonDialog", "comingsoon", "ComingSoon", "MoreLevels", "Continue",
                    std::move(ok), std::move(cancel), false);
}

void DialogManager::ShowFacebookAreYouSure(std::function<void()> ok, std::function<void()> cancel) {
    // Asks before disconnecting and does not disconnect by itself: that is left to the caller's
    // `ok`. The reveal item is the one ShowFacebookLogout uses for its notice.
    OpenConfirm("FacebookAreYouSure", "facebooklogout", [] {
        return ConfirmDialogs::Create(Look("FacebookAreYouSureDialog", "DisconnectTitle", "DisconnectQuestion",
                                           DialogIcons::kUnlink, "Disconnect", "Cancel"));
    }, std::move(ok), std::move(cancel));
}

void DialogManager::ShowFacebookLogout(std::function<void()> action) {
    // `action` is given as OK and as cancel, because the back key counts as cancel. Whichever way
    // the player leaves, it runs, and just once, since a dialog takes one answer.
    OpenConfirm("FacebookLogout", "facebooklogout", [] {
        return ConfirmDialogs::Create(
            Look("FacebookLogoutDialog", "DisconnectedTitle", "DisconnectedMessage", DialogIcons::kUnlinked, "Ok"));
    }, action, action);
}

void DialogManager::ShowFacebookSuccessDialog(std::function<void()> action) {
    // While the dialog is up a second report of success is dropped together with its `action`.
    if (m_facebookSuccessShown) return;
    engine::Ref<DialogManager> self = this;
    // The last argument is the extra close handler, which lifts the guard however the dialog is
    // closed.
    ConfirmDialogScript* d = OpenConfirm("FacebookSuccess", "facebooksuccess", [] {
        return ConfirmDialogs::Create(
            Look("FacebookSuccessDialog", "ConnectedTitle", "ConnectedMessage", DialogIcons::kLinked, "Ok"));
    }, action, action, [self] {
        if (self) self->m_facebookSuccessShown = false;
    });
    // Set from the result and not before the call: if the build failed, no close handler would
    // exist to reset the flag and the dialog would stay blocked.
    if (d) m_facebookSuccessShown = true;
}

void DialogManager::ShowFacebookFailedDialog(const std::string& source, std::function<void()> ok,
                                             std::function<void()> cancel) {
    LogManager::Debug(LogTags::DIALOG, "Social-network connect failed from {0}", source);
    // The retry runs long after this function has returned, so it holds its own copies of `source`
    // and `ok` and reaches the manager through a Ref.
    engine::Ref<DialogManager> self = this;
    // Try again: a new login from the same source; the OK action runs when it reports back.
    auto retry = [self, source, ok] {
        // The login's result is ignored here: `ok` runs when the login reports back, whether it
        // succeeded or failed, and not at the press of the button.
        SocialConnect::Get().StartLogin(source, true, [ok](bool) {
            if (ok) ok();
        }, self.get());
    };
    OpenConfirm("FacebookFailed", "facebookfailed", [] {
        return ConfirmDialogs::Create(Look("FacebookFailedDialog", "ConnectFailedTitle", "ConnectFailedMessage",
                                           DialogIcons::kLinkFailed, "TryAgain", "Close"));
    }, retry, std::move(cancel));
}

void DialogManager::ShowConnectToFacebookDialogQueued(std::function<void()> ok, std::function<void()> cancel) {
    OpenConfirm("ConnectToFacebook", "facebookconndialog", [] {
        // The message key is left empty because this text takes an argument: "HourShort" is
        // fetched and formatted with 25 on the next step, which Look cannot do.
        ConfirmLook look = Look("ConnectToFacebookDialog", "ConnectOfferTitle", "", "UI/Heart", "Connect", "Later");
        look.message = Format(WLocalization::Get("HourShort"), 25);
        return ConfirmDialogs::Create(look);
    }, std::move(ok), std::move(cancel));
}

void DialogManager::ShowSettingsDialog() {
    SettingsDialogScript* d = OpenMetaPopup<SettingsDialogScript>(*this, "Settings", "settingsdialog",
                                                                  [] { return SettingsDialogScript::Create(); });
    if (d) d->ArrangeDialog(this);
}

void DialogManager::ShowInboxDialog(const std::string& source, std::function<void(bool)> closed) {
    LogManager::Debug(LogTags::DIALOG, "Inbox opened from {0}", source);
    InboxDialog* d = OpenMetaPopup<InboxDialog>(*this, "Inbox", "inboxDialog", [] { return InboxDialog::Create(); });
    // `closed` is handed to the dialog, so if none was opened it is not called.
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

void DialogManager::UpdateUserAboutNewLevels(std::function<void()> action, bool shouldUpdate,
                                             std::function<void()> updateAction) {
    // With an update due, OK runs `updateAction` and cancel runs `action`; otherwise `action`
    // serves as both answers. It is copied there rather than moved, since moving it into one
    // argument could leave the other empty.
    if (shouldUpdate) ShowNewLevelsDialog(std::move(updateAction), std::move(action));
    else ShowComingSoonDialog(action, action);
}

void DialogManager::ShowDailyBounsDialog() {
    // The page is made directly and not through CreatePopup, so this function keeps its own open
    // flag and its own share of the dialog count.
    if (m_dailyBonusOpen) return;
    DailyBonusDialog* page = DailyBonusDialog::Create();
    if (!page) return;
    m_dailyBonusOpen = true;
    asked.push_back("DailyBonus");
    // Counted as an open dialog: DialogQueue::Step starts no job while this counter is above zero.
    // The close handler takes the 1 back, so the two must stay paired; a missing decrement would
    // hold the queue for good.
    ActiveDialogCounter += 1;
    engine::Ref<DialogManager> self = this;
    page->OnCloseEvents.Add([self] {
        if (!self) return;
        self->m_dailyBonusOpen = false;
        self->ActiveDialogCounter -= 1;
    });
    // Comes last, when the flag, the count and the close handler are in place, so a close during
    // the arranging would already be undone correctly.
    page->ArrangePopup(this);
}

}  // namespace tamrik
