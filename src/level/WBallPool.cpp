/*
 * Recycles balls through two lazily made pools, one for the path and one for the shooter, told
 * apart by the flag given to their constructor. A ball goes round between two calls: Add strips
 * what was attached during play, hides and parks the ball and queues it, and Remove takes one out,
 * clears its state and shows its children again. The ball's InPool flag links the two and keeps a
 * ball from being queued twice.
 */
#include "level/WBallPool.h"

#include "engine/GameObject.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WChainOfChains.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level_features/BoosterInGameBomb.h"
#include "level_features/VyxBallColorBomb.h"
#include "level_features/VyxBallFireBomb.h"
#include "level_features/VyxBallStartBomb.h"
#include "level_features/VyxBallStartRocket.h"
#include "level_features/WChakraBallHandlerl.h"
#include "level_features/WDragonFlyBall.h"
#include "level_features/WMine.h"

namespace tamrik {

namespace {
std::unique_ptr<WBallPool> g_path;
std::unique_ptr<WBallPool> g_shooter;

// Anywhere below the ball.
template <typename T>
T* FirstInChildren(WBall* ball) {
    for (engine::Transform* c : ball->transform()->children())
        if (T* t = c->gameObject()->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}
template <typename T>
T* FirstInDirectChild(WBall* ball) {
    for (engine::Transform* c : ball->transform()->children())
        if (T* t = c->gameObject()->GetComponent<T>()) return t;
    return nullptr;
}
// Takes the pointer by reference so the ball's own field ends up null, even when the object had
// already died and only the pointer is left to clear.
void DestroyObject(engine::GameObject*& obj) {
    if (obj && obj->alive()) engine::Object::Destroy(obj);
    obj = nullptr;
}
}  // namespace

WBallPool* WBallPool::InstancePath() {
    if (!g_path) g_path = std::make_unique<WBallPool>(true);
    return g_path.get();
}
void WBallPool::InstancePath(std::unique_ptr<WBallPool> pool) { g_path = std::move(pool); }

WBallPool* WBallPool::InstanceShooter() {
    if (!g_shooter) g_shooter = std::make_unique<WBallPool>(false);
    return g_shooter.get();
}
void WBallPool::InstanceShooter(std::unique_ptr<WBallPool> pool) { g_shooter = std::move(pool); }

// Each pool is emptied before its owner lets go of it. Either may never have been made, hence the
// tests; a later Instance call builds a fresh one.
void WBallPool::DropPools() {
    if (g_path) g_path->Clear();
    if (g_shooter) g_shooter->Clear();
    g_path.reset();
    g_shooter.reset();
}

// Gives null without a queue or when the queue yields no ball. Type, chain and path position are
// not set here, so the taker has to set them.
WBall* WBallPool::Remove() {
    WBall* ball = queue ? queue->Dequeue() : nullptr;
    if (!ball) return nullptr;
    ball->IsForDestroying = false;
    ball->frozen = 0;
    ball->gummy = false;
    ball->isSwapColor = false;
    ball->ShowDefaultChildren();
    ball->InPool = false;
    return ball;
}

void WBallPool::Add(WBall* ball) {
    if (!ball || !ball->alive()) return;

    // Booster pieces riding on a shot ball.
    if (auto* bomb = FirstInChildren<VyxBallFireBomb>(ball)) bomb->DestroyME();
    if (auto* bomb = FirstInChildren<BoosterInGameBomb>(ball)) bomb->DestroyMe();
    if (auto* colorBomb = FirstInChildren<VyxBallColorBomb>(ball)) engine::Object::Destroy(colorBomb->gameObject());
    if (auto* chakra = FirstInChildren<WChakraBallHandlerl>(ball)) {
        chakra->DoChakraExplosion(true);
        engine::Object::Destroy(chakra->gameObject());
        WMain::SetGameFlowByPowerUpActive();
    }

    DestroyObject(ball->ballTrail);
    if (engine::GameObject* gumBreak = ball->attachedGummyEffect.get()) engine::Object::Destroy(gumBreak);
    ball->attachedGummyEffect = nullptr;

    // The graphics of the special path balls.
    auto dropPiece = [](auto* piece) {
        if (!piece) return;
        piece->isDestory = false;
        engine::Object::Destroy(piece->gameObject());
    };
    // Chosen by the ball's current type, so the type must still be the one it had in play when the
    // ball is added.
    switch (ball->type) {
        case WBallType::mine_ball: dropPiece(FirstInDirectChild<WMine>(ball)); break;
        case WBallType::ball_startBomb: dropPiece(FirstInDirectChild<VyxBallStartBomb>(ball)); break;
        case WBallType::ball_startRocket: dropPiece(FirstInDirectChild<VyxBallStartRocket>(ball)); break;
        case WBallType::ball_dragonFly:
            if (auto* d = FirstInDirectChild<WDragonFlyBall>(ball)) engine::Object::Destroy(d->gameObject());
            break;
        default: break;
    }

    DestroyObject(ball->fireflySprite);
    DestroyObject(ball->swapColorRoot);
    ball->IsSpecialEffectAttached = false;

    for (engine::Transform* c : ball->transform()->children()) c->gameObject()->SetActive(false);

    // Only a ball lying in a path leaves its index behind; one added in flight, say, leaves the
    // path's record alone.
    if (ball->ballState == WBall::BallState::INPATH)
        if (WLevelPath* path = ball->Path()) path->indexOfLastDestroyedBall = ball->positionInPath;

    // AtDeadPosition knows a parked ball by this exact place, within a distance of 0.00001, and a
    // move then stops before placing the ball on a sample.
    ball->transform()->setPosition(WGameSettings::positionOfDeadBalls);
    // Adding a ball twice repeats the cleanup but queues it once, so two takers never share it.
    if (!ball->InPool && queue) queue->Enqueue(ball);
    ball->InPool = true;
}

void WBallPool::InstantiateNewDeadBalls(int count) {
    if (queue) queue->InstantiateNewObjects(count);
}

void WBallPool::Clear() {
    if (queue) queue->Clear();
}

}  // namespace tamrik
