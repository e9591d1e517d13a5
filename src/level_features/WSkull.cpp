/*
 * Turns new path balls into skulls by chance and destroys the skulls a shot ball lands beside.
 * AddSkullSprite changes the ball's type and hangs the skull art under it; CheckSkull looks at the
 * two neighbours of the inserted ball and reports the skulls it destroyed in one call. ShotHappend
 * ties the check to a shot: without it CheckSkull returns at once, and a completed check clears
 * it.
 */
#include "level_features/WSkull.h"

#include <vector>

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WGap.h"
#include "level/WMain.h"
#include "level/WRechainer.h"
#include "level/WShooter.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WChakraNew.h"
#include "level_features/WSkullBall.h"

namespace tamrik {

bool WSkull::AddSkullSprite(WBall* ball) {
    WMain* main = WMain::Instance();
    if (!ball || !main) return false;
    SpecialBallScheduler::Chance c{SpecialKind::Skull, WBallType::skull_ball};
    c.percent = main->currentLevel.skullAverageShow;
    // Any answer but Decline makes a skull, so a ball that has to be one whatever the draw takes
    // the same way.
    if (SpecialBallScheduler::DecideChance(c, *ball, SpecialBallScheduler::Draws(random)) == SpecialDecision::Decline)
        return false;
    AttachSkull(ball);
    return true;
}

void WSkull::AttachSkull(WBall* ball) {
    ball->IsSpecialEffectAttached = true;
    ball->type = WBallType::skull_ball;
    // The ball's own rolling texture is hidden because the skull art brings its own.
    if (ball->ballRollTexture) ball->ballRollTexture->SetActive(false);
    const engine::Template* visual = WTextureResources::Current().SkullBall;
    if (!visual) {
        LogManager::Error(LogTags::Common, "The level has no skull look; the skull rides unseen");
        return;
    }
    engine::GameObject* obj = engine::Instantiate(*visual, ball->transform());
    obj->transform()->setLocalPosition(engine::Vector3::zero());
}

bool WSkull::CheckSkull(WChainOfChains::ChainNode* node, bool addingAfter) {
    WMain* main = WMain::Instance();
    if (!main || !node || main->currentLevel.skullAverageShow == 0.0f || !ShotHappend) return false;
    WChain* chain = node->Value.get();
    WChain* next = node->Next() ? node->Next()->Value.get() : nullptr;

    // The balls right beside the shot ball.
    std::vector<WBall*> candidates;
    // The shot ball already sits at the seam, so on its own side the neighbour is the second ball
    // in. With chain A B and next chain S C, where S is the shot, the candidates are B and C;
    // Count() > 1 makes sure that C exists.
    if (addingAfter) {
        if (chain && chain->Count() > 0) candidates.push_back(chain->Last()->Value);
        if (next && next->Count() > 1) candidates.push_back(next->First()->Next()->Value);
    } else {
        if (next && next->Count() > 0) candidates.push_back(next->First()->Value);
        if (chain && chain->Count() > 1) candidates.push_back(chain->Last()->Previous()->Value);
    }
    int count = 0;
    engine::Vector3 sum = engine::Vector3::zero();
    for (WBall* ball : candidates) {
        // A skull whose Match3DestroyBall refuses is left out of both the count and the sum.
        if (!ball || ball->type != WBallType::skull_ball || !ball->Match3DestroyBall(false, 0.0f)) continue;
        count += 1;
        sum += ball->transform()->position();
    }
    if (count == 0) return false;

    WBall* shot = main->shooterFlyingBall.get();
    WShooter* shooter = WShooter::instance();
    WBall* waiting = shooter ? shooter->currentBallToShoot.get() : nullptr;
    if (!shot || !waiting) return false;
    WGap::PopupateGaps();
    WGap::CheckGapNew(shot->transform()->position(), waiting->transform()->position());
    // The positions go over as a plain sum together with the count, not as a mean.
    WRechainer::SomethingDestroyed(0, count, 0, sum);
    ShotHappend = false;
    if (main->collidedBallsNode && main->collidedBallsNode->Value)
        main->IncrementStrikeBonus(main->collidedBallsNode->Value->transform()->position());
    return true;
}

void WSkull::InstantiateFX(WBall* ball) {
    if (!ball) return;
    LevelSounds::Play(AudioTag::SkullBallExplode, PlayMode::Frame);
    const engine::Vector3 at = ball->transform()->position();
    const WTextureResources& res = WTextureResources::Current();
    // The effects are placed in the world and not under the ball, so they are not tied to what
    // becomes of the ball while they play.
    if (res.BallSkullExplodeFx)
        engine::Object::Destroy(engine::Instantiate(*res.BallSkullExplodeFx, at, engine::Quaternion::identity()), 1.0f);
    if (WChakraNew::instance() && !WMain::isGamePaused && res.ChakraMagnetParticles)
        engine::Object::Destroy(engine::Instantiate(*res.ChakraMagnetParticles, at, engine::Quaternion::identity()), 1.5f);
}

}  // namespace tamrik
