/*
 * Drives the social-network SDK from its start to logout, fetches the player's name and pictures,
 * and drops a token the network refuses. Login is a routine that waits across frames while
 * OnLoginResult and the token refresh report through loginResultReceived and tokenRefreshDone;
 * loginInProgress lets one login run at a time. Logout clears the local data, loads the kept user
 * and, if there is one, fetches that user's progress from the server. A refused token ends in
 * InvalidateFacebookToken, which removes the social link without calling ResetManager.
 */
#include "backend/FacebookExecutor.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "backend/BackendCaller.h"
#include "backend/BackendLinks.h"
#include "backend/Friends.h"
#include "backend/NetworkHelper.h"
#include "core/LogManager.h"
#include "core/Task.h"
#include "data/InventoryHelper.h"
#include "data/ResetManager.h"
#include "data/UserIdHelper.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace tamrik {

namespace {
constexpr LogTags kTag = LogTags::FacebookExecutor;
platform::ISocialSdk& Sdk() { return platform::SocialSdk::Current(); }

// Holding the executor by pointer lets ResetStatics destroy it and the next Instance() make a
// fresh one. References taken from Instance() before a reset are no longer valid after it.
std::unique_ptr<FacebookExecutor>& Slot() {
    static std::unique_ptr<FacebookExecutor> s;
    return s;
}

std::string FormatUtc(int64_t micros) {
    // Whole seconds only: 1700000000123456 microseconds become "1700000000 (Unix s)".
    const int64_t s = micros / 1000000;
    return std::to_string(s) + " (Unix s)";
}
}  // namespace

// ---- FBWrapper ----

bool FBWrapper::IsInitialized() { return Sdk().IsInitialized(); }
// The start is tested first, so an SDK that has not started is not asked about a login.
bool FBWrapper::IsLoggedIn() { return Sdk().IsInitialized() && Sdk().IsLoggedIn(); }

std::string FBWrapper::CurrentAccessToken() {
    auto token = Sdk().CurrentAccessToken();
    return token ? token->TokenString : std::string();
}

std::string FBWrapper::UserId() {
    auto token = Sdk().CurrentAccessToken();
    return token ? token->UserId : std::string();
}

void FBWrapper::Init(const std::function<void()>& failureAction, bool) {
    if (Sdk().IsInitialized()) return;
    try {
        // failureAction runs only when this call throws; a start that merely takes long is not
        // reported here.
        Sdk().Init([] {});
    } catch (const std::exception& e) {
        LogManager::Error(kTag, "The social network could not be started: {0}", e.what());
        if (failureAction) failureAction();
    }
}

// The id becomes part of a request path in GetFacebookImage, so only digits pass: "12/34" or
// "12?x" would change the path or its query and are refused, as are an empty id and one above 32
// characters.
bool FBWrapper::IsValidSocialId(const std::string& id) {
    if (id.empty() || id.size() > 32) return false;
    for (char c : id)
        if (c < '0' || c > '9') return false;
    return true;
}

void FBWrapper::GetFacebookImage(const std::string& facebookId, std::function<void(std::optional<engine::Bitmap>)> callback) {
    if (!NetworkHelper::IsThereConnection()) {
        if (callback) callback(std::nullopt);
        return;
    }
    if (!IsValidSocialId(facebookId)) {
        LogManager::Error(LogTags::FACEBOOK, "A picture was asked for an id that is not a social-network id; refused.");
        if (callback) callback(std::nullopt);
        return;
    }
    Sdk().GraphRequest(facebookId + "/picture?type=normal&width=100&height=100",
                       [callback = std::move(callback)](const platform::GraphResult& result) {
                           std::optional<engine::Bitmap> out;
                           try {
                               if (result.Error.empty() && !result.Cancelled && result.Texture && !result.Texture->empty()) {
                                   // The result is const and only lent for the call, so the
                                   // picture is copied before it is scaled or handed on.
                                   engine::Bitmap copy = *result.Texture;
                                   if (copy.width() != 100) copy = ScaleTexture(copy, 100, 100);
                                   out = std::move(copy);
                               }
                           } catch (const std::exception& e) {
                               LogManager::Error(LogTags::FACEBOOK, "The profile picture could not be read: {0}", e.what());
                               out.reset();
                           }
                           // Runs whether or not a picture was read, with no value standing for
                           // "none". It is outside the try block, so an exception from the
                           // caller's code is not logged as an unreadable picture.
                           if (callback) callback(std::move(out));
                       });
}

