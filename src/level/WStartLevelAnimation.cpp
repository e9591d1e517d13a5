/*
 * Draws a path from its sample points and holds back shooting until the shooter's entrance has
 * played. Start counts the line points, draws both lines and begins the entrance, whose length
 * decides when EndOfAnimation starts the game. CheckAreParticlesOnEnd is another way to the same
 * start, which waits until every instance has its animationStarted flag set. The two ball position
 * methods work as a pair on positionInPath and positionOfBall.
 */
#include "level/WStartLevelAnimation.h"

#include <algorithm>

#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "level/WLevelPath.h"
#include "level/WMain.h"
#include "level/WShooter.h"
#include "level/WTextureResources.h"

namespace tamrik {

namespace {
// Null when the path has no child of that name or the child has no line, so callers must check.
engine::LineRenderer* PathLine(WLevelPath* path, const char* name) {
    engine::Transform* t = path->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<engine::LineRenderer>() : nullptr;
}

void SetShooterColliders(bool enabled) {
    if (WShooter* shooter = WShooter::instance())
        for (engine::BoxCollider2D* c : shooter->inputColliders)
            if (c) c->setEnabled(enabled);
}
}  // namespace

void WStartLevelAnimation::Start() {
    if (!pathLevel) return;
    // One line point per 100 samples: 1250 samples give 12 points, taken from samples 0 to 1100.
    // Must be set before DrawPathLines reads it.
    linePointCount = static_cast<int>(pathLevel->pathCordinatesArray.size()) / 100;
    if (animationStarted) return;
    DrawPathLines();
    ShooterAnimation();
}

void WStartLevelAnimation::DrawPathLines() {
    const auto& samples = pathLevel->pathCordinatesArray;
    engine::LineRenderer* pattern = PathLine(pathLevel, kPatternLineName);
    engine::LineRenderer* background = PathLine(pathLevel, kBackgroundLineName);
    std::vector<engine::Vector3> front, back;
    for (int k = 0; k < linePointCount; ++k) {
        const auto& s = samples[static_cast<size_t>(100 * k)];
        // Depth falls along the path, so later points get smaller values. With 12 points it runs
        // from 3.075 down to 0.325, which stays below the background's fixed 3.9.
        const float depth = static_cast<float>((static_cast<double>(k) + 0.1) / linePointCount) * -3.0f + 3.1f;
        front.push_back({s[0], s[1], depth});
        back.push_back({s[0], s[1], 3.9f});
    }
    if (background) {
        background->SetPositions(back);
        // The texture is copied here because the pattern's object may be destroyed further down.
        if (pattern && pattern->sharedMaterial() && background->sharedMaterial())
            background->sharedMaterial()->setMainTexture(pattern->sharedMaterial()->mainTexture());
        background->Simplify(0.008f);
    }
    if (pattern) {
        pattern->SetPositions(front);
        pattern->Simplify(0.008f);
        // Only a path that crosses itself needs its front line, which keeps later parts on top.
        if (pathLevel->pathCrosses.empty()) engine::Object::Destroy(pattern->gameObject());
    }
}

void WStartLevelAnimation::ShooterAnimation() {
    animationStarted = true;
    animTime = 0.0f;
    Random draw;
    const int entrance = draw.Next(1, 3);
    const char* state = entrance == 2 ? "ShooterEnterScene_in3" : "ShooterEnterScene_in2";
    WShooter* shooter = WShooter::instance();
    engine::Animator* animator = shooter ? shooter->animator : nullptr;
    if (animator) animator->Play(state);
    // The clip is looked up by the state's name, so the two must match. A missing animator gives
    // 0, and the level then starts without waiting for an entrance.
    animTime = WTextureResources::AnimationClipLength(animator, state);
    // The touch areas stay off until EndOfAnimation turns them on again, so that call must follow.
    SetShooterColliders(false);
    Invoke("EndOfAnimation", [this] { EndOfAnimation(); }, animTime);
}

void WStartLevelAnimation::EndOfAnimation() {
    SetShooterColliders(true);
    if (WMain* main = WMain::Instance()) main->InitStartGame();
    engine::Object::Destroy(gameObject(), 1.5f);
}

void WStartLevelAnimation::CheckAreParticlesOnEnd() {
    // Set before the scan below, because this instance is among those it checks.
    animationStarted = true;
    if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->Stop();
    bool all = true;
    for (WStartLevelAnimation* other : engine::FindObjectsOfType<WStartLevelAnimation>())
        if (!other->animationStarted) all = false;
    if (all)
        if (WMain* main = WMain::Instance()) main->InitStartGame();
    engine::Object::Destroy(gameObject(), 1.5f);
}

// Run this before SetTransformPositionOfBall: it clamps positionInPath to a valid sample and fills
// the positionOfBall which that method reads.
void WStartLevelAnimation::SetFieldPositionOfBall() {
    if (!pathLevel || pathLevel->pathCordinatesArray.empty()) return;
    const int count = static_cast<int>(pathLevel->pathCordinatesArray.size());
    positionInPath = std::clamp(positionInPath, 0, count - 1);
    const auto& s = pathLevel->pathCordinatesArray[static_cast<size_t>(positionInPath)];
    positionOfBall = {s[0], s[1], 0.0f};
}

void WStartLevelAnimation::SetTransformPositionOfBall() {
    if (!pathLevel || pathLevel->pathCordinatesArray.empty()) return;
    const int count = static_cast<int>(pathLevel->pathCordinatesArray.size());
    // Progress along the path is taken off the depth: at sample 500 of 2000 the object sits 0.25
    // lower in z.
    transform()->setPosition(
        {positionOfBall.x, positionOfBall.y, positionOfBall.z - static_cast<float>(positionInPath) / static_cast<float>(count)});
    if (engine::LineRenderer* pattern = PathLine(pathLevel, kPatternLineName)) {
        std::vector<engine::Vector3> points;
        // Redraws the pattern only as far as the ball: position 500 gives six points, samples 0 to
        // 500.
        for (int i = 0; i <= positionInPath && i < count; i += 100) {
            const auto& s = pathLevel->pathCordinatesArray[static_cast<size_t>(i)];
            points.push_back({s[0], s[1], 0.0f});
        }
        pattern->SetPositions(points);
    }
}

}  // namespace tamrik
