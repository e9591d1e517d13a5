/*
 * Supports the social screens with a badge lookup, a helper that shows the player's name and badge
 * and polls the connection, a tolerant reader of error replies, and an inbox counter with a hit
 * effect. The helper registers itself in Awake, and RefreshUser works through that instance, doing
 * nothing when there is none. The inbox tab reads its count from the stored inbox and hides its
 * badge at zero.
 */
#include "ui/SocialHelper.h"

#include <random>
#include <regex>

#include "backend/NetworkHelper.h"
#include "core/LogManager.h"
#include "core/pool/GenericObjectPoolExtensions.h"
#include "data/InboxDAO.h"
#include "data/LevelHelper.h"
#include "data/PlayerPrefsText.h"
#include "data/UserIdHelper.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "ui/SharedImageLibrary.h"
#include "core/Random.h"

namespace tamrik {

// ---- Badges ----

void Badges::Awake() {
    // Cleared first so the map mirrors the current list. When two sprites share a name, the later
    // one wins.
    m_byName.clear();
    for (const engine::SpritePtr& s : BadgeSprites)
        if (s) m_byName[s->name()] = s;
}

engine::SpritePtr Badges::GetBadge(const std::optional<std::string>& name) const {
    if (!name) return DefaultSprite;
    auto it = m_byName.find(*name);
    // An unknown name falls back to the default sprite, just as a missing name does.
    return it == m_byName.end() || !it->second ? DefaultSprite : it->second;
}

engine::SpritePtr Badges::GetRandomBadge() const {
    // Keeps the draw below from being asked for a number out of zero and indexing an empty list.
    if (RandomBadges.empty()) return nullptr;
    static RunRandom<> draws;
    return RandomBadges[size_t(draws.get().Next(int(RandomBadges.size())))];
}

// ---- SocialHelper ----

void SocialHelper::Awake() { s_instance = this; }

void SocialHelper::OnDestroy() {
    m_destroyed = true;
    // Clears the shared instance only if it is still this one, so a newer helper that has already
    // registered keeps its place.
    if (s_instance.get() == this) s_instance = nullptr;
}

void SocialHelper::RefreshUser() {
    SocialHelper* panel = Instance();
    if (!panel) return;
    UserIdHelper& ids = UserIdHelper::Instance();
    if (panel->PlayerNameText) panel->PlayerNameText->setText(ids.NickName().value_or(""));
    if (panel->BadgeIcon && panel->BadgesDictionary) panel->BadgeIcon->setSprite(panel->BadgesDictionary->GetBadge(ids.Avatar()));
}

void SocialHelper::StartSocialHelper() {
    if (m_started) return;
    // Needs level 20 or higher won (19 is refused) and a positive user id. m_started stays false
    // on refusal, so a later call can succeed.
    if (LevelHelper::Instance().GetHighestLevelUserWon() < 20 || UserIdHelper::Instance().UserId() <= 0) return;
    m_started = true;
    StartRoutine(ConnectionCheck());
}

engine::Routine SocialHelper::ConnectionCheck() {
    while (!m_destroyed) {
        // Counts failures in a row: ten failed checks stand for roughly 3.3 seconds offline, and
        // one good check resets the count to 0.
        if (NetworkHelper::IsThereConnection()) m_offlineChecks = 0;
        else ++m_offlineChecks;
        co_yield engine::WaitSeconds(0.33);
    }
}

engine::Routine SocialHelper::LoadingRoutine() {
    co_yield engine::WaitSeconds(5.0);
    // Acts as a timeout: if the loading state was already cleared during the five seconds, the
    // icon is left alone.
    if (m_loadingShown) {
        m_loadingShown = false;
        if (LoadingIcon) LoadingIcon->Hide();
    }
}

// Sends nothing itself: it returns the message without markup and outer whitespace, or an empty
// string when nothing is left.
std::string SocialHelper::SendChatMessage(const std::string& message) {
    // [\s\S] also matches line breaks, which a dot would not, and the lazy *? stops at the first
    // closing mark, so text between two comments survives.
    static const std::regex comment("<!--[\\s\\S]*?-->");
    // A letter must follow the bracket, so "<b>hi</b>" becomes "hi" while "2 < 3" and "<3" stay as
    // typed.
    static const std::regex tag("</?[a-z][a-z0-9]*[^<>]*>");
    std::string text = std::regex_replace(message, comment, "");
    text = std::regex_replace(text, tag, "");
    const size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    const size_t e = text.find_last_not_of(" \t\r\n");
    // Both ends are inclusive, hence the +1: "  hi " gives b = 2 and e = 3, a length of 2.
    return text.substr(b, e - b + 1);
}

void SocialHelper::RequestInboxEnded(bool success, const std::string& sender, const std::string& messageId, int64_t) {
    if (!success || sender.empty()) return;
    // A reply with a message id is only logged here; one without an id leaves a stored mark for
    // its sender.
    if (!messageId.empty()) {
        LogManager::Debug(LogTags::FillInboxAction, "Adding life from {0} Id:{1} Current counts are: Daily:{2} Social:{3}", sender,
                          messageId, InboxDAO::Instance().GetCountByType(1), InboxDAO::Instance().GetCountByType(0));
        return;
    }
    const std::string key = "Inbox_Error_" + sender;
    // One mark per sender is enough, so a repeat skips both the write and the save.
    if (!PlayerPrefsText::HasKey(key)) {
        PlayerPrefsText::SetInt(key, 1);
        PlayerPrefsText::Save();
    }
}

// ---- SocialError ----

SocialError::SocialError(const nlohmann::json& values) {
    // Accepts a JSON number or a numeric string, so 42 and "42" read alike. A missing key, another
    // type, or text that stoll rejects or finds out of range gives 0, which can't be told apart
    // from a sent 0.
    auto number = [&](const char* key) -> int64_t {
        if (!values.is_object() || !values.contains(key)) return 0;
        const nlohmann::json& v = values.at(key);
        if (v.is_number()) return v.get<int64_t>();
        if (v.is_string()) {
            try {
                return std::stoll(v.get<std::string>());
            } catch (const std::exception&) {
                return 0;
            }
        }
        return 0;
    };
    // Only real strings are taken; a number or null here gives an empty string instead of
    // throwing.
    auto text = [&](const char* key) -> std::string {
        if (values.is_object() && values.contains(key) && values.at(key).is_string()) return values.at(key).get<std::string>();
        return "";
    };
    ErrorNo = int32_t(number("errNo"));
    ErrorMessage = text("errorMsg");
    Host = text("host");
    Level = int32_t(number("level"));
    Time = number("time");
    TeamId = int32_t(number("teamId"));
    UserId = int32_t(number("userId"));
    ServerTime = number("serverTime");
}

std::string SocialError::ToString() const {
    return "ErrorNo: " + std::to_string(ErrorNo) + ", ErrorMessage: " + ErrorMessage;
}

// ---- InboxTab ----

void InboxTab::Awake() { UpdateToCurrentCount(); }

void InboxTab::UpdateToCurrentCount() { UpdateCount(InboxDAO::Instance().GetCount()); }

void InboxTab::UpdateCount(int count) {
    if (InboxCountText) {
        InboxCountText->setText(std::to_string(count));
        InboxCountText->gameObject()->SetActive(count > 0);
    }
    if (InboxCountBackground) InboxCountBackground->gameObject()->SetActive(count > 0);
}

void InboxTab::PlayHitAnimation() {
    const int frame = engine::Time::frameCount();
    // Ignores hits in the same or the next frame: after one at frame 100, 101 is dropped and 102
    // plays.
    if (frame < m_lastHitFrame + 2) return;
    m_lastHitFrame = frame;
    if (InboxButton) {
        engine::Transform* button = InboxButton->transform();
        // A hit can interrupt an earlier pop part-way, so the button goes back to full size before
        // the new one starts.
        button->setLocalScale({1, 1, 1});
        if (m_hit) m_hit->Kill();
        m_hit = engine::Tweens::NewSequence();
        m_hit->Insert(0.0f, engine::Tweens::Scale(button, 0.9f, 0.1f));
        // Starts as the shrink ends: down to 0.9 by 0.1 s, back to 1 by 0.2 s.
        m_hit->Insert(0.1f, engine::Tweens::Scale(button, 1.0f, 0.1f));
    }
    if (!LifeCollectParticle) return;
    engine::GameObject* burst = GenericObjectPoolExtensions::Spawn(LifeCollectParticle);
    if (!burst) return;
    auto* particles = burst->GetComponent<engine::ParticleSystem>();
    if (!particles) return;
    if (InboxButton) burst->transform()->setPosition(InboxButton->transform()->position());
    particles->Play();
    engine::Ref<engine::GameObject> ref = burst;
    // Returns the burst after one second. The Ref covers an object destroyed meanwhile, and the
    // particles stop first so that the pool doesn't receive a playing effect.
    Invoke("RecycleLifeParticle", [ref] {
        if (!ref) return;
        if (auto* ps = ref->GetComponent<engine::ParticleSystem>()) ps->Stop();
        GenericObjectPoolExtensions::Recycle(ref.get());
    }, 1.0f);
}

}  // namespace tamrik
