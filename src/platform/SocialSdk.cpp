#include "platform/SocialSdk.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/MainThread.h"
#include "engine/Time.h"
#include "engine/WallClock.h"

namespace platform {

namespace {
struct Slot {
    std::unique_ptr<DesktopSocialSdk> desktop;
    ISocialSdk* installed = nullptr;
};
Slot& slot() {
    static Slot s;
    return s;
}

// The value of `key` in a query such as "a=1&b=2"; 0 when absent or not a number.
int QueryInt(const std::string& query, const std::string& key) {
    size_t pos = 0;
    while (pos < query.size()) {
        size_t end = query.find('&', pos);
        if (end == std::string::npos) end = query.size();
        const std::string part = query.substr(pos, end - pos);
        // A prefix test that includes the '=', so asking "width2=5&width=80" for "width" passes
        // over the first part and returns 80.
        if (part.rfind(key + "=", 0) == 0) {
            try {
                return std::stoi(part.substr(key.size() + 1));
            } catch (const std::exception&) {
                return 0;
            }
        }
        // After the last part this moves pos past the end, which ends the loop.
        pos = end + 1;
    }
    return 0;
}

std::string ErrorJson(const std::string& type, int code, const std::string& message) {
    nlohmann::json j = {{"error", {{"message", message}, {"type", type}, {"code", code}}}};
    return j.dump();
}
}  // namespace

// The pointer leads into ResultDictionary, so it holds only while the result lives unchanged. With
// duplicate keys the first one wins.
const std::string* GraphResult::Find(const std::string& key) const {
    for (const auto& [k, v] : ResultDictionary)
        if (k == key) return &v;
    return nullptr;
}

ISocialSdk& SocialSdk::Current() {
    Slot& s = slot();
    if (s.installed) return *s.installed;
    if (!s.desktop) s.desktop = std::make_unique<DesktopSocialSdk>();
    return *s.desktop;
}

void SocialSdk::Install(ISocialSdk* sdk) { slot().installed = sdk; }

void SocialSdk::ResetStatics() {
    slot().installed = nullptr;
    slot().desktop.reset();
}

// Counts down by posting itself: with frames 3 it posts with 3, then 2, then 1, and the last post
// runs fn. Zero and negative values act as 1, so fn is posted in every case.
void DesktopSocialSdk::AfterFrames(int frames, std::function<void()> fn) {
    std::weak_ptr<bool> alive = m_alive;
    if (frames <= 1) {
        engine::MainThread::post([alive, fn = std::move(fn)] {
            if (alive.lock()) fn();
        });
        return;
    }
    engine::MainThread::post([this, alive, frames, fn = std::move(fn)]() mutable {
        if (alive.lock()) AfterFrames(frames - 1, std::move(fn));
    });
}

void DesktopSocialSdk::Init(std::function<void()> onInitComplete) {
    ++initCalls;
    if (m_initialised) {
        if (onInitComplete) AfterFrames(1, std::move(onInitComplete));
        return;
    }
    // A running wait stops here so that a second poll never replaces the first.
    if (m_initialising || script.initDelaySeconds < 0) return;
    m_initialising = true;
    const double readyAt = engine::Time::realtimeSinceStartupAsDouble() + script.initDelaySeconds;
    // Polled once a frame on the main thread until the delay has passed. The stand-in owns
    // the poll; what is posted holds it weakly, so nothing is left behind when it goes.
    m_initPoll = std::make_shared<std::function<void()>>();
    // The poll contains repost, so a shared pointer in it would make the poll own itself and never
    // be freed.
    std::weak_ptr<std::function<void()>> weak = m_initPoll;
    auto repost = [weak] {
        engine::MainThread::post([weak] {
            if (auto poll = weak.lock()) (*poll)();
        });
    };
    *m_initPoll = [this, readyAt, repost, done = std::move(onInitComplete)] {
        if (m_initialised) return;
        if (engine::Time::realtimeSinceStartupAsDouble() < readyAt) {
            repost();
            return;
        }
        m_initialised = true;
        m_initialising = false;
        if (done) done();
    };
    // Even the first check is posted, so with a delay of 0 the completion still comes after Init
    // has returned.
    repost();
}

AccessToken DesktopSocialSdk::NewToken(int64_t lifetimeSeconds) {
    const int64_t now = engine::WallClock::UtcNowMicros();
    AccessToken t;
    t.TokenString = "standin-" + script.userId + "-" + std::to_string(++m_tokenCounter);
    t.ExpirationTimeUtcMicros = now + lifetimeSeconds * 1000000;
    t.LastRefreshUtcMicros = now;
    t.UserId = script.userId;
    return t;
}

// Sets both halves of IsLoggedIn at once, with no callback and no login counted.
void DesktopSocialSdk::SetLoggedIn(int64_t lifetimeSeconds) {
    m_initialised = true;
    m_token = NewToken(lifetimeSeconds);
}

void DesktopSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                std::function<void(const SocialLoginResult*)> onResult) {
    ++loginRequests;
    // Outcome and lifetime are fixed at the request, so a script change while the answer is
    // pending affects only later logins. The user id is read at delivery.
    const LoginOutcome outcome = script.loginOutcome;
    const int64_t lifetime = script.tokenLifetimeSeconds;
    AfterFrames(script.answerFrames, [this, outcome, lifetime, permissions, onResult = std::move(onResult)] {
        SocialLoginResult result;
        switch (outcome) {
            // Only this case touches the token; a cancelled or failed login leaves an earlier one
            // in place.
            case LoginOutcome::Success:
                m_token = NewToken(lifetime);
                result.RawResult = nlohmann::json{{"user_id", script.userId}, {"granted_permissions", permissions}}.dump();
                break;
            case LoginOutcome::Cancelled:
                result.Cancelled = true;
                result.RawResult = R"({"cancelled":true})";
                break;
            case LoginOutcome::Failed:
                result.Error = "The stand-in login failed";
                result.RawResult = ErrorJson("LoginError", 1, result.Error);
                break;
        }
        // The result lives on this lambda's stack, so the receiver must copy what it wants to
        // keep.
        if (onResult) onResult(&result);
    });
}

