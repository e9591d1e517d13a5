/*
 * Sets off firework balls, spreads their blast along the chain and sends flyers at random balls on
 * all paths. CheckFirework covers a ball inserted at a seam and Explode a direct hit; both pass
 * SetOff to SpecialBallBlast, which leads to DoFireworkExplosion for the effect on a firework
 * ball. Explode then reports the destroyed balls to the rechainer and launches the flyers. The
 * component on the visual holds the isDestory flag that limits each firework to one effect, and it
 * rolls the ball's look.
 */
#include "level_features/WFireworkBall.h"

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WRechainer.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallBlast.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WDetachableBall.h"
#include "level_features/WDetachableFF.h"
#include "level_features/WMineBall.h"

namespace tamrik {

namespace {
void SetOff(WBall* firework) { WFireworkBall::DoFireworkExplosion(firework->transform()); }
}  // namespace

bool WFireworkBall::CheckFirework(WChainOfChains::ChainNode* node, bool addingAfter) {
    WMain* main = WMain::Instance();
    // A level with a firework percentage of 0 skips the seam check altogether.
    if (!node || !node->Value || !main || main->currentLevel.fireworkPercent == 0.0f) return false;
    return SpecialBallBlast::SeamBlast(node, addingAfter, WBallType::ball_firework, SetOff, false);
}

void WFireworkBall::Explode(WBall* shot, const WChain::NodePtr& hitNode) {
    int count = SpecialBallBlast::BurstShotBall(shot);
    // Without a hit ball the shot ball has still burst, but nothing is reported to the rechainer
    // and no flyers leave.
    if (!hitNode || !hitNode->Value) return;
    WBall* hit = hitNode->Value;
    hit->IsForDestroying = true;
    engine::Vector3 sum = engine::Vector3::zero();
    // Both directions from the hit ball are blasted before the single report, so the rechainer
    // receives one total count and one summed position for the whole explosion.
    for (bool backwards : {true, false}) {
        const SpecialBallBlast::Run run =
            SpecialBallBlast::BlastAlongChain(hitNode.get(), backwards, WBallType::ball_firework, SetOff);
        count += run.count;
        sum += run.positionSum;
    }
    WRechainer::SomethingDestroyed(0, count, 0, sum);
    ApplyActionToRandomBalls(hit->transform()->position());
}

int WFireworkBall::FlyerCount(int candidates) {
    // Within the limit half of the candidates are targeted, rounded down, but a lone one still is:
    // 1 gives 1, 2 gives 1, and 3 gives 1. Zero candidates give no flyers.
    if (candidates > kMaxFlyers) return kMaxFlyers;
    if (candidates >= 2) return candidates / 2;
    return candidates == 1 ? 1 : 0;
}

void WFireworkBall::ApplyActionToRandomBalls(engine::Vector3 position, int) {
    std::vector<WBall*> candidates;
    if (WMain* main = WMain::Instance())
        for (WLevelPath* path : main->levelPaths) {
            if (!path || !path->chainOfAllBalls) continue;
            for (auto* cn = path->chainOfAllBalls->First(); cn; cn = cn->Next()) {
                if (!cn->Value) continue;
                // Walks every chain of every path, so a flyer may leave for another path than the
                // one hit. Balls with a type number above 20 are left out.
                for (auto* bn = cn->Value->First(); bn; bn = bn->Next())
                    if (bn->Value && ToInt(bn->Value->type) <= 20) candidates.push_back(bn->Value);
            }
        }
    // The count has to be taken before the loop, because the candidate list is moved into
    // PickRandomBalls.
    const int count = FlyerCount(static_cast<int>(candidates.size()));
    const engine::Template* flyer = WTextureResources::Current().GemBallDetachableParticle;
    for (WBall* ball : WDetachableBall::PickRandomBalls(count, std::move(candidates))) {
        if (flyer) {
            engine::GameObject* go = engine::Instantiate(*flyer, position, engine::Quaternion::identity());
            if (auto* ff = go->GetComponent<WDetachableFF>()) {
                ff->FlyToBall = ball;
                ff->applyableAction = WDetachableBall::ApplyableAction::GemDestroy;
            }
        }
        // Played for each picked ball, even when the level has no flyer template and nothing is
        // launched.
        LevelSounds::Play(AudioTag::FireflyRelease, PlayMode::Frame);
    }
}

bool WFireworkBall::AddFireworkSprite(WBall* ball) { return CountedKind::Of(SpecialKind::Firework).Add(ball); }

// The ball must not be null. Without a visual template it still becomes a firework and counts as
// entered, but DoFireworkExplosion then has no component to find and shows no effect.
void WFireworkBall::AttachFirework(WBall* ball) {
    ball->IsSpecialEffectAttached = true;
    ball->type = WBallType::ball_firework;
    if (WMain* main = WMain::Instance()) main->fireworkEntered += 1;
    if (ball->ballRollTexture) ball->ballRollTexture->SetActive(false);
    if (const engine::Template* visual = WTextureResources::Current().FireworkBall) {
        engine::GameObject* go = engine::Instantiate(*visual, ball->transform());
        go->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    }
}

void WFireworkBall::DoFireworkExplosion(engine::Transform* ballTransform) {
    if (!ballTransform) return;
    engine::Transform* visual = ballTransform->Find(kGraphicName);
    WFireworkBall* firework = visual ? visual->gameObject()->GetComponent<WFireworkBall>() : nullptr;
    // The flag is set before the effect is created, so a firework reached twice, for instance from
    // both directions of a blast, shows it once.
    if (!firework || firework->isDestory) return;
    firework->isDestory = true;
    const engine::Vector3 at = ballTransform->position();
    if (const engine::Template* fx = WTextureResources::Current().mineExplodeFX)
        engine::Instantiate(*fx, {at.x, at.y, 0.0f}, engine::Quaternion::identity());
}

// Reports a destruction with zero balls, which only prompts the rechainer to run.
void WFireworkBall::DestructionExecution() { WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero()); }

void WFireworkBall::OnEnable() {
    // The carrying ball is looked up on each enabling, so the visual has to be parented to it by
    // then; without a parent the tick does nothing.
    engine::Transform* up = transform()->parent();
    parent = up ? up->gameObject() : nullptr;
    parentBall = up ? up->gameObject()->GetComponent<WBall>() : nullptr;
}

// The visual is not kept for reuse: disabling it destroys its whole object, and a new firework
// needs AttachFirework to create another.
void WFireworkBall::OnDisable() { engine::Object::Destroy(gameObject()); }

void WFireworkBall::FixedUpdate() {
    // Unlike the mine's, the firework's look rolls on after the level has ended.
    if (WMain::isGamePaused) return;
    WBall* ball = parentBall.get();
    if (!ball) return;
    const float speed = static_cast<float>(ball->GetBallSpeed());
    // Same scale as a dragonfly ball riding in its chain: a ball speed of 40 rolls the look by 2,
    // before rollingSpeed is applied.
    tempBAllSpeed = speed / 20.0f;
    WMineBall::RollTexture(ball, ballBack.get(), rollingSpeed, speed / 20.0f);
}

}  // namespace tamrik
