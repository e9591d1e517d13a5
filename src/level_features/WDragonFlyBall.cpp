/*
 * Takes a dragonfly ball from riding in its chain, through rolling alone to the path's end, to the
 * flight that scores and counts it. The fixed tick moves the ball; once the path is used up it
 * plays the fly-away state, and from then on the animator's events start the coroutines that move
 * the visual. InitObject has to bind a ball first, because the tick does nothing without one. The
 * ball itself is held until the flight is over, when WDragonfly::DestroyingBall lowers the level's
 * count and hands it to the pool.
 */
#include "level_features/WDragonFlyBall.h"

#include <algorithm>
#include <memory>

#include "core/RandomExtension.h"
#include "data/LevelHelper.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/ParticleSystem.h"
#include "level/LevelSounds.h"
#include "level/WBall.h"
#include "level/WChain.h"
#include "level/WEndLevel.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WRechainer.h"
#include "level/WShooter.h"
#include "level_features/WDragonfly.h"
#include "level_features/WHUD.h"

namespace tamrik {

void WDragonFlyBall::DefineAnimatorStates() {
    // The table is shared by name and Awake asks for it on each new visual, so only the first call
    // builds it and later ones return here.
    if (engine::AnimatorController::Find(kControllerName)) return;
    auto controller = engine::AnimatorController::Define(kControllerName);
    controller->AddState(kIdleState, 1.0f, true);
    // The lift aside takes at most 0.4 s; the flight starts after it.
    controller->AddState(kFlyAwayState, 0.45f).Event(0.0f, "takePosition").Then(kToTargetState);
    // The event fires as the state begins, so FlyAwayRoutine and this state both span
    // kFlightSeconds.
    controller->AddState(kToTargetState, kFlightSeconds).Event(0.0f, "flyAway").Then(kGoneState);
    controller->AddState(kGoneState, 1.0f, true);
    controller->SetDefaultState(kIdleState);
}

float WDragonFlyBall::RandomSideOffset(RandomSource& random) {
    // The side is drawn before the size, an order a scripted random source depends on. Draws of
    // 0.3 and 1.2 give 1.2, while 0.7 and 1.2 give -1.2.
    const bool right = RandomExtension::GetRandomNumber(random, 0.0f, 1.0f) < 0.5f;
    const float offset = RandomExtension::GetRandomNumber(random, 0.8f, 2.0f);
    return right ? offset : -offset;
}

void WDragonFlyBall::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (engine::Animator* a = animator.get()) {
        // An animator that already has a controller keeps it; the table is defined only when the
        // shared name is the one in use.
        if (a->controllerName().empty()) a->setController(kControllerName);
        if (a->controllerName() == kControllerName) DefineAnimatorStates();
        // The handlers capture this component, so their ids are kept for OnDestroy to remove them;
        // left registered, they could call into a component that is gone.
        m_takePositionHandler = a->AddEventHandler("takePosition", std::function<void()>([this] { takePosition(); }));
        m_flyAwayHandler = a->AddEventHandler("flyAway", std::function<void()>([this] { flyAway(); }));
    }
}

void WDragonFlyBall::OnDestroy() {
    if (engine::Animator* a = animator.get()) {
        a->RemoveEventHandler(m_takePositionHandler);
        a->RemoveEventHandler(m_flyAwayHandler);
    }
}

// A null ball clears both references yet still marks the visual as initialized; the tick then
// stops at its own ball check.
void WDragonFlyBall::InitObject(WBall* ball) {
    attachedBall = ball;
    levelPath = ball ? ball->Path() : nullptr;
    if (!animator) animator = GetComponent<engine::Animator>();
    initialized = true;
    inHole = false;
    transform()->setLocalRotation(engine::Quaternion::identity());
    if (engine::GameObject* root = noRotationRoot.get(); root && root->transform()->childCount() > 0)
        root->transform()->GetChild(0)->setLocalRotation(engine::Quaternion::identity());
}

void WDragonFlyBall::PauseAnimator(bool paused) {
    engine::Animator* a = animator.get();
    if (!a) return;
    // Held still rather than switched off: a switched-off animator starts over from its idle
    // state, and a fly-away under way would never reach its flight.
    if (paused) {
        // The speed is saved before it is zeroed, so this must run once per pause. A second call
        // with true would save 0 and leave the animator frozen after the resume; animatorPaused in
        // FixedUpdate prevents that.
        m_animatorSpeed = a->speed();
        a->setSpeed(0.0f);
    } else {
        a->setSpeed(m_animatorSpeed);
    }
}

