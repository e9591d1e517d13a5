/*
 * Runs the social network's login and logout as chains of callbacks: a start method checks the
 * connection and the lives, a full sync runs if needed, then the connect command or the logout
 * follows, and a result method ends the chain. The ids and level are recorded at the start and
 * read again by the events at the end, since the user may have changed in between. Source, start
 * values and dialog manager are single slots that belong to the latest start. LatestEvent keeps
 * the outcome across the scene change.
 */
#include "ui/LoginUtils.h"

#include <memory>

#include "app/EventSender.h"
#include "app/FacebookCircularImages.h"
#include "app/SceneManager.h"
#include "app/ShellLinks.h"
#include "backend/BackendCaller.h"
#include "backend/BackendLinks.h"
#include "backend/ConnectToFacebookCommand.h"
#include "backend/FacebookExecutor.h"
#include "backend/LifeHackHelper.h"
#include "backend/NetworkHelper.h"
#include "backend/PingCommand.h"
#include "backend/SyncFullCommand.h"
#include "core/LogManager.h"
#include "data/LevelHelper.h"
#include "data/UserIdHelper.h"
#include "ui/DialogManager.h"

namespace tamrik {

namespace {
constexpr LogTags kTag = LogTags::LoginUtils;
// The instance is made on first use and dropped by ResetStatics, so a reference from Instance()
// should be fetched anew after a reset and not be kept.
std::unique_ptr<LoginUtils>& Slot() {
    static std::unique_ptr<LoginUtils> s;
    return s;
}
void Feedback(const std::function<void(bool)>& feedback, bool ok) {
    if (feedback) feedback(ok);
}
void SendPing() { BackendCaller::Instance().Send(CommandList{std::make_shared<PingCommand>()}); }
}  // namespace

LoginUtils& LoginUtils::Instance() {
    if (!Slot()) Slot() = std::make_unique<LoginUtils>();
    return *Slot();
}

void LoginUtils::ResetStatics() {
    Slot().reset();
    connectSource.clear();
    LatestEvent = FacebookDialogRequest::None;
    userIdAtStart.clear();
    facebookIdAtStart.clear();
    levelAtStart = 0;
    s_loginInProgress = false;
}

void LoginUtils::RecordStart() {
    // This must run before the connect or logout, after which the current user id may be another
    // one.
    userIdAtStart = std::to_string(UserIdHelper::Instance().UserId());
    IShellMeta& meta = ShellLinks::Meta();
    // The sign tells the two kinds of level apart: champions league level 5 is recorded as -5,
    // while a player whose highest win is 11 is recorded at 12.
    levelAtStart = meta.IsInChampionsLeague() ? -meta.ChampionsLeagueLevel()
                                              : LevelHelper::Instance().GetHighestLevelUserWon() + 1;
}

void LoginUtils::HideLoader() {
    if (m_dialogManager) m_dialogManager->HideLoader();
    // The back button is released even when there is no dialog manager to hide a loader.
    DialogManager::BackButtonDisabled = false;
}

void LoginUtils::StartLogin(const std::string& source, FacebookDialogRequest afterConnected, std::function<void(bool)> feedback,
                            DialogManager* dm) {
    m_dialogManager = dm;
    // A try after a failure keeps the source of the earlier attempt, so the connect event still
    // names where the player began. If no source was ever set, the popup's is used.
    if (source != FbConnectAfterFail) connectSource = source;
    if (connectSource.empty()) connectSource = FbConnectFromPopup;
    // This check and the next come before the loader and the progress flag are set, so leaving
    // here has nothing to undo.
    if (!NetworkHelper::IsThereConnection()) {
        if (m_dialogManager) m_dialogManager->ShowNoConnectionDialog();
        Feedback(feedback, false);
        return;
    }
    if (LifeHackHelper::WaitHackCheck()) {
        // The lives check must answer first; nothing was connected, so the caller hears so.
        LogManager::Debug(kTag, "Facebook login waits for the lives check; only a ping is sent");
        SendPing();
        Feedback(feedback, false);
        return;
    }
    RecordStart();
    if (m_dialogManager) m_dialogManager->ShowLoader(true);
    LogManager::Debug(kTag, "Facebook Login Started");
    s_loginInProgress = true;
    FacebookExecutor::Instance().Execute([this, afterConnected, feedback](bool loggedIn) {
        LogManager::Debug(LogTags::FacebookHelper, "Facebook Login Result:{0}", loggedIn);
        if (!loggedIn) {
            // The request passed here has no effect, because the failure branch does not read it.
            ConnectResult(false, false, FacebookDialogRequest::LoginInOk, feedback);
            return;
        }
        // Both results of the sync are ignored: the connect command follows whatever they say.
        auto send = [this, afterConnected, feedback](bool, bool) { SendConnectCommand(afterConnected, feedback); };
        CommandPtr sync = BackendLinks::Get().CreateSyncFullCommand(send);
        auto full = std::dynamic_pointer_cast<SyncFullCommand>(sync);
        // The connect goes out directly when there is no sync command or when a full sync reports
        // it is not needed. A command of another type fails the cast and is sent like a needed
        // one.
        if (!sync || (full && !full->IsItReallyNeeded())) {
            SendConnectCommand(afterConnected, feedback);
            return;
        }
        LogManager::Debug(kTag, "Full sync is needed!");
        BackendCaller::Instance().Send(CommandList{sync});
    });
}

void LoginUtils::SendConnectCommand(FacebookDialogRequest afterConnected, std::function<void(bool)> feedback) {
    auto command = std::make_shared<ConnectToFacebookCommand>([this, afterConnected, feedback](bool ok, bool userChanged) {
        ConnectResult(ok, userChanged, afterConnected, feedback);
    });
    BackendCaller::Instance().Send(CommandList{command});
}

void LoginUtils::ConnectResult(bool ok, bool needSync, FacebookDialogRequest request, std::function<void(bool)> feedback) {
    LogManager::Debug(kTag, "Facebook attempt resulted: {0} (Sync: {1})", ok, needSync);
    // The connect ended on another user, so a full sync comes before the ending. The early return
    // leaves the progress flag set, and FinishAfterSync clears it.
    if (ok && needSync) {
        auto finish = [this, request, feedback](bool, bool) { FinishAfterSync(request, feedback); };
        CommandPtr sync = BackendLinks::Get().CreateSyncFullCommand(finish);
        if (sync) BackendCaller::Instance().Send(CommandList{sync});
        else FinishAfterSync(request, feedback);
        return;
    }
    if (ok) {
        // The caller hears of the success before the map is loaded, so its callback still runs in
        // the current scene.
        Feedback(feedback, true);
        EventSender::SendFacebookConnectEvent(levelAtStart, userIdAtStart, connectSource);
        // NoSceneLoad stays in the scene and shows the success dialog, NoSceneLoadNoDialog leaves
        // both scene and loader to the caller, and other requests load the map with the request
        // kept in LatestEvent.
        if (request == FacebookDialogRequest::NoSceneLoad) {
            HideLoader();
            if (m_dialogManager) m_dialogManager->ShowFacebookSuccessDialog(nullptr);
        } else if (request != FacebookDialogRequest::NoSceneLoadNoDialog) {
            SceneManager::LoadLevel(SceneName::Map);
            LatestEvent = request;
        }
    } else {
        HideLoader();
        LatestEvent = FacebookDialogRequest::None;
        Feedback(feedback, false);
    }
    s_loginInProgress = false;
}

void LoginUtils::FinishAfterSync(FacebookDialogRequest request, std::function<void(bool)> feedback) {
    Feedback(feedback, true);
    EventSender::SendFacebookConnectEvent(levelAtStart, userIdAtStart, connectSource);
    if (request == FacebookDialogRequest::NoSceneLoad) {
        // Here the ending differs from ConnectResult: after a change of user a level in play is
        // not continued, so NoSceneLoad also goes to the map, with LoginInOk as the event in its
        // place.
        if (SceneManager::CurrentSceneName() != SceneName::GamePlay) {
            HideLoader();
            if (m_dialogManager) m_dialogManager->ShowFacebookSuccessDialog(nullptr);
        } else {
            LatestEvent = FacebookDialogRequest::LoginInOk;
            SceneManager::LoadLevel(SceneName::Map);
        }
    } else if (request != FacebookDialogRequest::NoSceneLoadNoDialog) {
        SceneManager::LoadLevel(SceneName::Map);
        LatestEvent = request;
    }
    s_loginInProgress = false;
}

void LoginUtils::StartLogout(DialogManager* dm) {
    m_dialogManager = dm;
    if (!NetworkHelper::IsThereConnection()) {
        if (m_dialogManager) m_dialogManager->ShowNoConnectionDialog();
        return;
    }
    if (LifeHackHelper::WaitHackCheck()) {
        SendPing();
        return;
    }
    // The network's id is saved before the logout, for the disconnect event sent afterwards;
    // without one it is empty.
    facebookIdAtStart = UserIdHelper::Instance().FacebookId().value_or("");
    RecordStart();
    if (m_dialogManager) m_dialogManager->ShowLoader(false);
    CommandPtr sync = BackendLinks::Get().CreateSyncFullCommand([this](bool success, bool) { LogoutStep(success); });
    auto full = std::dynamic_pointer_cast<SyncFullCommand>(sync);
    // A sync that is missing or not needed counts as a success, so the logout goes on at once.
    if (!sync || (full && !full->IsItReallyNeeded())) {
        LogoutStep(true);
        return;
    }
    LogManager::Debug(kTag, "Full sync is needed!");
    BackendCaller::Instance().Send(CommandList{sync});
}

void LoginUtils::LogoutStep(bool success) {
    // A failed sync ends the attempt before the network's logout is called, so the player stays
    // connected and in the same scene.
    if (!success) {
        HideLoader();
        LatestEvent = FacebookDialogRequest::None;
        return;
    }
    FacebookExecutor::Instance().Logout([this](bool ok) { LogoutResult(ok); });
}

void LoginUtils::LogoutResult(bool ok) {
    if (ok) {
        // The pictures are cleared only once the logout has succeeded; after a failure they stay,
        // as the player is still connected. Both outcomes load the map, and LatestEvent tells them
        // apart.
        FacebookImageCache::ClearCache();
        FacebookImageUtils::ClearTemporaryImages();
        FacebookImageUtils::ClearFacebookImages();
        EventSender::SendFacebookDisconnectEvent(levelAtStart, facebookIdAtStart, userIdAtStart);
        LatestEvent = FacebookDialogRequest::LogOutOk;
    } else {
        LatestEvent = FacebookDialogRequest::LogoutFailed;
    }
    SceneManager::LoadLevel(SceneName::Map);
}

void LoginUtils::InvalidateFacebookToken() { FacebookExecutor::InvalidateFacebookToken(); }

bool LoginUtils::IsFacebookTokenInvalidated() { return FacebookExecutor::IsFacebookTokenInvalidated(); }

}  // namespace tamrik
