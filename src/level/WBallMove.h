// A ball's move along its path, inline: the chains move every ball on every tick, so the
// move is compiled into their loop. What seldom happens (leaving the path at either end,
// coming back into play) stays out of line in WBall.cpp.
#pragma once

#include "engine/GameObject.h"
#include "level/WBall.h"
#include "level/WEndLevel.h"
#include "level/WGameSettings.h"
#include "level/WLevelPath.h"

namespace tamrik {

inline WBall::PathView WBall::PathView::Of(WLevelPath& path) {
    const int length = static_cast<int>(path.pathCordinatesArray.size());
    return {&path, path.pathCordinatesArray.data(), length, length > 0 ? 1.0 / length : 0.0};
}

inline float WBall::RollOffsetAt(int position) {
    if (position > -kExactQuotientLimit && position < kExactQuotientLimit) [[likely]]
        return static_cast<float>(-static_cast<double>(position) * (1.0 / 3000.0)) * 4.0f;
    return -static_cast<float>(position) / 3000.0f * 4.0f;
}

inline float WBall::DepthAt(int position, const PathView& view) {
    // Further along the path, further back: later balls pass under earlier ones.
    if (view.length < kExactQuotientLimit && position >= 0 && position < kExactQuotientLimit / 3) [[likely]]
        return 3.0f - static_cast<float>(static_cast<double>(3 * position) * view.inverseLength);
    return 3.0f - static_cast<float>(position) * 3.0f / static_cast<float>(view.length);
}

inline bool WBall::AtDeadPosition(ParentMatrix& parentMatrix) const {
    // The ball's own object is always there: its transform is read in place, without a call.
    const engine::Transform* t = gameObject()->transform();
    const engine::Transform* parent = t->parent();
    engine::Vector3 at = t->localPosition();
    if (parent) {
        if (parent != parentMatrix.parent) parentMatrix = MatrixOf(parent);
        // A parent that maps points to themselves would give the local position back (up to
        // the sign of a zero, which the distance does not see).
        if (!parentMatrix.keepsPoints) at = parentMatrix.world->MultiplyPoint(at);
    }
    // The squared distance is at least the square of its x part: a ball away from the parking
    // place across x (every ball in play) is known alive without the other two.
    const float dx = at.x - WGameSettings::positionOfDeadBalls.x;
    if (dx * dx >= 1e-10f) return false;
    return (at - WGameSettings::positionOfDeadBalls).sqrMagnitude() < 1e-10f;
}

inline void WBall::TurnTo(float degrees) {
    // Along straight stretches the angle stays: leave the transform (and its children) clean.
    engine::Transform* t = gameObject()->transform();
    if (degrees == m_turn && t->localRotation() == m_turnRotation) return;
    m_turn = degrees;
    m_turnRotation = engine::Quaternion::AngleAxis(degrees, {0, 0, 1});
    t->setLocalRotation(m_turnRotation);
}

inline void WBall::PlaceAt(const PathSample& s, float depth) {
    gameObject()->transform()->setLocalPosition({s[0], s[1], depth});
}

inline void WBall::PlaceOnSample(const WLevelPath& path) {
    const auto& samples = path.pathCordinatesArray;
    const int length = static_cast<int>(samples.size());
    if (positionInPath < 0 || positionInPath >= length) return;
    const float depth = 3.0f - static_cast<float>(positionInPath) * 3.0f / static_cast<float>(length);
    PlaceAt(samples[static_cast<size_t>(positionInPath)], depth);
}

inline bool WBall::MoveOnSamples(int steps, const PathView& view, ParentMatrix& parentMatrix) {
    positionInPath += steps;
    if (AtDeadPosition(parentMatrix)) return false;
    const int length = view.length;
    if (positionInPath >= length) [[unlikely]] {
        LeaveAtPathEnd(length);
        return true;
    }
    if (!gameObject()->activeSelf()) [[unlikely]] ComeBackIntoPlay();
    if (positionInPath < 0) [[unlikely]] {
        PushOutAtStart(*view.path);
        return false;
    }
    material.mainTextureOffset = {RollOffsetAt(positionInPath), 1.0f};
    const PathSample& s = view.samples[positionInPath];
    TurnTo(s[2]);
    if (WEndLevel::IsEndGame()) ballState = BallState::INPATH;
    if (ballState == BallState::INPATH) PlaceAt(s, DepthAt(positionInPath, view));
    return true;
}

inline size_t WBall::MovePlainRunOnSamples(WBall* const* balls, size_t from, size_t count, int position,
                                           const ChainRun& run) {
    // Copied out: the moves' stores could otherwise be the run's for all the compiler knows.
    const PathView view = *run.view;
    const int speed = run.speed, spacing = run.spacing;
    const engine::Transform* const pointKeepingParent = run.pointKeepingParent;
    const bool endGame = run.endGame, rolling = run.rolling;
    const float rollStep = run.rollStep;
    const float parkedX = WGameSettings::positionOfDeadBalls.x;
    size_t i = from;
    for (; i < count; ++i, position += spacing) {
        WBall* ball = balls[i];
        const int at = position + speed;
        // The path sample a few balls on lies far from this one's: ask for it early, so it is
        // at hand when the move gets there.
        const int ahead = at + kPrefetchBalls * spacing;
        if (ahead >= 0 && ahead < view.length) __builtin_prefetch(view.samples[ahead].data());
        // The balls' own lines a few balls on, and the lines of the objects of the balls
        // half-way there (whose object pointers those earlier asks brought in): asked for
        // early, their loads overlap instead of each move waiting on its own.
        if (i + kPrefetchBallLines < count) {
            const WBall* later = balls[i + kPrefetchBallLines];
            __builtin_prefetch(&later->positionInPath, 1);
            __builtin_prefetch(&later->material, 1);
        }
        if (i + kPrefetchBallLines / 2 < count) __builtin_prefetch(balls[i + kPrefetchBallLines / 2]->gameObject()->transform(), 1);
        engine::GameObject* object = ball->gameObject();
        engine::Transform* t = object->transform();
        // The tests of AtDeadPosition, the rare turns and TurnTo, in the move's order; any
        // of them that would do something leaves the ball to the full move.
        if (t->parent() != pointKeepingParent) break;
        const float dx = t->localPosition().x - parkedX;
        if (dx * dx < 1e-10f) break;
        if (at >= view.length || !object->activeSelf() || at < 0) break;
        const PathSample& s = view.samples[at];
        if (!(s[2] == ball->m_turn && t->localRotation() == ball->m_turnRotation) || t->layoutWatched()) break;
        ball->positionInPath = at;
        ball->material.mainTextureOffset = {RollOffsetAt(at), 1.0f};
        if (endGame) ball->ballState = BallState::INPATH;
        if (ball->ballState == BallState::INPATH) t->setLocalPosition({s[0], s[1], DepthAt(at, view)});
        if (rolling) ball->textureOffsetX += rollStep;
    }
    return i;
}

inline bool WBall::MoveInPath(int steps, WLevelPath* path, ParentMatrix& parentMatrix) {
    if (path && !path->pathCordinatesArray.empty()) return MoveOnSamples(steps, PathView::Of(*path), parentMatrix);
    // Without a path the ball only counts the steps.
    positionInPath += steps;
    return false;
}

}  // namespace tamrik
