/*
 * Takes a special ball from its place in a chain to the end of the path and sets off its effect
 * there. AttachVisual hangs the visual on a carrying ball, and from then on FixedUpdate drives it:
 * attached, it follows the ball's speed until that ball is the last in its path; DetachFromChain
 * then hands over to RollAlone, which ends in Drop. For a gem or lava ball, Drop collects targets
 * and sends a flyer to each one chosen. unchainedCntr rises on detaching and falls in either Drop
 * or OnDisable, with m_dropped keeping the two from both counting.
 */
#include "level_features/WDetachableBall.h"

#include <algorithm>
#include <memory>

#include "core/LogManager.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WBallPool.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WPathHole.h"
#include "level/WRechainer.h"
#include "level/WTextureResources.h"
#include "level_features/SpecialBallScheduler.h"
#include "level_features/WDetachableFF.h"
#include "level_features/WHUD.h"

namespace tamrik {

RandomSource& WDetachableBall::FlyerRandom() { return SpecialBallScheduler::Draws(flyerRandom); }

void WDetachableBall::AttachVisual(WBall* ball, WBallType type, int& entered, const engine::Template* visual) {
    // The flag, type and count are set before the art is looked for, so a ball without a visual
    // still counts as entered.
    ball->IsSpecialEffectAttached = true;
    ball->type = type;
    entered += 1;
    if (ball->ballRollTexture) ball->ballRollTexture->SetActive(false);
    engine::GameObject* obj = visual ? engine::Instantiate(*visual, ball->transform()) : nullptr;
    if (!obj) {
        // Without its art the ball still has to ride, break away and drop, or the level could
        // never be won.
        LogManager::Error(LogTags::Common, "The level has no look for special ball {0}; it rides unseen", ToInt(type));
        return;
    }
    if (auto* detachable = obj->GetComponent<WDetachableBall>()) detachable->InitObject(ball);
    obj->transform()->setLocalPosition(engine::Vector3::zero());
}

void WDetachableBall::InitObject(WBall* ball) {
    attachedBall = ball;
    // OnEnable can find the ball through the parent but doesn't look up the path. While levelPath
    // is null, IsLastBallInPath returns false and the ball never breaks away.
    levelPath = ball ? ball->Path() : nullptr;
    transform()->setLocalRotation(engine::Quaternion::identity());
}

void WDetachableBall::OnEnable() {
    if (engine::Transform* parent = transform()->parent()) attachedBall = parent->gameObject()->GetComponent<WBall>();
    if (transform()->childCount() > 0) {
        engine::GameObject* first = transform()->GetChild(0)->gameObject();
        ballBack = first->GetComponent<engine::Renderer>();
    }
}

void WDetachableBall::OnDisable() {
    // The carrying ball went back to its pool (or out of play): the visual goes with it, and a
    // ball that was rolling alone no longer holds up the level's end.
    if (!isAttached && !m_dropped) {
        // Drop sets m_dropped before it destroys the visual, so the disabling that follows skips
        // this block and one detached ball lowers the counter once, not twice.
        m_dropped = true;
        unchainedCntr -= 1;
        LevelSounds::StopSoundLoop();
    }
    if (gameObject()->alive()) engine::Object::Destroy(gameObject());
}

void WDetachableBall::FixedUpdate() {
    if (WMain::isGamePaused || m_dropped) return;
    WBall* ball = attachedBall.get();
    if (!ball) return;
    if (isAttached) {
        stepsOfMoving = ball->GetBallSpeed();
        // Detaching takes up this tick; the ball first moves by itself on the next one.
        if (IsLastBallInPath()) DetachFromChain();
    } else {
        // When the chains behind run faster, it takes on the speed of the chain it left (the
        // chain now in front, unless it rode alone); a chain it emptied stands, and never slows it.
        WLevelPath* path = levelPath.get();
        WBall* last = path ? path->GetLastBallInPath() : nullptr;
        if (last && last->GetBallSpeed() > stepsOfMoving) stepsOfMoving = std::max(stepsOfMoving, ball->GetBallSpeed());
        // The limit is tested before the step is added, so 200 becomes 203, while 269 becomes 272
        // and then stays. A higher speed taken from a chain isn't cut back.
        if (stepsOfMoving < kMaxOwnSpeed) stepsOfMoving += kSpeedStep;
        // After a drop the ball has been handed to the pool, so its texture must not be touched
        // any more.
        if (RollAlone()) return;
    }
    RollTexture(static_cast<float>(stepsOfMoving) / 20.0f);
}

bool WDetachableBall::IsLastBallInPath() const {
    WLevelPath* path = levelPath.get();
    return path && attachedBall && path->GetLastBallInPath() == attachedBall.get();
}

void WDetachableBall::DetachFromChain() {
    WBall* ball = attachedBall.get();
    unchainedCntr += 1;
    LogManager::Debug(LogTags::Common, "DetachFromChain");
    // The local shared pointer keeps the chain alive while its last ball is removed and the rest
    // counted.
    std::shared_ptr<WChain> chain = ball->SharedChain();
    // RemoveLast takes whatever ball is at the end, so this first makes sure that it is the
    // carrying ball.
    if (chain && chain->Last() && chain->Last()->Value == ball) {
        chain->RemoveLast();
        // An emptied chain is dropped by the next rechain.
        if (chain->Count() == 0) WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero());
    }
    // From here FixedUpdate takes the RollAlone branch, and OnDisable knows it has a count to give
    // back if the ball goes before it drops.
    isAttached = false;
    stepsOfMoving = ball->GetBallSpeed();
    LevelSounds::Play(AudioTag::DragonflyDetach, PlayMode::Frame);
    LevelSounds::PlaySoundLoop(AudioTag::DragonflyRoolLoop);
    // A ball from a slow or standing chain doesn't start at that speed: below WMain::ForwardSpeed
    // it takes the value of GetForwardSpeed().
    if (stepsOfMoving < WMain::ForwardSpeed)
        if (WMain* main = WMain::Instance()) stepsOfMoving = main->GetForwardSpeed();
}

