/*
 * Opens each social dialog through the dialog manager, giving it a name, a key and a function that
 * creates the dialog. Plain questions and notes go through OpenConfirm with a look and two
 * actions; the richer popups go through OpenMetaPopup and are arranged afterwards, if one was
 * returned. The only state kept here is the flag that stops a second success note. The failed
 * dialog loops back into the login flow through its retry action.
 */
#include "ui/SocialDialogs.h"

#include "core/Format.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "ui/ConfirmDialogs.h"
#include "ui/DialogIcons.h"
#include "ui/DialogManager.h"
#include "ui/InboxDialog.h"
#include "ui/LeaderboardDialog.h"
#include "ui/MetaPopup.h"
#include "ui/NicknameDialogs.h"
#include "ui/SocialConnect.h"

namespace tamrik {

// Only asks: nothing is disconnected here, so the logout itself belongs in `ok`.
void SocialDialogs::ShowFacebookAreYouSure(std::function<void()> ok, std::function<void()> cancel) {
    m_dialogs.OpenConfirm("FacebookAreYouSure", "facebooklogout", [] {
        return ConfirmDialogs::Create(ConfirmLookOf("FacebookAreYouSureDialog", "DisconnectTitle", "DisconnectQuestion",
                                           DialogIcons::kUnlink, "Disconnect", "Cancel"));
    }, std::move(ok), std::move(cancel));
}

void SocialDialogs::ShowFacebookLogout(std::function<void()> action) {
    m_dialogs.OpenConfirm("FacebookLogout", "facebooklogout", [] {
        return ConfirmDialogs::Create(
            ConfirmLookOf("FacebookLogoutDialog", "DisconnectedTitle", "DisconnectedMessage", DialogIcons::kUnlinked, "Ok"));
    }, action, action);
}

void SocialDialogs::ShowFacebookSuccessDialog(std::function<void()> action) {
    if (m_facebookSuccessShown) return;
    // The close callback runs later, when the manager may be gone. It holds a Ref to the manager
    // and reaches this object through it, instead of capturing `this`.
    engine::Ref<DialogManager> self = &m_dialogs;
    ConfirmDialogScript* d = m_dialogs.OpenConfirm("FacebookSuccess", "facebooksuccess", [] {
        return ConfirmDialogs::Create(
            ConfirmLookOf("FacebookSuccessDialog", "ConnectedTitle", "ConnectedMessage", DialogIcons::kLinked, "Ok"));
    }, action, action, [self] {
        if (self) self->Social().m_facebookSuccessShown = false;
    });
    // Set only when a dialog really opened. Otherwise no close callback would come to clear the
    // flag, and later successes would be blocked.
    if (d) m_facebookSuccessShown = true;
}

void SocialDialogs::ShowFacebookFailedDialog(const std::string& source, std::function<void()> ok,
                                             std::function<void()> cancel) {
    LogManager::Debug(LogTags::DIALOG, "Social-network connect failed from {0}", source);
    engine::Ref<DialogManager> self = &m_dialogs;
    // Try again: a new login from the same source; the OK action runs when it reports back.
    auto retry = [self, source, ok] {
        // The link is fetched at the press, so one installed meanwhile is used. The result is
        // ignored: `ok` runs after a failed retry as well as a successful one. With the plain
        // link, a retry asks for the failed dialog again and then reports false, which runs `ok`.
        SocialConnect::Get().StartLogin(source, true, [ok](bool) {
            if (ok) ok();
        }, self.get());
    };
    m_dialogs.OpenConfirm("FacebookFailed", "facebookfailed", [] {
        return ConfirmDialogs::Create(ConfirmLookOf("FacebookFailedDialog", "ConnectFailedTitle", "ConnectFailedMessage",
                                           DialogIcons::kLinkFailed, "TryAgain", "Close"));
    }, retry, std::move(cancel));
}

void SocialDialogs::ShowConnectToFacebookDialogQueued(std::function<void()> ok, std::function<void()> cancel) {
    m_dialogs.OpenConfirm("ConnectToFacebook", "facebookconndialog", [] {
        ConfirmLook look = ConfirmLookOf("ConnectToFacebookDialog", "ConnectOfferTitle", "", "UI/Heart", "Connect", "Later");
        // Filled in separately because the text carries a number: the localized pattern is
        // formatted with 25.
        look.message = Format(WLocalization::Get("HourShort"), 25);
        return ConfirmDialogs::Create(look);
    }, std::move(ok), std::move(cancel));
}

void SocialDialogs::ShowInboxDialog(const std::string& source, std::function<void(bool)> closed) {
    LogManager::Debug(LogTags::DIALOG, "Inbox opened from {0}", source);
    InboxDialog* d = OpenMetaPopup<InboxDialog>(m_dialogs, "Inbox", "inboxDialog", [] { return InboxDialog::Create(); });
    // If no dialog is returned, `closed` is dropped without being called, so a caller must not
    // depend on it to continue.
    if (d) d->ArrangeDialog(&m_dialogs, std::move(closed), source);
}

void SocialDialogs::ShowTournamentNameDialog(std::function<void()> ok, std::function<void()> cancel,
                                             const std::string& title, bool cancellable, bool flag, int skinType) {
    LogManager::Debug(LogTags::TOURNAMENT, "DialogManager > Show Tournament Name: ");
    TournamentNameDialogScript* d = OpenMetaPopup<TournamentNameDialogScript>(
        m_dialogs, "TournamentName", "tournamentNameDialog", [] { return TournamentNameDialogScript::Create(); });
    // The actions are handed over only when a popup exists; with none, neither of them runs.
    if (d) d->ArrangePopup(std::move(ok), std::move(cancel), m_dialogs.UiCamera.get(), title, cancellable, flag, skinType);
}

void SocialDialogs::ShowChangeNameDialog(std::function<void()> ok, std::function<void()> cancel,
                                         const std::string& source, bool showLoading) {
    LogManager::Debug(LogTags::USER_INFO, "DialogManager > Show Change Name: ");
    ChangeNameDialogScript* d = OpenMetaPopup<ChangeNameDialogScript>(
        m_dialogs, "ChangeName", "changeNameDialog", [] { return ChangeNameDialogScript::Create(); });
    // This popup also receives the manager itself, unlike the tournament one, which gets only the
    // camera.
    if (d) d->ArrangePopup(&m_dialogs, std::move(ok), std::move(cancel), m_dialogs.UiCamera.get(), source, showLoading);
}

void SocialDialogs::ShowChangeNameSuccessDialog(std::function<void()> action) {
    LogManager::Debug(LogTags::USER_INFO, "DialogManager > Show Change Name Success: ");
    ChangeNameSuccessDialog* d = OpenMetaPopup<ChangeNameSuccessDialog>(
        m_dialogs, "ChangeNameSuccess", "changeNameDialogSuccess", [] { return ChangeNameSuccessDialog::Create(); });
    if (d) {
        // Copied into both lists, so the follow-up runs whether the note is confirmed or
        // cancelled.
        d->AddOkAction(action);
        d->AddCancelAction(action);
    }
}

void SocialDialogs::ShowLeaderboardDialog() {
    LeaderboardDialog* d = OpenMetaPopup<LeaderboardDialog>(m_dialogs, "Leaderboard", "leaderboardDialog",
                                                            [] { return LeaderboardDialog::Create(); });
    // Takes no callbacks: the caller isn't told when the leaderboard closes.
    if (d) d->ArrangeDialog(&m_dialogs, m_dialogs.UiCamera.get());
}

}  // namespace tamrik