// Samples the source at x / width and y / height, which run from 0 to just under 1: at width 100,
// column 50 reads at 0.5 and column 99 at 0.99. A width or height of 0 skips the loops, so nothing
// is divided by zero.
engine::Bitmap FBWrapper::ScaleTexture(const engine::Bitmap& source, int width, int height) {
    engine::Bitmap out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.at(x, y) = engine::Bitmap::Pack(source.SampleBilinear(float(x) / float(width), float(y) / float(height)));
    return out;
}

// ---- FacebookExecutor ----

FacebookExecutor& FacebookExecutor::Instance() {
    if (!Slot()) Slot() = std::make_unique<FacebookExecutor>();
    return *Slot();
}

void FacebookExecutor::ResetStatics() { Slot().reset(); }

void FacebookExecutor::OnInitComplete() {
    Sdk().ActivateApp();
    LogManager::Debug(kTag, "Facebook Initialize completed.");
}

void FacebookExecutor::TraceToken() {
    auto token = Sdk().CurrentAccessToken();
    if (!token) {
        LogManager::Debug(kTag, "Trace Access Token Problem! Access Token is null.");
        return;
    }
    // The token text itself never goes to the log.
    LogManager::Debug(kTag, "Access token expires {0}, last refresh {1}, user {2}", FormatUtc(token->ExpirationTimeUtcMicros),
                      FormatUtc(token->LastRefreshUtcMicros), token->UserId);
}

void FacebookExecutor::Execute(std::function<void(bool)> callback) {
    // Execute does not wait for the SDK to start; a caller that wants a login has to have it
    // started before.
    if (!Sdk().IsInitialized()) {
        if (callback) callback(false);
        return;
    }
    // A login without a token does not take this short way and goes through LoginRoutine.
    if (FBWrapper::IsLoggedIn() && Sdk().CurrentAccessToken()) {
        LogManager::Debug(kTag, "FB Already Initted and Logged In!");
        TraceToken();
        if (callback) callback(true);
        return;
    }
    Task(LoginRoutine(std::move(callback)), true, LifeTime::Scene);
}

// Reports the login state without ever opening a login, and runs the callback before it returns.
void FacebookExecutor::ExecuteWithoutLogin(std::function<void(bool)> callback) {
    if (FBWrapper::IsLoggedIn()) {
        LogManager::Debug(kTag, "ExecuteWithoutLogin FB Already Initted and Logged In!");
        TraceToken();
        if (callback) callback(true);
        return;
    }
    if (callback) callback(false);
}