bool WDetachableBall::RollAlone() {
    WBall* ball = attachedBall.get();
    WLevelPath* path = levelPath.get();
    if (!ball || !path) return false;
    WMain* main = WMain::Instance();
    const int size = WMain::GetBallSizeInPath();
    if (main && main->IsInSpeedUpMode()) {
        // Say the ball size is 40 and the lead ball is at 1000: a ball at 950 jumps to 1040, but
        // one at 970 stays, because it must be more than a full size behind.
        if (WBall* last = path->GetLastBallInPath()) {
            // Overtaken by the hurrying chains: back in front of their lead ball.
            if (ball->positionInPath + size < last->positionInPath) ball->positionInPath = last->positionInPath + size;
            if (stepsOfMoving < last->GetBallSpeed()) stepsOfMoving = last->GetBallSpeed();
        }
    }
    ball->positionInPath += stepsOfMoving;
    const auto& samples = path->pathCordinatesArray;
    // positionInPath is also the index into the path's samples, so reaching their number means the
    // end of the path and the drop.
    if (ball->positionInPath < static_cast<int>(samples.size())) {
        // A ball still before the first sample has a negative position; it moves on in number but
        // isn't placed or turned yet.
        if (ball->positionInPath >= 0) {
            const auto& s = samples[static_cast<size_t>(ball->positionInPath)];
            ball->transform()->setLocalRotation(engine::Quaternion::AngleAxis(s[2], {0.0f, 0.0f, 1.0f}));
            ball->SetPositionOfBall(path);
        }
        return false;
    }
    Drop();
    return true;
}

void WDetachableBall::Drop() {
    WBall* ball = attachedBall.get();
    // Set first, because FixedUpdate and OnDisable both read it to tell that this ball is
    // finished.
    m_dropped = true;
    LevelSounds::Play(AudioTag::DragonflyRelease, PlayMode::Frame);
    LevelSounds::StopSoundLoop();
    unchainedCntr -= 1;
    const engine::Vector3 at = ball->transform()->position();
    // The gem lets TargetCount choose the number of flyers, while lava asks for every iced ball. A
    // stone matches neither branch, nor the score below.
    if (m_kind == WBallType::ball_gem) ApplyActionToBalls(at, ApplyableAction::GemDestroy, kAutomaticTargets);
    else if (m_kind == WBallType::ball_lava) ApplyActionToBalls(at, ApplyableAction::DecrrementFrozen, kAllTargets);
    if (m_kind == WBallType::ball_gem || m_kind == WBallType::ball_lava)
        if (WHUD* hud = WHUD::instance())
            hud->IncreseScore(kDropPoints, transform()->position() + engine::Vector3{0.0f, 0.5f, 0.0f}, "", 0xFFFFFFFFu, "", 1);
    engine::Object::Destroy(gameObject());
    if (WBallPool* pool = WBallPool::InstancePath()) pool->Add(ball);
}

void WDetachableBall::RollTexture(float amount) {
    WBall* ball = attachedBall.get();
    if (!ball) return;
    // The offset is kept on the ball and adds up from tick to tick. A speed of 40 comes in as 2,
    // lowers it by 0.01 and shifts the shown texture by 0.04.
    ball->textureOffsetX -= 0.005f * amount;
    const engine::Vector2 offset{ball->textureOffsetX * 4.0f, 0.0f};
    engine::Renderer* back = ballBack.get();
    if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(back)) sprite->material()->setMainTextureOffset(offset);
    else if (auto* mesh = dynamic_cast<engine::MeshRenderer*>(back)) mesh->material()->setMainTextureOffset(offset);
}