void DesktopSocialSdk::LogOut() {
    ++logOuts;
    m_token.reset();
}

void DesktopSocialSdk::RefreshCurrentAccessToken(std::function<void(std::optional<AccessToken>)> onResult) {
    ++refreshRequests;
    const int64_t lifetime = script.refreshedLifetimeSeconds;
    AfterFrames(script.answerFrames, [this, lifetime, onResult = std::move(onResult)] {
        // A refresh renews but never logs in: without a token at delivery, the callback gets an
        // empty optional.
        if (m_token) m_token = NewToken(lifetime);
        if (onResult) onResult(m_token);
    });
}

void DesktopSocialSdk::GraphRequest(const std::string& query, std::function<void(const GraphResult&)> onResult) {
    ++graphRequests;
    graphQueries.push_back(query);
    GraphResult result;
    // "/me?fields=name" splits into the path "me" and the parameters "fields=name". Without a '?'
    // the whole query is the path.
    const size_t q = query.find('?');
    std::string path = query.substr(0, q);
    const std::string params = q == std::string::npos ? "" : query.substr(q + 1);
    if (!path.empty() && path.front() == '/') path.erase(0, 1);

    // The scripted error is tested first, so it is answered even when nobody is logged in.
    if (script.graphError) {
        result.Error = "Graph request failed: " + script.graphError->first;
        result.RawResult = ErrorJson(script.graphError->first, script.graphError->second, result.Error);
    } else if (!IsLoggedIn()) {
        result.Error = "No user is logged in";
        result.RawResult = ErrorJson("OAuthException", 2500, result.Error);
    } else if (path == "me") {
        // The requested fields are not read; name and id are both answered.
        result.ResultDictionary = {{"name", script.userName}, {"id", script.userId}};
        result.RawResult = nlohmann::json{{"name", script.userName}, {"id", script.userId}}.dump();
    } else if (path.size() > 8 && path.compare(path.size() - 8, 8, "/picture") == 0) {
        const std::string id = path.substr(0, path.size() - 8);
        // Each side is settled by itself: the script's size, then the requested one, then 200.
        // With no script size, "width=100" alone gives 100 by 200.
        int w = script.pictureWidth > 0 ? script.pictureWidth : QueryInt(params, "width");
        int h = script.pictureHeight > 0 ? script.pictureHeight : QueryInt(params, "height");
        if (w <= 0) w = 200;
        if (h <= 0) h = 200;
        result.RawResult = nlohmann::json{{"id", id}, {"width", w}, {"height", h}}.dump();
        // The picture travels as PNG, as a network's would.
        if (!script.pictureMissing) result.Texture = engine::Bitmap::LoadMemory(MakePicture(id, w, h).EncodePNG());
    } else {
        result.Error = "Unknown graph path";
        result.RawResult = ErrorJson("GraphMethodException", 100, result.Error);
    }
    AfterFrames(script.graphAnswerFrames, [result = std::move(result), onResult = std::move(onResult)] {
        if (onResult) onResult(result);
    });
}

engine::Bitmap DesktopSocialSdk::MakePicture(const std::string& userId, int width, int height) {
    uint32_t hash = 2166136261u;
    // The unsigned product wraps, and the cast keeps bytes above 127 from being sign-extended, so
    // an id gives the same colour whether char is signed or not.
    for (char c : userId) hash = (hash ^ uint8_t(c)) * 16777619u;
    const float hue = float(hash % 360);
    // A soft colour from the hue (HSV with fixed saturation and value).
    auto hsv = [](float h, float s, float v) {
        const float c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1)), m = v - c;
        float r = 0, g = 0, b = 0;
        if (h < 60) r = c, g = x;
        else if (h < 120) r = x, g = c;
        else if (h < 180) g = c, b = x;
        else if (h < 240) g = x, b = c;
        else if (h < 300) r = x, b = c;
        else r = c, b = x;
        return engine::Color{r + m, g + m, b + m, 1.0f};
    };
    engine::Bitmap bmp(width, height, engine::Bitmap::Pack(hsv(hue, 0.45f, 0.85f)));
    // The figure takes the opposite hue, wrapped into the circle: 300 becomes 480 and then 120.
    const engine::Color figure = hsv(std::fmod(hue + 180.0f, 360.0f), 0.25f, 0.97f);
    // Sizes follow the shorter side. At 200 by 200 the head is centred at y 80 with radius 40 and
    // ends at 120; the body is centred at 204 with radius 80, so it starts at 124 and is cut off
    // by the picture's edge.
    const float s = float(std::min(width, height));
    const float cx = width * 0.5f, headY = height * 0.40f, headR = s * 0.20f;
    const float bodyY = height * 0.40f + s * 0.62f, bodyR = s * 0.40f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Distances to each circle's edge, negative inside. The smaller one joins both shapes,
            // and the clamp turns it into a soft edge one pixel wide: 0.5 outside covers nothing,
            // the edge itself half, 0.5 inside all.
            const float dh = std::hypot(px - cx, py - headY) - headR;
            const float db = std::hypot(px - cx, py - bodyY) - bodyR;
            const float cover = std::clamp(0.5f - std::min(dh, db), 0.0f, 1.0f);
            if (cover > 0) bmp.BlendPixel(x, y, figure, cover);
        }
    return bmp;
}

}  // namespace platform
