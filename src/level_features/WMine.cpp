/*
 * Decides which balls become mines, sets mines off and shows their explosions. CheckMine and
 * Explode leave the chain work to SpecialBallBlast and hand it SetOff, which leads back to
 * DoMineExplosion for the effect.
 */
#include "level_features/WMine.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "level/WBall.h"
#include "level/WMain.h"
#include "level/WRechainer.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallBlast.h"
#include "level_features/SpecialBallScheduler.h"

namespace tamrik {

namespace {
void SetOff(WBall* mine) { WMine::DoMineExplosion(mine->transform()); }
}  // namespace

bool WMine::CheckMine(WChainOfChains::ChainNode* node, bool addingAfter) {
    WMain* main = WMain::Instance();
    // A level with a zero mine chance leaves before the seam is looked at.
    if (!node || !node->Value || !main || main->currentLevel.mineAverageShow == 0.0f) return false;
    return SpecialBallBlast::SeamBlast(node, addingAfter, WBallType::mine_ball, SetOff, true);
}

void WMine::Explode(WBall* shot, const WChain::NodePtr& hitNode) {
    SpecialBallBlast::HitBlast(shot, hitNode, WBallType::mine_ball, SetOff, 0);
}

bool WMine::AddMineSprite(WBall* ball) {
    if (!ball) return false;
    WMain* main = WMain::Instance();
    SpecialBallScheduler::Chance c{SpecialKind::Mine, WBallType::mine_ball};
    c.percent = main ? main->currentLevel.mineAverageShow : 0.0f;
    // Each decision other than Decline counts as yes.
    return SpecialBallScheduler::DecideChance(c, *ball, SpecialBallScheduler::Draws(random)) != SpecialDecision::Decline;
}

void WMine::DoMineExplosion(engine::Transform* ballTransform) {
    if (!ballTransform) return;
    engine::Transform* graphic = ballTransform->Find(kGraphicName);
    WMine* mine = graphic ? graphic->gameObject()->GetComponent<WMine>() : nullptr;
    if (!mine || mine->isDestory) return;
    // Set before the effect is made, so a second call for this mine stops at the check above.
    mine->isDestory = true;
    const engine::Vector3 at = ballTransform->position();
    // The effect takes the mine's x and y but sits at depth 0.
    if (const engine::Template* fx = WTextureResources::Current().mineExplodeFX)
        engine::Instantiate(*fx, {at.x, at.y, 0.0f}, engine::Quaternion::identity());
}

void WMine::DestructionExecution() { WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero()); }

}  // namespace tamrik
