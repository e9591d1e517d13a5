// The player's login with the social network: the SDK's start, the login with read
// permissions, the token kept in the player identity (and refreshed when about to expire), the
// player's name, the logout with the switch back to the account used before the connect, and
// the soft logout when the network reports the token invalid. FBWrapper is a small facade over
// the same SDK state, with the profile-picture request.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "engine/StaticState.h"
#include "engine/render/Bitmap.h"
#include "platform/SocialSdk.h"

namespace tamrik {

class FBWrapper {
public:
    static bool IsInitialized();
    static bool IsLoggedIn();
    // The current token's text, or empty without a token (never log it).
    static std::string CurrentAccessToken();
    static std::string UserId();
    static bool IsFriendReceived() { return false; }
    // Initialises the SDK when it is not yet, with a completion that does nothing; the
    // failure action runs when that call throws.
    static void Init(const std::function<void()>& failureAction, bool flag = false);

    // A social-network id the game may put in a request path or a file name: digits only,
    // 1 to 32 of them.
    static bool IsValidSocialId(const std::string& id);

    // The user's 100 by 100 profile picture, or none (no connection, an invalid id, an error,
    // a cancelled answer, no picture).
    static void GetFacebookImage(const std::string& facebookId, std::function<void(std::optional<engine::Bitmap>)> callback);
    // Bilinear resampling of the whole picture to the given size.
    static engine::Bitmap ScaleTexture(const engine::Bitmap& source, int width, int height);
};

class FacebookExecutor {
public:
    static constexpr float InitTimeoutSeconds = 120.0f;

    static FacebookExecutor& Instance();
    static void ResetStatics();

    // The SDK's initialisation completion: records an app activation.
    static void OnInitComplete();

    // Logs in unless already logged in; `callback` runs exactly once, true only when the SDK
    // ends logged in.
    void Execute(std::function<void(bool)> callback);
    void ExecuteWithoutLogin(std::function<void(bool)> callback);
    // Asks the network for the player's name when none is stored.
    void SetName();
    // Logs out, clears the local data and switches back to the kept user; `onLogoutEnded`
    // gets false when the SDK did not start in time, the local data could not be cleared, or
    // the kept user's progress could not be restored.
    void Logout(std::function<void(bool)> onLogoutEnded);
    // A graph error that means the token is no longer valid leads to a soft logout.
    void ProcessError(const platform::GraphResult& result);
    void ProcessAppRequestError(const std::string& error, const std::string& raw);

    // The soft logout: forgets a social-network link whose token the network invalidated.
    static void InvalidateFacebookToken();
    // The SDK is logged in while the identity holds neither a social-network id nor token.
    static bool IsFacebookTokenInvalidated();

    bool loginInProgress = false;
    bool loginResultReceived = false;
    bool tokenRefreshDone = true;

private:
    engine::Routine LoginRoutine(std::function<void(bool)> callback);
    engine::Routine LogoutRoutine(std::function<void(bool)> onLogoutEnded);
    void OnLoginResult(const platform::SocialLoginResult* result);
    static void TraceToken();
    void RequestName();
};

TAMRIK_RESET_STATICS(FacebookExecutor);

}  // namespace tamrik