// ---- Flyers ----------------------------------------------------------------------------------

std::vector<WBall*> WDetachableBall::CollectTargetBalls(ApplyableAction action) {
    std::vector<WBall*> out;
    WMain* main = WMain::Instance();
    if (!main) return out;
    for (WBall* ball : main->GetAllBallsOnScreen()) {
        bool suits = false;
        switch (action) {
            // Only the type number decides. Ice or gum doesn't rule a ball out, since the gem's
            // flyer goes through both.
            case ApplyableAction::GemDestroy: suits = ToInt(ball->type) <= 20; break;
            case ApplyableAction::DecrrementFrozen: suits = ball->frozen > 0; break;
            case ApplyableAction::RemoveGummy: suits = ball->gummy; break;
        }
        if (suits) out.push_back(ball);
    }
    return out;
}

int WDetachableBall::TargetCount(int count, int candidates) {
    if (count == kAllTargets) return candidates;
    if (count != kAutomaticTargets) return count;
    // Ten candidates give five flyers but eleven give ten; seven give three, and one or none is
    // returned unchanged.
    if (candidates > 10) return 10;
    if (candidates >= 2) return candidates / 2;
    return candidates;
}

std::vector<WBall*> WDetachableBall::PickRandomBalls(int count, std::vector<WBall*> list) {
    // No draw is made when the whole list is wanted, so the random sequence doesn't advance and
    // the balls keep their order.
    if (count >= static_cast<int>(list.size())) return list;
    std::vector<WBall*> picked;
    RandomSource& draws = FlyerRandom();
    for (int i = 0; i < count && !list.empty(); ++i) {
        const int index = draws.Next(static_cast<int>(list.size()));
        picked.push_back(list[static_cast<size_t>(index)]);
        // The list is the function's own copy, so erasing here leaves the caller's balls alone and
        // keeps one ball from being drawn twice.
        list.erase(list.begin() + index);
    }
    return picked;
}

void WDetachableBall::ApplyActionToBalls(engine::Vector3 position, ApplyableAction action, int count) {
    std::vector<WBall*> candidates = CollectTargetBalls(action);
    // Counted before the list is moved into PickRandomBalls, after which its size can't be relied
    // on.
    const int n = TargetCount(count, static_cast<int>(candidates.size()));
    SendFlyersToBalls(PickRandomBalls(n, std::move(candidates)), action, position);
}

void WDetachableBall::SendFlyersToBalls(const std::vector<WBall*>& balls, ApplyableAction action,
                                        engine::Vector3 position) {
    // The burst doesn't depend on the targets: it plays even when the list of balls is empty.
    if (action == ApplyableAction::GemDestroy || action == ApplyableAction::DecrrementFrozen) {
        // One burst, moved onto each path's hole in turn: it stays at the last path's hole.
        if (const engine::Template* blow = WTextureResources::Current().GemBallHoleBlow) {
            engine::GameObject* fx = engine::Instantiate(*blow);
            if (WMain* main = WMain::Instance())
                for (WLevelPath* path : main->levelPaths)
                    if (path && path->pathHole) fx->transform()->setPosition(path->pathHole->transform()->position());
            engine::Object::Destroy(fx, kHoleBlowSeconds);
        }
        LogManager::Debug(LogTags::Common, "destriyAction");
    }
    for (WBall* ball : balls) SendFlyerToBall(action, position, ball);
}

WDetachableFF* WDetachableBall::SendFlyerToBall(ApplyableAction action, engine::Vector3 position, WBall* ball) {
    if (action == ApplyableAction::RemoveGummy || !ball) return nullptr;
    const engine::Template* tmpl = WTextureResources::Current().GemBallDetachableParticle;
    engine::GameObject* obj = tmpl ? engine::Instantiate(*tmpl, position, engine::Quaternion::identity())
                                   : engine::GameObject::Create("GemBallDetachableParticle");
    if (!tmpl) obj->transform()->setPosition(position);
    auto* flyer = obj->GetComponent<WDetachableFF>();
    // Without its art the flyer still flies and lands, unseen.
    if (!flyer) flyer = obj->AddComponent<WDetachableFF>();
    LevelSounds::Play(AudioTag::FireflyRelease, PlayMode::Frame);
    // The target must be set before the flight routine first runs, since a flyer that finds no
    // ball destroys itself at once.
    flyer->FlyToBall = ball;
    flyer->applyableAction = action;
    return flyer;
}

}  // namespace tamrik
