// The shooter as the balls and paths see it: the current ball (ready to fire) and the next one,
// the colours still on the paths, the predefined first balls, the booster hold, and loading a
// new ball from the shooter pool. Aiming, firing, swapping and moving between shooter places
// build on this.
#pragma once

#include <optional>
#include <vector>

#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "level/Vector2Serializer.h"
#include "level/WBallType.h"
#include "engine/StaticState.h"

namespace engine {
class Animator;
class SkeletonPlayer;
class BoxCollider2D;
class ParticleSystem;
}

namespace tamrik {

class WBall;
class WShooterReplaceArea;

class WShooter : public engine::Component {
public:
    static WShooter* instance() { return s_instance.get(); }

    engine::Transform* nextBallToShootRoot = nullptr;
    engine::Transform* currentBallToShootRoot = nullptr;
    engine::Ref<WBall> currentBallToShoot;
    engine::Ref<WBall> nextBallToShoot;
    // The colours still on the paths.
    std::vector<WBallType> typeOfballsLeft;
    // The level's predefined shooter balls, taken from the front.
    std::optional<std::vector<WBallType>> predefinedShooterBalls;
    int ballsShooted = 0;
    bool tutorialAcitve = false;
    bool boosterBlocking = false;
    Random random;

    // The shooter's base (it never turns); copies of it mark the replace areas.
    engine::GameObject* postolje = nullptr;
    engine::Vector3 moveTarget{};
    engine::ParticleSystem* dustParticles = nullptr;
    engine::ParticleSystem* trailParticles = nullptr;
    // The touch areas whose release fires; off during the level's start.
    std::vector<engine::BoxCollider2D*> inputColliders;
    const engine::Template* replaceAreaTemplate = nullptr;
    engine::Transform* replaceAreaRoot = nullptr;
    bool isMoving = false;
    float moveDistance = 0.0f;
    WShooterReplaceArea* currentReplaceArea = nullptr;
    std::vector<engine::GameObject*> replaceAreaList;
    engine::Animator* animator = nullptr;
    // The shooter's skeletal animation: "breath" while it waits, "attack" at a shot.
    engine::SkeletonPlayer* ShooterAnimation = nullptr;

    static constexpr const char* ShooterIdleAnimationId = "breath";
    static constexpr const char* ShooterAttackAnimationId = "attack";
    // World units per second of a jump between replace areas.
    static constexpr float kJumpSpeed = 13.0f;

    // Every block on shooting is off.
    bool CanShoot() const;
    // Fires the current ball; false when shooting is blocked or a booster went off instead.
    bool ShotCurentBall();
    // The current and next ball change places.
    void ReplaceBallForShootAndCurrentBall();
    // Turns the shooter toward a screen point.
    void SetRotationOfShooter(engine::Vector3 screenPoint);
    // Blocks shooting for half a second.
    void DisableShooterForASecond();
    // The shooter's place, or its replace areas when the level has several (editor pixels).
    void SetShooterPositions(const std::vector<Vector2Serializer>& positions);
    // Jumps to another replace area.
    void ReplaceShooter(WShooterReplaceArea* area);
    void MoveTowardsReplaceArea();
    void ShooterDust();
    // A shooter place in world units: converted from editor pixels and turned like the paths.
    static engine::Vector3 ShooterPlace(const Vector2Serializer& p);

    // The next ball moves up to be the current one and a new next ball is made.
    void CreateBallForShooter();
    // A new next ball from the shooter pool.
    void CreateNextBallForShooter();
    // The plain colours below 180 of every path ball, in first-seen order.
    std::vector<WBallType> GetBallsOnScreen() const;
    // A shooter ball whose colour has left the paths is replaced.
    void CheckIsMyBallInBallsLeft();
    bool CarriesBooster() const;
    bool IsShotInFlight() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    static void ResetStatics() { s_instance = nullptr; }

private:
    bool CheckCarriedBooster();
    engine::Routine DustRoutine();
    // Track 0 loops "breath".
    void Breathe();
    // A shown copy of the base (at 0.94 of its size) under a replace area.
    void CopyBaseUnder(engine::GameObject* area);
    void Hold(WBall* ball, engine::Transform* root, engine::Vector3 scale);
    // The landing moment of "ShooterTranslate", bound to ShooterDust.
    int m_landingHandler = -1;
    static inline engine::Ref<WShooter> s_instance;
};

TAMRIK_RESET_STATICS(WShooter);

}  // namespace tamrik
