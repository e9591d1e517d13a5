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
    return {&path, path.pathCordinatesArray.data(), static_cast<int>(path.pathCordinatesArray.size())};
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

inline void WBall::PlaceAt(const PathSample& s, int length) {
    // Further along the path, further back: later balls pass under earlier ones.
    gameObject()->transform()->setLocalPosition({s[0], s[1], 3.0f - static_cast<float>(positionInPath) * 3.0f / length});
}

inline void WBall::PlaceOnSample(const WLevelPath& path) {
    const auto& samples = path.pathCordinatesArray;
    const int length = static_cast<int>(samples.size());
    if (positionInPath < 0 || positionInPath >= length) return;
    PlaceAt(samples[static_cast<size_t>(positionInPath)], length);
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
    material.mainTextureOffset = {-static_cast<float>(positionInPath) / 3000.0f * 4.0f, 1.0f};
    const PathSample& s = view.samples[positionInPath];
    TurnTo(s[2]);
    if (WEndLevel::IsEndGame()) ballState = BallState::INPATH;
    if (ballState == BallState::INPATH) PlaceAt(s, length);
    return true;
}

inline bool WBall::MoveInPath(int steps, WLevelPath* path, ParentMatrix& parentMatrix) {
    if (path && !path->pathCordinatesArray.empty()) return MoveOnSamples(steps, PathView::Of(*path), parentMatrix);
    // Without a path the ball only counts the steps.
    positionInPath += steps;
    return false;
}

}  // namespace tamrik
