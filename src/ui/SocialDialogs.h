// The social dialogs: the social network's connect offer, its disconnect question and its
// connected, disconnected and failed notes; the nickname popups and the name-change note; the
// leaderboard; the inbox of lives and messages. The scene's dialog manager owns one and opens
// these dialogs through it.
#pragma once

#include <functional>
#include <string>

namespace tamrik {

class DialogManager;

class SocialDialogs {
public:
    explicit SocialDialogs(DialogManager& dialogs) : m_dialogs(dialogs) {}

    void ShowFacebookAreYouSure(std::function<void()> ok, std::function<void()> cancel);
    void ShowFacebookLogout(std::function<void()> action);
    // Once until it closes: a second success while one shows opens nothing.
    void ShowFacebookSuccessDialog(std::function<void()> action);
    void ShowFacebookFailedDialog(const std::string& source, std::function<void()> ok, std::function<void()> cancel);
    void ShowConnectToFacebookDialogQueued(std::function<void()> ok, std::function<void()> cancel);
    void ShowTournamentNameDialog(std::function<void()> ok, std::function<void()> cancel, const std::string& title,
                                  bool cancellable, bool flag, int skinType);
    void ShowChangeNameDialog(std::function<void()> ok, std::function<void()> cancel, const std::string& source,
                              bool showLoading);
    void ShowChangeNameSuccessDialog(std::function<void()> action);
    void ShowLeaderboardDialog();
    void ShowInboxDialog(const std::string& source, std::function<void(bool livesEarned)> closed);

private:
    DialogManager& m_dialogs;
    bool m_facebookSuccessShown = false;
};

}  // namespace tamrik