void WDragonFlyBall::FixedUpdate() {
    if (WMain::isGamePaused) {
        if (!animatorPaused) {
            PauseAnimator(true);
            animatorPaused = true;
        }
        return;
    }
    if (animatorPaused) {
        PauseAnimator(false);
        animatorPaused = false;
    }
    WBall* ball = attachedBall.get();
    if (!initialized || !ball) return;
    // Setting the world rotation each tick cancels the turn the ball takes from the path. It ends
    // with inHole, when the flight takes over the root.
    if (!inHole && noRotationRoot) noRotationRoot->transform()->setRotation(engine::Quaternion::identity());
    if (attachedToChain) {
        // A riding ball rolls by a twentieth of its speed and a detached one by a fortieth: at
        // speed 80 that is 4 here and 2 below, before rollingSpeed scales it.
        tempBallSpeed = static_cast<float>(ball->GetBallSpeed()) / 20.0f;
    } else {
        const int speed = ball->GetBallSpeed();
        // The own speed is first raised to the ball's chain speed, so detaching cannot slow it
        // down. The limit is tested before the 3 steps are added, so 268 becomes 271 and then
        // stops growing.
        if (stepsOfMoving < speed) stepsOfMoving = speed;
        if (stepsOfMoving < kMaxOwnSpeed) stepsOfMoving += 3;
        tempBallSpeed = static_cast<float>(stepsOfMoving) / 40.0f;
        MoveInPath(stepsOfMoving);
        // Counted at once when the level had ended: the ball is back in its pool.
        if (!alive()) return;
    }
    ball->textureOffsetX -= tempBallSpeed * rollingSpeed;
    // Tested after the tick's roll, so a ball that detaches here makes its first move of its own
    // on the next tick.
    if (attachedToChain && IsLastBallInPath()) UnattachFromChain();
}

bool WDragonFlyBall::IsLastBallInPath() const {
    WLevelPath* path = levelPath.get();
    return path && attachedBall && path->GetLastBallInPath() == attachedBall.get();
}

void WDragonFlyBall::UnattachFromChain() {
    WBall* ball = attachedBall.get();
    // The shared pointer keeps the chain alive until this method ends, even if removing its last
    // ball makes other owners let go of it.
    std::shared_ptr<WChain> chain = ball->SharedChain();
    stepsOfMoving = ball->GetBallSpeed();
    // The ball is removed only if it really is the chain's last one; otherwise the chain is left
    // as it is, though the ball still counts as detached.
    if (chain && chain->Last() && chain->Last()->Value == ball) {
        chain->RemoveLast();
        // An emptied chain is dropped by the next rechain.
        if (chain->Count() == 0) WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero());
    }
    LevelSounds::Play(AudioTag::DragonflyDetach, PlayMode::Frame);
    LevelSounds::PlaySoundLoop(AudioTag::DragonflyRoolLoop);
    if (stepsOfMoving < WMain::ForwardSpeed)
        if (WMain* main = WMain::Instance()) stepsOfMoving = main->GetForwardSpeed();
    attachedToChain = false;
}

void WDragonFlyBall::MoveInPath(int steps) {
    WBall* ball = attachedBall.get();
    WLevelPath* path = levelPath.get();
    if (!ball || !path) return;
    WMain* main = WMain::Instance();
    // In the speed-up mode the ball keeps up with the chains behind it.
    WBall* last = path->GetLastBallInPath();
    // Only this tick's move is raised: steps is a copy, so stepsOfMoving keeps its own, slower
    // build-up.
    if (last && main && main->IsInSpeedUpMode() && steps < last->GetBallSpeed()) steps = last->GetBallSpeed();
    ball->positionInPath += steps;
    const auto& samples = path->pathCordinatesArray;
    // The position is an index into the path's samples, each holding x, y and a rotation in
    // degrees about z. With 1000 samples, 999 is the last position on the path and 1000 is past
    // the end.
    if (ball->positionInPath >= 0 && ball->positionInPath < static_cast<int>(samples.size())) {
        const auto& s = samples[static_cast<size_t>(ball->positionInPath)];
        ball->transform()->setLocalRotation(engine::Quaternion::AngleAxis(s[2], {0.0f, 0.0f, 1.0f}));
        ball->transform()->setLocalPosition({s[0], s[1], 0.0f});
        return;
    }
    // A negative position leaves the ball where it stands. Past the end the tick keeps coming here
    // while the dragonfly flies, and endHandled stops it from repeating the sounds, the path's
    // BallInHole and the animation.
    if (ball->positionInPath < 0 || endHandled) return;
    endHandled = true;
    // After the level has ended there is no flight and no score: the ball is counted and pooled at
    // once, which is why FixedUpdate checks that it is still alive after this call.
    if (WEndLevel::endReached) {
        WDragonfly::DestroyingBall(ball);
        return;
    }
    LevelSounds::Play(AudioTag::DragonflyRelease, PlayMode::Frame);
    LevelSounds::StopSoundLoop();
    if (engine::Renderer* r = DragonflyRenderer.get()) {
        r->setSortingLayerName("Dialogs");
        r->setSortingOrder(0);
    }
    if (engine::SkeletonPlayer* skeleton = DragonflyAnimation.get())
        skeleton->SetAnimation(0, DragonHoleAnimationId, true);
    engine::Transform* target = main ? main->DragonflyTargetTransform : nullptr;
    flyTarget = target ? target->gameObject() : nullptr;
    inHole = true;
    path->BallInHole();
    // Without an animator no event would come, so the flight is started directly; the lift is
    // skipped but the dragonfly still gets counted.
    if (engine::Animator* a = animator.get()) a->Play(kFlyAwayState);
    else flyAway();
}

