// The social network's SDK as the game reaches it: initialise, record an app activation, log
// in with read permissions, log out, refresh and read the current access token, and graph
// requests (GET) for the player's name and profile pictures. Every completion arrives on the
// main thread, at the start of a later frame.
//
// The desktop build has no social network of its own: DesktopSocialSdk plays it. Tests script
// it (initialisation delay, a cancelled or failed login, graph errors such as an invalid
// token, a token about to expire, the account's name and picture sizes); in the window it
// logs into one local stand-in account.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/StaticState.h"
#include "engine/render/Bitmap.h"

namespace platform {

struct AccessToken {
    std::string TokenString;  // secret: never logged
    int64_t ExpirationTimeUtcMicros = 0;
    int64_t LastRefreshUtcMicros = 0;
    std::string UserId;
};

struct SocialLoginResult {
    bool Cancelled = false;
    std::string Error;      // empty without an error
    std::string RawResult;  // the SDK's JSON answer
};

struct GraphResult {
    bool Cancelled = false;
    std::string Error;      // empty without an error
    std::string RawResult;  // the JSON text of the answer
    // The answer's top-level string members (the name request reads "name").
    std::vector<std::pair<std::string, std::string>> ResultDictionary;
    // Picture requests: the decoded picture, when there is one.
    std::optional<engine::Bitmap> Texture;

    const std::string* Find(const std::string& key) const;
};

class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsLoggedIn() const = 0;
    // A null result pointer means the SDK gave no result object.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const SocialLoginResult*)> onResult) = 0;
    virtual void LogOut() = 0;
    virtual void RefreshCurrentAccessToken(std::function<void(std::optional<AccessToken>)> onResult) = 0;
    virtual std::optional<AccessToken> CurrentAccessToken() const = 0;
    // `query` is a path with its query, e.g. "/me?fields=name".
    virtual void GraphRequest(const std::string& query, std::function<void(const GraphResult&)> onResult) = 0;
};

// The SDK in use: the desktop stand-in unless another one was installed.
class SocialSdk {
public:
    static ISocialSdk& Current();
    // The caller keeps ownership; null puts the desktop stand-in back.
    static void Install(ISocialSdk* sdk);
    static void ResetStatics();
};

class DesktopSocialSdk : public ISocialSdk {
public:
    enum class LoginOutcome { Success, Cancelled, Failed };

    // What the stand-in does; tests change it freely between calls.
    struct Script {
        // Seconds of real time from Init to initialised; below 0: never initialises.
        double initDelaySeconds = 0.2;
        LoginOutcome loginOutcome = LoginOutcome::Success;
        std::string userId = "1000000000042";  // digits, as the network's ids are
        std::string userName = "Desktop Player";
        // Lifetime of a token from a login, and of one from a refresh.
        int64_t tokenLifetimeSeconds = 60LL * 24 * 3600;
        int64_t refreshedLifetimeSeconds = 60LL * 24 * 3600;
        // Frames before a login or refresh answers, and before a graph request does (at least 1).
        int answerFrames = 1;
        int graphAnswerFrames = 1;
        // When set, every graph request fails with this error (type and code).
        std::optional<std::pair<std::string, int>> graphError;
        // Picture size of the graph pictures; 0 takes the size the request asks for.
        int pictureWidth = 0;
        int pictureHeight = 0;
        // A picture request answers without a picture.
        bool pictureMissing = false;
    };

    Script script;

    // What the game asked for (tests).
    int initCalls = 0, activations = 0, loginRequests = 0, logOuts = 0, refreshRequests = 0, graphRequests = 0;
    std::vector<std::string> graphQueries;

    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override { ++activations; }
    bool IsInitialized() const override { return m_initialised; }
    bool IsLoggedIn() const override { return m_initialised && m_token.has_value(); }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const SocialLoginResult*)> onResult) override;
    void LogOut() override;
    void RefreshCurrentAccessToken(std::function<void(std::optional<AccessToken>)> onResult) override;
    std::optional<AccessToken> CurrentAccessToken() const override { return m_token; }
    void GraphRequest(const std::string& query, std::function<void(const GraphResult&)> onResult) override;

    // A token as a login leaves it (tests put the SDK in a logged-in state with it).
    void SetLoggedIn(int64_t lifetimeSeconds);

    // The stand-in account's picture: a head and shoulders on a colour taken from the id.
    static engine::Bitmap MakePicture(const std::string& userId, int width, int height);

private:
    void AfterFrames(int frames, std::function<void()> fn);
    AccessToken NewToken(int64_t lifetimeSeconds);

    bool m_initialised = false;
    bool m_initialising = false;
    std::optional<AccessToken> m_token;
    uint64_t m_tokenCounter = 0;
    std::shared_ptr<std::function<void()>> m_initPoll;
    // Pending answers are dropped when the stand-in goes (tests make a new one).
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

TAMRIK_RESET_STATICS(SocialSdk);

}  // namespace platform