engine::Routine FacebookExecutor::LoginRoutine(std::function<void(bool)> callback) {
    LogManager::Debug(LogTags::FacebookHelper, "FB SetContent started!");
    while (loginInProgress) co_yield engine::WaitNextFrame();
    // A second login waits in the loop above until the first one lowers this flag. If the first
    // one succeeded, the second finds the player logged in and skips the login request.
    loginInProgress = true;
    if (!Sdk().IsInitialized()) {
        Sdk().Init(&FacebookExecutor::OnInitComplete);
        const double started = engine::Time::timeAsDouble();
        while (!Sdk().IsInitialized()) {
            if (engine::Time::timeAsDouble() - started > InitTimeoutSeconds) {
                LogManager::Warning(kTag, "FB Initialize time out.");
                if (callback) callback(false);
                // co_return skips the release at the end of the routine; without this line each
                // later login would wait in the first loop for good.
                loginInProgress = false;
                co_return;
            }
            co_yield engine::WaitNextFrame();
        }
    }
    LogManager::Debug(LogTags::FacebookHelper, "FB Initialize done.");
    // Starts out true because only OnLoginResult lowers it, for a token close to its end. In the
    // usual case the second wait below is therefore passed at once.
    tokenRefreshDone = true;
    if (!Sdk().IsLoggedIn()) {
        LogManager::Debug(kTag, "Facebook Login Start");
        LogManager::Debug(kTag, "FB Logging in");
        const double requested = engine::Time::timeAsDouble();
        Sdk().LogInWithReadPermissions({"public_profile"},
                                       [this](const platform::SocialLoginResult* r) { OnLoginResult(r); });
        // Looks every half second for the result. When the time runs out the routine does not
        // stop: it goes on and reports whatever login state the SDK has by then.
        while (!loginResultReceived && engine::Time::timeAsDouble() - requested < InitTimeoutSeconds)
            co_yield engine::WaitSeconds(0.5);
        // Measured in real time, so a paused or slowed game clock does not stretch the three
        // seconds. The flag is read once a second: a refresh that ends after 1.2 seconds is
        // noticed at about 2.
        const double deadline = engine::Time::realtimeSinceStartupAsDouble() + 3.0;
        while (!tokenRefreshDone && engine::Time::realtimeSinceStartupAsDouble() < deadline)
            co_yield engine::WaitRealSeconds(1.0);
        LogManager::Debug(kTag, "FB Logging completed in {0} seconds", engine::Time::timeAsDouble() - requested);
    }
    const bool loggedIn = Sdk().IsLoggedIn();
    LogManager::Debug(kTag, "Facebook status > IsLoggedIn:{0}", loggedIn);
    TraceToken();
    UserIdHelper& ids = UserIdHelper::Instance();
    // Read afresh here, since the refresh may have replaced the token during the waits above.
    auto token = Sdk().CurrentAccessToken();
    // The token is stored only when it belongs to the user already linked. For an unlinked player
    // or another social user nothing is stored here; ConnectToFacebookReply does that from the
    // back end's answer.
    if (loggedIn && ids.FacebookId() && token && token->UserId == *ids.FacebookId()) {
        LogManager::Debug(kTag, "User logged in with access token");
        ids.SetFacebookToken(token->TokenString);
    } else {
        LogManager::Debug(kTag, "User First Login");
    }
    if (callback) callback(loggedIn);
    // The callback has run by now but the flag is still up, so a login started from it waits for
    // this one to end.
    co_yield engine::WaitNextFrame();
    // No yield stands between these two lines, so a waiting login cannot start with this login's
    // result still marked as received.
    loginInProgress = false;
    loginResultReceived = false;
    LogManager::Debug(kTag, loggedIn ? "Facebook Login Success" : "Facebook Login Fail");
}

void FacebookExecutor::OnLoginResult(const platform::SocialLoginResult* result) {
    if (!result) {
        LogManager::Warning(kTag, "Facebook Login Result is null");
    } else {
        LogManager::Debug(kTag, "Facebook Login Result cancelled:{0} error:{1}", result->Cancelled, result->Error);
        auto token = Sdk().CurrentAccessToken();
        if (!result->Cancelled && token) {
            // Microseconds divided by 60,000,000 give minutes: 30 seconds left is 0.5 and asks for
            // a refresh. A token already past its end gives a negative number and is refreshed
            // too.
            const double minutesLeft =
                double(token->ExpirationTimeUtcMicros - engine::WallClock::UtcNowMicros()) / 60000000.0;
            if (minutesLeft < 1.0) {
                // Lowered before the request, so an answer that comes at once is not overwritten,
                // and before loginResultReceived is raised, so LoginRoutine cannot pass its second
                // wait early.
                tokenRefreshDone = false;
                Sdk().RefreshCurrentAccessToken([this](std::optional<platform::AccessToken>) {
                    LogManager::Debug(kTag, "Refreshing Facebook Token!");
                    tokenRefreshDone = true;
                });
            }
        }
    }
    // Raised for a null, cancelled or failed result too; otherwise LoginRoutine would sit out its
    // whole time limit.
    loginResultReceived = true;
}

