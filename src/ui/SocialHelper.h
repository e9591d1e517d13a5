// The social panel and its small views: the player's nickname and badge, the badge library,
// the social service's error record, the map's inbox tab with its badge and hit animation,
// and the records of the players' leaderboard rows. Team features are not in this game: the
// panel's team, chat and inbox requests do nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/LeaderboardEntities.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Sequence.h"

namespace engine {
class GameObject;
class Template;
class Transform;
class SpriteRenderer;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace tamrik {

class SocialLoading;

enum class SocialState : int {
    NotJoinedToAnyTeam = 0,
    JoinedToTeam = 1,
    TooEarly = 2,
    NoConnection = 3,
    Loading = 4,
    ChangingHost = 5,
    Maintenance = 6,
};

class Badges : public engine::Component {
public:
    std::vector<engine::SpritePtr> BadgeSprites;
    std::vector<engine::SpritePtr> RandomBadges;
    engine::SpritePtr DefaultSprite;
    engine::SpritePtr BlankSprite;

    void Awake() override;
    // The sprite of that name; DefaultSprite for an absent or unknown name.
    engine::SpritePtr GetBadge(const std::optional<std::string>& name) const;
    engine::SpritePtr GetRandomBadge() const;

private:
    std::map<std::string, engine::SpritePtr> m_byName;
};

class SocialHelper : public engine::Component {
public:
    static constexpr float WaitFocusLoading = 4.0f;

    engine::Ref<Badges> BadgesDictionary;
    engine::Ref<engine::GameObject> subTabNotJoinedToTeam, subTabJoinedToTeam, subTabNotAvilableYet, subTabNoInternet;
    engine::Ref<engine::GameObject> NoInternetIcon, MaintenanceIcon;
    engine::Ref<engine::ui::Text> NoInternetTitleText, NoInternetInfoText;
    engine::Ref<SocialLoading> LoadingIcon;
    engine::Ref<engine::ui::Text> PlayerNameText;
    engine::Ref<engine::SpriteRenderer> BadgeIcon;

    static SocialHelper* Instance() { return s_instance.get(); }
    // With a panel present: the identity's nickname and the badge of its avatar.
    static void RefreshUser();

    void Awake() override;
    void OnDestroy() override;

    // Once per panel, from highest won level 20 with a back-end user: counts the checks
    // without a connection every 0.33 s while the panel exists.
    void StartSocialHelper();
    // Strips markup tags and comments from the message; nothing is sent (no chat).
    static std::string SendChatMessage(const std::string& message);
    void RequestInboxEnded(bool success, const std::string& sender, const std::string& messageId, int64_t time);

    // Team features that are not in this game.
    void Disconnectted() {}
    void RequestInbox() {}
    void RequestCreateTeam() {}
    void RequestLevelUpdate() {}
    void CreateTeamEnded() {}
    void RequestLeaveTeam() {}
    void EditTeamRequest() {}
    void EditTeamResponse() {}
    void SwitchState(SocialState) {}
    void RequestSearchTeams() {}
    void FetchSuggestedTeams() {}

    bool started() const { return m_started; }
    int offlineChecks() const { return m_offlineChecks; }
    bool destroyed() const { return m_destroyed; }

private:
    engine::Routine ConnectionCheck();
    engine::Routine LoadingRoutine();

    static inline engine::Ref<SocialHelper> s_instance;
    bool m_started = false;
    bool m_loadingShown = false;
    bool m_destroyed = false;
    int m_offlineChecks = 0;
};

struct SocialError {
    int32_t ErrorNo = 0;
    std::string ErrorMessage;
    std::string Host;
    int32_t Level = 0;
    int32_t TeamId = 0;
    int64_t ServerTime = 0;
    int64_t Time = 0;
    int32_t UserId = 0;

    SocialError() = default;
    explicit SocialError(const nlohmann::json& values);
    std::string ToString() const;
};

class InboxTab : public engine::Component {
public:
    engine::Ref<engine::GameObject> InboxButton;
    engine::Ref<engine::ui::Text> InboxCountText;
    engine::Ref<engine::SpriteRenderer> InboxCountBackground;
    engine::Template* LifeCollectParticle = nullptr;

    void Awake() override;
    void UpdateToCurrentCount();
    void UpdateCount(int count);
    // A squeeze of the button and a burst of the life particle; hits in the same or the next
    // frame play once.
    void PlayHitAnimation();

private:
    engine::Sequence::Ptr m_hit;
    int m_lastHitFrame = -1000;
};

struct PlayersLeaderboardScrollItemData {
    PlayersLeaderboardEntity Entity;
    int32_t OrderNo = 0;
    PlayersLeaderboardScrollItemData(PlayersLeaderboardEntity entity, int32_t orderNo)
        : Entity(std::move(entity)), OrderNo(orderNo) {}
};

// An identity-card verification reply (nothing in the game makes or reads one).
struct VerifyIdcardInfo {
    std::string area, sex, birthday;
};
struct VerifyIdCardResult {
    std::string realname, idcard;
    bool isok = false;
    VerifyIdcardInfo IdCardInfor;
};
struct VerifyIdcardResponse {
    int32_t error_code = 0;
    std::string reason;
    VerifyIdCardResult result;
};

}  // namespace tamrik
