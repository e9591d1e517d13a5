// The player's flows to connect the game to the social network and to disconnect it:
// connecting logs in to the SDK, puts unsynced progress on the server, links the account on
// the back end (which may switch to the account already linked) and then loads the map or
// shows the success dialog; disconnecting synchronises, logs out and loads the map.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/StaticState.h"

namespace tamrik {

class DialogManager;

// What a social-network flow does when it ends.
enum class FacebookDialogRequest : int {
    None = 0,
    LoginInOk = 1,
    LogOutOk = 2,
    LogoutFailed = 3,
    AskLife = 4,
    NoSceneLoad = 5,
    NoSceneLoadNoDialog = 6,
};

class LoginUtils {
public:
    static constexpr const char* FbConnectAfterFail = "fail";
    static constexpr const char* FbConnectFromPopup = "popup";
    static constexpr const char* FbConnectFromLeaderboard = "leaderboard";
    static constexpr const char* FbConnectFromPrelevel = "prelevel_leaderboard";
    static constexpr const char* FbConnectFromLevel = "levelcompleted_leaderboard";
    static constexpr const char* FbConnectFromSettings = "settings";

    static LoginUtils& Instance();
    static void ResetStatics();

    // The connect flow; `feedback` (may be empty) gets true on success, false otherwise.
    void StartLogin(const std::string& source, FacebookDialogRequest afterConnected, std::function<void(bool)> feedback,
                    DialogManager* dm);
    // The disconnect flow; it ends with a map reload (or, when its synchronisation fails,
    // with the account left connected).
    void StartLogout(DialogManager* dm);
    // The soft logout of a link whose token the network invalidated.
    static void InvalidateFacebookToken();
    static bool IsFacebookTokenInvalidated();

    static bool LoginInprogress() { return s_loginInProgress; }

    static inline std::string connectSource;
    static inline FacebookDialogRequest LatestEvent = FacebookDialogRequest::None;
    static inline std::string userIdAtStart;
    static inline std::string facebookIdAtStart;
    static inline int32_t levelAtStart = 0;

private:
    void SendConnectCommand(FacebookDialogRequest afterConnected, std::function<void(bool)> feedback);
    void ConnectResult(bool ok, bool needSync, FacebookDialogRequest request, std::function<void(bool)> feedback);
    void FinishAfterSync(FacebookDialogRequest request, std::function<void(bool)> feedback);
    void LogoutStep(bool success);
    void LogoutResult(bool ok);
    void HideLoader();
    void RecordStart();

    static inline bool s_loginInProgress = false;
    engine::Ref<DialogManager> m_dialogManager;
};

TAMRIK_RESET_STATICS(LoginUtils);

}  // namespace tamrik