void FacebookExecutor::SetName() {
    const auto& name = UserIdHelper::Instance().FacebookName();
    LogManager::Debug(kTag, "Set name requested. Currently it is {0}", name.value_or("null"));
    // A stored name is kept and not asked for again; SwitchUser clears it when the account is set.
    if (name) return;
    ExecuteWithoutLogin([this](bool) { RequestName(); });
}

void FacebookExecutor::RequestName() {
    Sdk().GraphRequest("/me?fields=name", [this](const platform::GraphResult& result) {
        if (!result.Error.empty()) {
            ProcessError(result);
            LogManager::Warning(kTag, "Can not retrieve user name");
            return;
        }
        // Tested when the answer arrives, not when the request is sent: after a logout in between,
        // the name no longer belongs to the current player.
        if (!FBWrapper::IsLoggedIn()) {
            LogManager::Warning(kTag, "User is not logged in!");
            return;
        }
        if (const std::string* name = result.Find("name")) {
            LogManager::Debug(kTag, "Setting name as {0}", *name);
            UserIdHelper::Instance().SetFacebookName(*name);
            UserIdHelper::Instance().WriteToDb();
        }
    });
}

void FacebookExecutor::Logout(std::function<void(bool)> onLogoutEnded) {
    // Cleared so that the next login waits for its own result and not for one left from before.
    loginResultReceived = false;
    // Bound to the app and not to the scene, unlike the login, because the steps from the SDK
    // logout to restoring the kept user belong together.
    Task(LogoutRoutine(std::move(onLogoutEnded)), true, LifeTime::App);
}

engine::Routine FacebookExecutor::LogoutRoutine(std::function<void(bool)> onLogoutEnded) {
    LogManager::Debug(kTag, "ExecuteAction Called");
    if (!Sdk().IsInitialized()) {
        Sdk().Init(&FacebookExecutor::OnInitComplete);
        const double started = engine::Time::timeAsDouble();
        while (!Sdk().IsInitialized()) {
            if (engine::Time::timeAsDouble() - started > InitTimeoutSeconds) {
                LogManager::Warning(kTag, "FB Initialize time out.");
                if (onLogoutEnded) onLogoutEnded(false);
                co_return;
            }
            co_yield engine::WaitNextFrame();
        }
    }
    Sdk().LogOut();
    if (!ResetManager::ResetAll()) {
        // The kept user is not loaded over data that still belongs to the connected one.
        LogManager::Error(kTag, "Logout could not clear the local data; the account stays as it is.");
        if (onLogoutEnded) onLogoutEnded(false);
        co_return;
    }
    // Comes after the reset, so the kept user starts on cleared data, and before UserIdChanged,
    // which has to find the new id in place.
    UserIdHelper::Instance().LoadOldUser();
    BackendLinks::Get().UserIdChanged();
    // Id 0 means no user was kept: the player starts with the initial inventory, there is no
    // progress to fetch, and the logout counts as done.
    if (UserIdHelper::Instance().UserId() == 0) {
        InventoryHelper::Instance().SetInitialValues();
        if (onLogoutEnded) onLogoutEnded(true);
        co_return;
    }
    // The kept user's progress comes back from the server; the caller hears whether it did.
    auto done = std::make_shared<std::function<void(bool)>>(std::move(onLogoutEnded));
    // The callback is held by a shared pointer because either of two places may call it: the
    // sync's answer, or the branch below when there is no command to send.
    CommandPtr sync = BackendLinks::Get().CreateSyncFullCommand([done](bool success, bool) {
        if (!success) LogManager::Warning(kTag, "Logout: the kept user's progress could not be restored.");
        if (*done) (*done)(success);
    });
    if (!sync) {
        if (*done) (*done)(false);
        co_return;
    }
    BackendCaller::Instance().Send(CommandList{sync});
}

