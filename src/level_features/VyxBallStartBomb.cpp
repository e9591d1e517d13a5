/*
 * Spreads a start bomb's blast over the path balls and reports the result to the rechainer. A
 * direct hit enters through Explode and a landing beside a bomb through CheckStartBomb; both clear
 * the static tally and then call ExplodeAround. That scan and DoStartBombExplosion call each
 * other, so one tally gathers a whole chain reaction, and the isDestory flag on each graphic ends
 * it.
 */
#include "level_features/VyxBallStartBomb.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "level/WBall.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WRechainer.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallBlast.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WCameraShaker.h"
#include "level/PathBalls.h"

namespace tamrik {

namespace {
// The bomb's state sits on a named child of the ball, so a ball without that child gives null and
// cannot go off.
VyxBallStartBomb* GraphicOf(WBall* ball) {
    engine::Transform* graphic = ball ? ball->transform()->Find(VyxBallStartBomb::kGraphicName) : nullptr;
    return graphic ? graphic->gameObject()->GetComponent<VyxBallStartBomb>() : nullptr;
}
}  // namespace

// Belongs at the start of a hit or seam check, not inside a blast, or a nested blast would wipe
// the counts gathered so far.
void VyxBallStartBomb::ResetBlast() {
    blastCount = 0;
    blastPositionSum = engine::Vector3::zero();
}

void VyxBallStartBomb::ExplodeAround(engine::Vector3 centre) {
    WMain* main = WMain::Instance();
    if (!main) return;
    ForEachPathBall(*main, [&](WBall* ball) {
        const engine::Vector3 at = ball->transform()->position();
        const engine::Vector2 d{at.x - centre.x, at.y - centre.y};
        const bool bomb = ball->type == WBallType::ball_startBomb;
        // Depth is ignored and the limit is exclusive: an offset of (0.9, 0.9) is about 1.273 away
        // and is reached, while (1.0, 0.8) is about 1.281 away and is not. Bombs pass even when
        // IsDestroyable refuses them.
        if (!(d.magnitude() < kBlastRadius) || !(WBall::IsDestroyable(ball) || bomb)) return;
        if (ball->Match3DestroyBall(true, SpecialBallBlast::kBlastDelay)) {
            blastCount += 1;
            blastPositionSum += at;
        }
        if (bomb)
            if (VyxBallStartBomb* graphic = GraphicOf(ball); graphic && !graphic->isDestory) DoStartBombExplosion(ball);
    });
}

void VyxBallStartBomb::DoStartBombExplosion(WBall* ball) {
    VyxBallStartBomb* graphic = GraphicOf(ball);
    if (!graphic || graphic->isDestory) return;
    // Set before the scan, because the scan meets this same ball at distance zero; set afterwards,
    // the two methods would call each other without end.
    graphic->isDestory = true;
    const engine::Vector3 at = ball->transform()->position();
    ExplodeAround(at);
    if (const engine::Template* fx = WTextureResources::Current().startBombExplodeFX)
        engine::Instantiate(*fx, {at.x, at.y, 0.0f}, engine::Quaternion::identity());
}

void VyxBallStartBomb::Explode(WBall* shot, const WChain::NodePtr& hitNode) {
    ResetBlast();
    SpecialBallBlast::GapStep();
    blastCount += SpecialBallBlast::BurstShotBall(shot);
    WBall* hit = hitNode ? hitNode->Value : nullptr;
    if (!hit) return;
    hit->IsForDestroying = true;
    WMain* main = WMain::Instance();
    WBall* collided = main ? main->collidedBallWithTheOneFromShooter.get() : nullptr;
    ExplodeAround((collided ? collided : hit)->transform()->position());
    // The bonus is added to the count only, not to the position sum: a tally of 5 is reported as
    // 11.
    WRechainer::SomethingDestroyed(0, blastCount + kHitBonusBalls, 0, blastPositionSum);
}

bool VyxBallStartBomb::CheckStartBomb(WChainOfChains::ChainNode* leftChain, bool addingAfter) {
    WMain* main = WMain::Instance();
    if (!main || !leftChain || !leftChain->Value || main->currentLevel.startBombCount == 0) return false;
    ResetBlast();
    WChain* left = leftChain->Value.get();
    WChain* next = leftChain->Next() ? leftChain->Next()->Value.get() : nullptr;
    // The shot ball itself is stepped over. Adding after, with left [A, B] and next [S, C], the
    // neighbours of shot S are B and C; otherwise, with left [A, S] and next [C], they are C and
    // A.
    WBall* beside[2] = {nullptr, nullptr};
    if (addingAfter) {
        if (left->Last()) beside[0] = left->Last()->Value;
        if (next && next->Count() > 1) beside[1] = next->First()->Next()->Value;
    } else {
        if (next && next->First()) beside[0] = next->First()->Value;
        if (left->Count() > 1) beside[1] = left->Last()->Previous()->Value;
    }
    for (WBall* ball : beside)
        if (ball && ball->type == WBallType::ball_startBomb) ExplodeAround(ball->transform()->position());
    // The count is tested first, so when the blast took nothing ShotAndShooterBall is not called
    // at all.
    if (blastCount == 0 || !SpecialBallBlast::ShotAndShooterBall()) return false;
    SpecialBallBlast::GapStep();
    WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero());
    SpecialBallBlast::StrikeAtCollidedBall();
    return true;
}

engine::Routine VyxBallStartBomb::ShakeCamera() {
    co_yield engine::WaitSeconds(0.2);
    WCameraShaker::ShakeCamera(WTextureResources::Current().cameraShaker, 1);
}

bool VyxBallStartBomb::AddStartBombSprite(WBall* ball) { return CountedKind::Of(SpecialKind::StartBomb).Add(ball); }

}  // namespace tamrik
