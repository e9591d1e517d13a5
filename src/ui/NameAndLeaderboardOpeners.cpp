// The dialog manager's openers of the nickname popups, the name-change note and the
// leaderboard.
#include "core/LogManager.h"
#include "ui/DialogManager.h"
#include "ui/LeaderboardDialog.h"
#include "ui/MetaPopup.h"
#include "ui/NicknameDialogs.h"

namespace tamrik {

// OpenMetaPopup has already added the manager's close handler and queued the reveal when
// ArrangePopup runs, so a close handler that ArrangePopup adds comes after the manager's.
void DialogManager::ShowTournamentNameDialog(std::function<void()> ok, std::function<void()> cancel,
                                             const std::string& title, bool cancellable, bool flag, int skinType) {
    LogManager::Debug(LogTags::TOURNAMENT, "DialogManager > Show Tournament Name: ");
    TournamentNameDialogScript* d = OpenMetaPopup<TournamentNameDialogScript>(
        *this, "TournamentName", "tournamentNameDialog", [] { return TournamentNameDialogScript::Create(); });
    // OpenMetaPopup returns null when no popup was made, hence the check. The callbacks are moved,
    // so from here on the popup holds them.
    if (d) d->ArrangePopup(std::move(ok), std::move(cancel), UiCamera.get(), title, cancellable, flag, skinType);
}

// Hands over the manager as well as the camera, because the popup opens its follow-up dialogs (no
// connection, success note) through it.
void DialogManager::ShowChangeNameDialog(std::function<void()> ok, std::function<void()> cancel,
                                         const std::string& source, bool showLoading) {
    LogManager::Debug(LogTags::USER_INFO, "DialogManager > Show Change Name: ");
    ChangeNameDialogScript* d = OpenMetaPopup<ChangeNameDialogScript>(
        *this, "ChangeName", "changeNameDialog", [] { return ChangeNameDialogScript::Create(); });
    if (d) d->ArrangePopup(this, std::move(ok), std::move(cancel), UiCamera.get(), source, showLoading);
}

// The same action is added for OK and for cancel, so it is registered whichever of the two ends
// the note. It is passed by copy because it is needed twice.
void DialogManager::ShowChangeNameSuccessDialog(std::function<void()> action) {
    LogManager::Debug(LogTags::USER_INFO, "DialogManager > Show Change Name Success: ");
    ChangeNameSuccessDialog* d = OpenMetaPopup<ChangeNameSuccessDialog>(
        *this, "ChangeNameSuccess", "changeNameDialogSuccess", [] { return ChangeNameSuccessDialog::Create(); });
    if (d) {
        d->AddOkAction(action);
        d->AddCancelAction(action);
    }
}

// Takes no callbacks: the dialog needs just the manager and the interface camera.
void DialogManager::ShowLeaderboardDialog() {
    LeaderboardDialog* d = OpenMetaPopup<LeaderboardDialog>(*this, "Leaderboard", "leaderboardDialog",
                                                            [] { return LeaderboardDialog::Create(); });
    if (d) d->ArrangeDialog(this, UiCamera.get());
}

}  // namespace tamrik