void FacebookExecutor::ProcessError(const platform::GraphResult& result) {
    try {
        LogManager::Error(kTag, "ProcessError IGraphResult Error:{0} Raw:{1}", result.Error, result.RawResult);
        // Without a linked id there is no link to drop, so the raw text is not parsed.
        if (result.Error.empty() || !UserIdHelper::Instance().FacebookId()) return;
        const nlohmann::json raw = nlohmann::json::parse(result.RawResult);
        if (!raw.is_object()) return;
        // at() throws when "error" is missing, and parse() throws on text that is not JSON; both
        // end in the handler below and leave the token alone.
        const nlohmann::json& error = raw.at("error");
        if (!error.contains("type") || !error.contains("code")) return;
        // A type that is not a string is turned into its JSON text instead of throwing, and then
        // simply fails the comparison below.
        const std::string type = error.at("type").is_string() ? error.at("type").get<std::string>() : error.at("type").dump();
        const nlohmann::json& codeValue = error.at("code");
        // The code is accepted as a number or as text, so 190 and "190" give the same result. Text
        // without a leading number makes stoi throw, which leaves the token alone.
        int code = 0;
        if (codeValue.is_number_integer()) code = codeValue.get<int>();
        else code = std::stoi(codeValue.is_string() ? codeValue.get<std::string>() : codeValue.dump());
        // Both have to match: {"type":"OAuthException","code":190} drops the link, while the same
        // type with another code is only logged.
        if (type == "OAuthException" && code == 190) InvalidateFacebookToken();
    } catch (const std::exception& e) {
        LogManager::Error(kTag, "Can  not process error: (2) {0}", e.what());
    }
}

void FacebookExecutor::ProcessAppRequestError(const std::string& error, const std::string& raw) {
    try {
        LogManager::Error(kTag, "ProcessError IAppRequestResult  Error:{0} Raw:{1}", error, raw);
        // This error arrives as plain text, so the code is searched for in it instead of being
        // read from JSON. As in ProcessError, nothing happens without a linked id.
        if (error.find("facebookErrorCode: 190") != std::string::npos && UserIdHelper::Instance().FacebookId())
            InvalidateFacebookToken();
    } catch (const std::exception& e) {
        LogManager::Error(kTag, "Can  not process error: (1) {0}", e.what());
    }
}

void FacebookExecutor::InvalidateFacebookToken() {
    LogManager::Warning(LogTags::LoginUtils, "Facebook id invalidated. Do soft logout");
    UserIdHelper& ids = UserIdHelper::Instance();
    // Returns only when all three are absent; a leftover login, id or token is reason enough to
    // clear the rest.
    if (!FBWrapper::IsLoggedIn() && !ids.FacebookId() && !ids.FacebookToken()) return;
    Sdk().LogOut();
    // The friends were those of the account being dropped. The back-end user id is not changed
    // here, so the player goes on as the same user without the social link.
    FBFriendsManager::Instance().Reset();
    ids.SetFacebookId(std::nullopt);
    ids.SetFacebookToken(std::nullopt);
    ids.WriteToDb();
}

bool FacebookExecutor::IsFacebookTokenInvalidated() {
    UserIdHelper& ids = UserIdHelper::Instance();
    // Also true between a first login and the answer to ConnectToFacebookCommand, because
    // LoginRoutine stores neither id nor token for a player who is not linked yet.
    return FBWrapper::IsLoggedIn() && !ids.FacebookId() && !ids.FacebookToken();
}

}  // namespace tamrik
