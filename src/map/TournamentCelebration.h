// The celebration of a tournament's coin reward over the map: a trophy that drops in, lands
// with a bump before a turning glow and flies off again, the reward's amount at the centre and
// 15 coins that fly one after another into the map's coin panel, whose balance then counts up.
// While it runs the map takes no touches and the screen keeps its orientation; once every coin
// has landed it gives both back, runs its done action and goes. Taken away early (the scene
// leaves, a caller destroys it), it still gives both back and runs its done action once.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace tamrik {

class MapManager;

// What both celebrations share: from Hold until SelfDestroy the overlay is fitted to the camera,
// the map takes no touches and the screen keeps its orientation; Finish gives both back, lets
// the map's balance update again and runs the done action, once.
class MapOverlayHold : public engine::Component {
public:
    struct Fit {
        float scale;
        engine::Vector2 canvasSize;
    };
    // For a camera's view of (2 x size x aspect) by (2 x size): narrower than 13.3 shrinks to
    // the width, lower than 20 shrinks further by the height; ten canvas units per world unit.
    static Fit FitToCamera(float orthographicSize, float aspect);

    void SelfDestroy();
    // Taken away early, it still gives the map back and runs its done action (when the game
    // quits nothing waits for the end any more).
    void OnDestroy() override;

protected:
    void Hold(engine::Camera* camera, MapManager* map, std::function<void()> done);
    void Finish();

    engine::Ref<engine::Camera> m_camera;
    engine::Ref<MapManager> m_map;
    std::function<void()> m_done;
    bool m_destroyed = false;
};

// The full-screen overlay of a booster reward: it holds the map's touches and the screen's
// orientation from Init until its animation ends in SelfDestroy.
class TournamentBoosterRewardCelebration : public MapOverlayHold {
public:
    static constexpr float kOutSeconds = 1.6f;
    static constexpr float kEndSeconds = 2.0f;

    static TournamentBoosterRewardCelebration* Create();
    void Init(engine::Camera* camera, MapManager* map, std::function<void()> done);
    // Called by the overlay's animation.
    void PlayTournamentRewardInSfx();
    void PlayTournamentRewardOutSfx();
};

class CelebrationScript;

// The trophy's animation: one animator state whose timeline carries the trophy's events; the
// trophy and its glow are posed from the state's time each frame, so the look and the events
// never drift apart.
class CelebrationBodyScript : public engine::Component {
public:
    static constexpr const char* kController = "TournamentCelebrationBody";
    static constexpr const char* kState = "Celebrate";
    // The timeline, in seconds: the trophy drops in, lands, holds and leaves; all of it within
    // the time the last coin needs to land (0.22 + 0.4 + 14 x 0.07 s).
    static constexpr float kHitAt = 0.3f;
    static constexpr float kLeaveAt = 1.1f;
    static constexpr float kLength = 1.5f;
    // Where the trophy stands over the centre and its size, in the overlay's units (the
    // overlay is fitted to a view of 13.3 x 20 of them).
    static constexpr float kTrophyY = 4.0f;
    static constexpr float kTrophySize = 2.4f;

    struct Pose {
        engine::Vector3 scale;  // the trophy's
        float y;                // over kTrophyY
        float rotation;         // degrees about z
        float alpha;            // the trophy's
        float glowScale;
        float glowAlpha;
    };
    // The trophy's look `seconds` into the animation (the end pose past its length).
    static Pose PoseAt(float seconds);

    engine::Ref<CelebrationScript> Celebration;
    engine::Ref<engine::Animator> BodyAnimator;
    engine::Ref<engine::SpriteRenderer> TrophyRenderer;
    engine::Ref<engine::SpriteRenderer> GlowRenderer;

    // The body with its trophy and glow under the overlay; the animation starts at its next
    // frame.
    static CelebrationBodyScript* Create(CelebrationScript* celebration);
    // The animation's events.
    void TrophyAppear();
    void TrophyHit();
    void TrophyLeave();
    void GenerateAndSendCoins();
    void FinishAnim() {}

    void LateUpdate() override;

private:
    static void Register();
    void Apply(const Pose& pose);
    float m_glowAngle = 0;
};

class CelebrationScript : public MapOverlayHold {
public:
    static constexpr int kCoinCount = 15;
    static constexpr float kTravelBase = 0.4f;
    static constexpr float kTravelStep = 0.07f;
    static constexpr float kHopSeconds = 0.22f;
    static constexpr float kArrivalSeconds = 0.15f;
    static inline const engine::Vector3 kControlBase{-3.0f, -8.0f, 0.0f};

    engine::Ref<engine::GameObject> CoinCenter;
    engine::Ref<engine::ui::Text> OrderText;
    engine::SpritePtr CoinSprite;
    engine::Ref<CelebrationBodyScript> BodyScript;

    // The overlay with its centre point, under no parent, at the origin.
    static CelebrationScript* Create();
    void Init(engine::Camera* camera, MapManager* map, int order, int balanceAfter, int rewardCoins,
              std::function<void()> done);
    void StartSendingCoins();
    void AnimationCompleted() {}

    int arrived() const { return m_arrived; }
    void Update() override;

private:
    void CoinArrived();

    int m_order = 0;
    int m_balance = 0;
    int m_reward = 0;
    int m_arrived = 0;
    bool m_sending = false;
};

}  // namespace tamrik
