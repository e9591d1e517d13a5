// The boss of a boss level: a character standing on one of several stands on the playfield.
// Shot balls that reach the boss take one health point from its stand and score a fixed number
// of points; the boss teleports between the stands (on a timer of forward play, or after every
// hit when the level says so), a stand without health is destroyed and the level is won when
// none is left. The teleport itself lands on an animation event of the character.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "level/Vector2Serializer.h"
#include "engine/StaticState.h"

namespace engine {
class Animator;
class GameObject;
class SkeletonPlayer;
}  // namespace engine

namespace tamrik {

class WBall;
class WVaduvorStand;

class WVaduvor : public engine::Component {
public:
    struct VaduvorData {
        struct VaduvorInstance {
            engine::Vector2 position;  // world units
            int health = 0;            // hits still needed
        };
        // The stands still standing, in level-file order.
        std::vector<VaduvorInstance> instances;
        // Mean seconds of forward play between timed jumps; 0 switches them off.
        float randomJumpTime = 0.0f;
        bool vaduvorJumpOnEveryHit = false;
    };

    enum class BossMoveState : int { FLYING = 1, STANDING = 2 };

    // Skeleton animations of the character.
    static constexpr const char* BossHitAnimationId = "shouji";
    static constexpr const char* BossIdleAnimationId = "daiji";
    static constexpr const char* BossDeadnimationId = "siwang";
    static constexpr const char* BossAttackAnimationId = "gongji";
    // Animator states of the character and the stands.
    static constexpr const char* kTeleportOutState = "VaduvorBossLevel_Teleport_out";
    static constexpr const char* kTeleportInState = "VaduvorBossLevel_Teleport_in";
    static constexpr const char* kJumpState = "VaduvorBossLevel_jump";
    static constexpr const char* kHitState = "VaduvorBossLevel_hit";
    static constexpr const char* kIdleState = "VaduvorBossLevel_idle";
    static constexpr const char* kLoseState = "VaduvorBossLevel_vaduvorLose";
    static constexpr const char* kStandDestroyState = "StandDestroy";

    // A shot ball this close to the character (ball radius 0.32 plus the boss's 0.55) hits it.
    static constexpr float kHitDistance = 0.87f;
    // Depth of the boss in front of its stand.
    static constexpr float kBossDepth = -3.0f;

    // ---- Class-wide state -------------------------------------------------------------
    // The boss of the level in play; none outside boss levels.
    static inline std::optional<VaduvorData> vaduvorData;
    // The stand the boss is on or flies to.
    static inline int currentVaduvorInstanceIndex = 0;
    // Hits in this level.
    static inline int vaduvorHitCounter = 0;
    // Stands destroyed since the process started (logged only).
    static inline int removedStandCount = 0;
    // The boss's draws: stands to jump to, jump times, the idle jump's interval (tests may
    // script it); made on first use, so it takes its seed from the running engine.
    static inline std::unique_ptr<RandomSource> random;
    static RandomSource& Draws();

    // The boss controller of the scene, or null.
    static WVaduvor* Instance() { return s_instance.get(); }

    // Takes the boss of the level in play: the stand places of the path file (editor pixels)
    // and the level file's flags and healths per place, its mean jump time and jump-on-hit flag.
    // A stand whose place is unused or whose health is not above 0 is left out. Outside boss
    // levels, or without places, flags or healths, the level has no boss.
    static void LoadData(const std::vector<Vector2Serializer>& positions, const std::optional<std::vector<bool>>& used,
                         const std::optional<std::vector<int>>& healths, int randomJumpTime, bool jumpOnEveryHit);
    // Stands still standing (0 without a boss).
    static int GetNumerOfStandsLeft();
    // The boss plays its defeat at the level's win; its animation then opens the level-complete
    // popup. False when the scene has no boss character to play it.
    static bool ShowDefeat();
    // A stand place of the path file in world units.
    static engine::Vector2 StandPlaceToWorld(const Vector2Serializer& place);
    static void ResetStatics();

    // ---- Scene object -----------------------------------------------------------------
    const engine::Template* instanceStand = nullptr;
    const engine::Template* instanceVaduvorCharacter = nullptr;
    // The stand objects, parallel to vaduvorData->instances.
    std::vector<engine::Ref<engine::GameObject>> InstancesStandInGame;
    std::vector<engine::Ref<engine::GameObject>> InstancesRemovedStandInGame;
    // Per stand, 1 / its starting health: the health bar's share of one hit.
    std::vector<float> initialHealthIncrement;
    engine::Ref<engine::GameObject> VaduvorCharactedInGame;
    engine::Animator* VaduvorCahracterAnimator = nullptr;
    // The character's skeleton, hidden until its first teleport in.
    engine::SkeletonPlayer* BossCahracterAnimation = nullptr;
    // Where the boss goes: the current stand at the boss's depth.
    engine::Vector3 targetPosition;
    BossMoveState moveState = BossMoveState::FLYING;
    // Forward-play time of the next timed jump; 0 for none.
    float nextJumpTime = 0.0f;
    int pointsPerHit = 0;
    // Clock and interval of the idle jump animation.
    float time = 0.0f;
    float vaduvorJumpInterval = 5.0f;
    bool started = false;
    bool bossShown = false;
    bool tutorialAgainAlreadyCreated = false;

    // Reopens the shoot-the-boss tutorial, once per boss level, 0.45 s later.
    void CreateTutorialAgain();
    // The character's teleport lands (an animation event of the character): the boss appears
    // at its target and plays its arrival.
    void FlyTowardsNextStand();
    // The stand the boss is on (or flies to), or null.
    WVaduvorStand* CurrentStand() const;
    // Shot-ball test of one frame; public for the frame's own order and for checks.
    void CheckForHit();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Uniform over every stand, or over every stand but the current one.
    int PickAnyStand() const;
    int PickAnotherStand() const;
    // Sets off toward the stand at `index`; false (with the target kept) when it cannot be read.
    bool FlyTo(int index);
    void Arrive();
    void StandDestroyed(int index);
    engine::GameObject* MakeStand(const VaduvorData::VaduvorInstance& instance);
    engine::Routine WinkLater(float seconds);
    engine::Routine TutorialAgainRoutine();

    // The defeat was asked for: nothing may play over it, even before the animator starts it.
    bool m_defeated = false;

    static inline engine::Ref<WVaduvor> s_instance;
};

TAMRIK_RESET_STATICS(WVaduvor);

}  // namespace tamrik