void WDragonFlyBall::takePosition() { StartRoutine(TakePositionRoutine()); }

void WDragonFlyBall::flyAway() { StartRoutine(FlyAwayRoutine()); }

engine::Routine WDragonFlyBall::TakePositionRoutine() {
    RandomSource& random = WDragonfly::RandomGenerator();
    const float duration = RandomExtension::GetRandomNumber(random, 0.1f, 0.4f);
    const float a = RandomSideOffset(random);
    const float b = RandomSideOffset(random);
    const engine::Vector3 to{a, b, -12.0f};
    float elapsed = 0.0f;
    for (;;) {
        // The first pass writes the local origin and the last one writes the target exactly, since
        // the clamp absorbs a long frame. With a duration of 0.2 s, 0.05 s gives t = 0.25 and a
        // local z of -3.
        const float t = std::min(1.0f, elapsed / duration);
        if (engine::GameObject* root = noRotationRoot.get()) root->transform()->setLocalPosition(to * t);
        if (t >= 1.0f) break;
        co_yield engine::WaitNextFrame();
        elapsed += engine::Time::deltaTime();
    }
}

engine::Routine WDragonFlyBall::FlyAwayRoutine() {
    WMain* main = WMain::Instance();
    RandomSource& random = WDragonfly::RandomGenerator();
    const float dx = RandomExtension::GetRandomNumber(random, -1.5f, 1.5f);
    const float dy = RandomExtension::GetRandomNumber(random, -1.5f, 1.5f);
    WShooter* shooter = WShooter::instance();
    const engine::Vector3 s = shooter ? shooter->transform()->position() : engine::Vector3::zero();
    if (main) {
        // This holds only while no dragonfly has been collected yet, so it has to be tested before
        // DestroyingBall lowers the count at the end of the flight.
        if (LevelHelper::Instance().GetHighestLevelUserWon() == 4 &&
            main->dragonFlyLeftToCollect == main->currentLevel.dragonflyToCollect)
            main->firstEverDragonfly = true;
        if (WHUD* hud = WHUD::instance()) hud->IncreseScore(1000, {s.x + dx, s.y + dy, 0.0f}, "", 0, "", -1);
    }

    engine::GameObject* root = noRotationRoot.get();
    // The start is fixed once in world space, while the target is read again each frame, so a
    // moving collection point is followed. Without a target the dragonfly shrinks on the spot.
    const engine::Vector3 from = root ? root->transform()->position() : engine::Vector3::zero();
    float elapsed = 0.0f;
    for (;;) {
        const float t = std::clamp(elapsed / kFlightSeconds, 0.0f, 1.0f);
        // Eases in and out: t = 0.25 gives about 0.16, 0.5 gives 0.5, and 1 gives exactly 1.
        const float e = 3.0f * t * t - 2.0f * t * t * t;
        if (root && root->alive()) {
            const engine::Vector3 to = flyTarget ? flyTarget->transform()->position() : from;
            root->transform()->setPosition(from + (to - from) * e);
            // The x scale runs from -1 to 0, which mirrors the visual while it shrinks away; at t
            // = 0.25 the scale is -0.75, 0.75, 0.75.
            root->transform()->setLocalScale({t - 1.0f, 1.0f - t, 1.0f - t});
        }
        if (t >= 1.0f) break;
        co_yield engine::WaitNextFrame();
        elapsed += engine::Time::deltaTime();
    }

    if (engine::GameObject* target = flyTarget.get(); target && target->transform()->childCount() > 0)
        if (auto* sparkle = target->transform()->GetChild(0)->gameObject()->GetComponent<engine::ParticleSystem>()) {
            sparkle->Stop();
            sparkle->Play();
        }
    WBall* ball = attachedBall.get();
    // Counting waits for the landing, although the score was given at take-off. It is reached even
    // when the visual or the target is gone, and a null ball still lowers the count.
    WDragonfly::DestroyingBall(ball);
    if (main) main->stats.AddDestroyedBall(WBallType::ball_dragonFly);
    LevelSounds::Play(AudioTag::FlowerHit, PlayMode::Frame);
}

}  // namespace tamrik
