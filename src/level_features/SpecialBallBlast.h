// The steps the exploding path balls (mine, firework, start bomb, start rocket) share: the
// gap bonus of the shot, the burst of a plain shot ball that set one off, the run of balls a
// blast takes along its chain, and the strike bonus at the ball the shot touched.
#pragma once

#include <functional>

#include "engine/Math.h"
#include "level/WBallType.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"

namespace tamrik {

class WBall;

class SpecialBallBlast {
public:
    static constexpr float kBlastDelay = 0.2f;

    // The gap bonus between the flying shot ball and the ball waiting in the shooter (both must
    // exist); the gaps are recorded first.
    static void GapStep();
    // A plain shot ball (type 20 or below) bursts in its colour and goes back to the shooter's
    // pool, and the level has no flying ball: 1. Any other shot ball stays: 0.
    static int BurstShotBall(WBall* shot);
    // True when the level has a flying shot ball and a ball waiting in the shooter.
    static bool ShotAndShooterBall();
    // The strike bonus at the ball the shot touched, when there is one.
    static void StrikeAtCollidedBall();

    // A blast running along a chain from `from` (not included) toward its start (`backwards`)
    // or its end. Each ball on the way is offered the blast's delayed destruction (ice and gum
    // take it in its place); the run stops at a ball no blast destroys, and after any ball not
    // of `kind`; a ball of `kind` is handed to `setOff` and the run goes on past it.
    struct Run {
        int count = 0;
        engine::Vector3 positionSum = engine::Vector3::zero();
    };
    static Run BlastAlongChain(WChain::Node* from, bool backwards, WBallType kind,
                               const std::function<void(WBall*)>& setOff);

    // A shot touched a ball of `kind` at `hitNode` (a mine, a start rocket): the gap bonus, the
    // burst of a plain shot, the touched ball marked, the blast run both ways along its chain,
    // and everything it took (plus `bonusBalls`) reported as destroyed.
    static void HitBlast(WBall* shot, const WChain::NodePtr& hitNode, WBallType kind,
                         const std::function<void(WBall*)>& setOff, int bonusBalls);

    // The blast of a shot ball landing beside a ball of `kind` at a seam: the run from `first`
    // (the kind's ball next to the shot) onward. Balls of `kind` are marked at once, balls
    // already marked stay so, others take the delayed destruction; it stops as BlastAlongChain.
    static void SeamRun(WChain::Node* first, bool backwards, WBallType kind, const std::function<void(WBall*)>& setOff);

    // A shot landing at the seam after `node`'s chain (`addingAfter`) or at its end, beside a
    // ball of `kind` one place in: the ball at the seam goes after the blast delay, the seam's
    // run is blasted, and with a shot still flying and a ball in the shooter the strike is
    // scored (the gap bonus first when `gapStep`). False when there is no such ball there or
    // no shot to score.
    static bool SeamBlast(WChainOfChains::ChainNode* node, bool addingAfter, WBallType kind,
                          const std::function<void(WBall*)>& setOff, bool gapStep);

    // The ball at the seam goes after the blast delay, unless nothing may destroy it (a
    // dragonfly, stone, gem or lava ball): a dragonfly lost there could never be collected
    // and its level would never end.
    static void DestroySeamBall(WBall* ball);
};

}  // namespace tamrik
