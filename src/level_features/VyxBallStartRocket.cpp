/*
 * Sets rockets off and picks the targets of their homing flyers. Hits and seam landings go to the
 * shared SpecialBallBlast code, which gets SetOff as its way to fire a rocket. Firing marks the
 * rocket's graphic and creates the explosion effect; the flyers start later, when that effect
 * calls ApplyActionToRandomBalls.
 */
#include "level_features/VyxBallStartRocket.h"

#include <algorithm>

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WMetaData.h"
#include "level/WRechainer.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallBlast.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WDetachableBall.h"
#include "level_features/WDetachableFF.h"
#include "level/PathBalls.h"

namespace tamrik {

namespace {
// Adapts the ball that the blast code hands over to the transform that the explosion expects.
void SetOff(WBall* rocket) { VyxBallStartRocket::DoStartRocketExplosion(rocket->transform()); }

// `count` balls drawn one by one from `pool`, each leaving it (all of them when it has fewer).
std::vector<WBall*> Draw(std::vector<WBall*> pool, int count, RandomSource& random) {
    // The pool is a copy, so erasing drawn balls leaves the caller's list alone and keeps a ball
    // from being drawn twice.
    std::vector<WBall*> out;
    while (count-- > 0 && !pool.empty()) {
        const int k = random.Next(static_cast<int>(pool.size()));
        out.push_back(pool[static_cast<size_t>(k)]);
        pool.erase(pool.begin() + k);
    }
    return out;
}
}  // namespace

void VyxBallStartRocket::DoStartRocketExplosion(engine::Transform* ballTransform) {
    if (!ballTransform) return;
    engine::Transform* graphic = ballTransform->Find(kGraphicName);
    VyxBallStartRocket* rocket = graphic ? graphic->gameObject()->GetComponent<VyxBallStartRocket>() : nullptr;
    if (!rocket || rocket->isDestory) return;
    // Marked before the effect appears, so a repeated call for the same rocket creates no second
    // explosion.
    rocket->isDestory = true;
    const engine::Vector3 at = ballTransform->position();
    if (const engine::Template* fx = WTextureResources::Current().startRocketExplodeFX)
        engine::Instantiate(*fx, {at.x, at.y, 0.0f}, engine::Quaternion::identity());
}

void VyxBallStartRocket::Explode(WBall* shot, const WChain::NodePtr& hitNode) {
    SpecialBallBlast::HitBlast(shot, hitNode, WBallType::ball_startRocket, SetOff, kHitBonusBalls);
}

bool VyxBallStartRocket::CheckStartRocket(WChainOfChains::ChainNode* node, bool addingAfter) {
    WMain* main = WMain::Instance();
    // A level without start rockets skips the seam search.
    if (!node || !node->Value || !main || main->currentLevel.startRocketCount == 0) return false;
    return SpecialBallBlast::SeamBlast(node, addingAfter, WBallType::ball_startRocket, SetOff, true);
}

std::vector<WBall*> VyxBallStartRocket::CollectTargetBalls(int count) {
    std::vector<WBall*> iced, gummy, plain;
    if (WMain* main = WMain::Instance())
        ForEachPathBall(*main, [&](WBall* ball) {
            // The tests are exclusive, so a ball both iced and gummy is listed once, as iced.
            // Types numbered above 20 are targets only when iced or gummy.
            if (ball->frozen > 0) iced.push_back(ball);
            else if (ball->gummy) gummy.push_back(ball);
            else if (ToInt(ball->type) <= 20) plain.push_back(ball);
        });
    std::vector<WBall*> result = std::move(iced);
    result.insert(result.end(), gummy.begin(), gummy.end());
    RandomSource& draws = SpecialBallScheduler::Draws(random);
    const int layered = static_cast<int>(result.size());
    // With a count of 3, one iced and one gummy ball leave room for 1 random plain ball; with five
    // such layered balls the test fails and 3 of the five are drawn below.
    if (count >= layered) {
        for (WBall* ball : Draw(std::move(plain), count - layered, draws)) result.push_back(ball);
        return result;
    }
    // A zero or negative count that gets here yields no targets.
    if (count <= 0) return {};
    return Draw(std::move(result), count, draws);
}

void VyxBallStartRocket::ApplyActionToRandomBalls(engine::Vector3 position, int count) {
    const engine::Template* flyer = WTextureResources::Current().StartRocketBallDetachableParticle;
    // Fewer targets than the count means fewer flyers, since no ball is aimed at twice in one
    // call.
    for (WBall* ball : CollectTargetBalls(count)) {
        engine::GameObject* go = flyer ? engine::Instantiate(*flyer, position, engine::Quaternion::identity()) : nullptr;
        LevelSounds::Play(AudioTag::FireflyRelease, PlayMode::Frame);
        auto* ff = go ? go->GetComponent<WDetachableFF>() : nullptr;
        if (!ff) continue;
        ff->FlyToBall = ball;
        // The action is fixed at launch from the ball's state at that moment. Ice is tested before
        // gum, matching the target lists, so a ball with both loses ice first.
        ff->applyableAction = ball->frozen > 0 ? WDetachableBall::ApplyableAction::DecrrementFrozen
                              : ball->gummy    ? WDetachableBall::ApplyableAction::RemoveGummy
                                               : WDetachableBall::ApplyableAction::GemDestroy;
    }
}

void VyxBallStartRocket::DestructionExecution() { WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero()); }

bool VyxBallStartRocket::AddStartRocketSprite(WBall* ball) { return CountedKind::Of(SpecialKind::StartRocket).Add(ball); }

}  // namespace tamrik
