// Firework balls: like a mine, a firework goes off when a shot hits it or lands right beside
// it, takes the ball next to it on each side and carries the blast on through fireworks
// beside it; hit by a shot it also sends homing flyers at up to five random plain balls. The
// level brings `fireworkPercent` of them (a count despite its name), spread over its
// insertion time. This component sits on the firework's visual (a child named
// "MineBall(Clone)" of the firework ball) and rolls its look every fixed tick unless the game
// is paused; the visual removes itself when it is hidden.
#pragma once

#include <memory>
#include <vector>

#include "core/Random.h"
#include "engine/StaticState.h"
#include "level_features/CountedSpecialBall.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"

namespace engine {
class MeshRenderer;
}

namespace tamrik {

class WBall;

class WFireworkBall : public engine::Component, public CountedKindStatics<SpecialKind::Firework> {
public:
    // The visual's copy under its ball carries the mine graphic's name.
    static constexpr const char* kGraphicName = "MineBall(Clone)";
    static constexpr int kMaxFlyers = 5;

    engine::Ref<engine::GameObject> parent;
    engine::Ref<WBall> parentBall;
    engine::Ref<engine::MeshRenderer> ballBack;
    float tempBAllSpeed = 0.0f;
    float rollingSpeed = 0.005f;
    // The firework has shown its explosion.
    bool isDestory = false;

    // A shot ball was inserted at the seam after the node's chain: a firework right beside it
    // goes off with the shot ball. True when it did and the shot is accounted for.
    static bool CheckFirework(WChainOfChains::ChainNode* node, bool addingAfter);
    // The shot hit the firework at `hitNode`: the blast as a mine's, then the flyers.
    static void Explode(WBall* shot, const WChain::NodePtr& hitNode);
    // Whether the new path ball becomes (or stays) a firework; the hook dresses it itself.
    static bool AddFireworkSprite(WBall* ball);
    // The firework's explosion effect, once per firework.
    static void DoFireworkExplosion(engine::Transform* ballTransform);
    // Called by the explosion's animation: the delayed destructions are due.
    void DestructionExecution();

    // How many flyers a firework sends among `candidates` plain balls: five when there are
    // more than five, half (rounded down) of two to five, one of one.
    static int FlyerCount(int candidates);
    // Flyers from `position` to random plain balls of the level (`count` is not used).
    static void ApplyActionToRandomBalls(engine::Vector3 position, int count = 0);

    // Mean seconds of level clock between two of them; 0 when the level has none.
    static inline float& fireworkAverageShow = schedule.averageShow;
    // The next may come once the level clock has passed this.
    static inline float& nextCreationTime = schedule.nextCreationTime;
    // The schedule back to its start (a new generator on next use).
    static void ResetStatics() { schedule = {}; }

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    // Makes the ball a firework: its look and its count.
    static void AttachFirework(WBall* ball);
};

TAMRIK_RESET_STATICS(WFireworkBall);

}  // namespace tamrik
