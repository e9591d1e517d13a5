// The player's avatar on the map: it stands above the stop of the highest reached level, walks
// stop by stop to a newly unlocked level after a first-time win, and opens the next pre-level
// dialog when tapped. When it is scrolled off screen, the indicator at the top or bottom edge
// points to it and brings the map back to it when tapped.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace tamrik {

class MapManager;
class MapPageManager;
class PlayerIndicator;
class RouteStop;

enum class PlayerAvatarState { Steady = 0, WillMove = 1, Moving = 2 };

class MapPlayer : public engine::Component {
public:
    static constexpr const char* kTag = "MapUserAvatar";
    static constexpr float MapPlayerSpeed = 1.8f;  // world units per second
    static constexpr float PlayerDelay = 0.0f;
    static constexpr float PreLevelDelay = 0.5f;
    static constexpr float kAboveStop = 1.05f;
    static constexpr float kBelowLeague = 1.0f;

    // Tests false once the map manager is gone (a scene change, a test that removes it).
    engine::Ref<MapManager> CurrentMapManager;
    MapPageManager* CurrentMapPageManager = nullptr;
    engine::Ref<PlayerIndicator> Indicator;
    std::vector<engine::Ref<engine::GameObject>> CrownList;
    engine::Ref<RouteStop> CurrentLevelStop;

    PlayerAvatarState State() const { return m_state; }
    void PrepareForLevelUp() { m_state = PlayerAvatarState::WillMove; }
    // The walk after a first-time win, from the stop of level - 1 to the stop of level.
    engine::Routine MoveToLevelStop(int level, bool won = true);
    void MoveToLevelStopInstanty(int level);
    // The glide up to the league page when the player joins the league.
    engine::Routine MoveToLeague(engine::GameObject* leaguePage);
    void MoveToStopInstantly(RouteStop* stop);
    void MoveToLeagueInstanty(engine::GameObject* leaguePage);
    void OnTouchedToPlayer();
    // A prize flown from the interface to the avatar, or to the indicator while that shows.
    void ReceiveGiftFromUi(engine::GameObject* rewardImage, engine::GameObject* rewardParticle,
                           std::function<void()> onComplete);
    engine::Ref<engine::ParticleSystem> RewardParticleSystem;
    // One step to the next stop: its duration in seconds, -1 without a next stop.
    float Step();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void PutOn(RouteStop* stop);
    void UpdateIndicator(bool animated);
    void CrownEventFinished();
    engine::Routine GiftFlight(engine::Ref<engine::GameObject> image, engine::Ref<engine::GameObject> particle,
                               std::function<void()> onComplete);
    PlayerAvatarState m_state = PlayerAvatarState::Steady;
    bool m_preLevelOpened = false;
    bool m_listening = false;
};

// The arrow at the screen's edge that points to the avatar while it is off screen.
class PlayerIndicator : public engine::Component {
public:
    enum class Direction { Top = 0, Bottom = 1 };
    enum class State { Intro = 0, Idle = 1, Outro = 2, Hidden = 3 };
    static constexpr float kSafeDistance = 60.0f;  // screen pixels beyond the edge
    // From the view's edge to the indicator's centre, in interface units: at the bottom edge,
    // and at the top, where the top bar takes the first 1.2 units.
    static constexpr float kEdgeClearance = 0.9f;
    static constexpr float kTopBarClearance = 2.05f;

    // Tests false once the map manager is gone (a scene change, a test that removes it).
    engine::Ref<MapManager> CurrentMapManager;
    MapPageManager* CurrentMapPageManager = nullptr;
    engine::Ref<engine::GameObject> Frame;  // shown while the indicator is
    engine::Ref<engine::ParticleSystem> RewardParticle;

    State CurrentState() const { return m_state; }
    Direction direction() const { return m_direction; }
    void Init(Direction direction, bool animated);
    void Hide();
    void OnClicked();
    // Where the indicator stands: the top or bottom centre of the interface camera's view.
    void Arrange();
    void OnMouseUpAsButton() override { OnClicked(); }

private:
    engine::Routine LoadAndHide(int level);
    Direction m_direction = Direction::Top;
    State m_state = State::Hidden;
    bool m_busy = false;
};

}  // namespace tamrik
