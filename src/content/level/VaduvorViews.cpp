/*
 * Rebuilds the look of the boss and of a stand in each LateUpdate from what the animator, the
 * skeleton and the game objects report. Both views read the current state, choose a sprite, then
 * write position, scale and colour outright, so nothing of the previous state lingers. Each view
 * carries just a running clock between frames, which drives the shakes, pulses and blinks.
 * Renderers that are not set are skipped.
 */
#include "content/level/VaduvorViews.h"

#include <algorithm>
#include <cmath>

#include "content/level/BossArt.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "level_features/WVaduvor.h"
#include "level_features/WVaduvorStand.h"
#include "engine/Math.h"

namespace tamrik {

using engine::Color;
using engine::Vector3;

namespace {
using engine::kPi;

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Overshoots a little before it settles at 1.
float BackOut(float t) {
    // Shifting t to the range -1 to 0 makes the cubic give 0 at the start and 1 at the end, with a
    // peak of about 1.12 near t = 0.56.
    t = std::clamp(t, 0.0f, 1.0f) - 1.0f;
    const float s = 1.9f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

void SetSprite(engine::SpriteRenderer* r, const std::string& name) {
    if (!r) return;
    engine::SpritePtr s = engine::Sprites::Load(name);
    // This runs every frame, so the renderer is touched only when the sprite really changes.
    if (r->sprite() != s) r->setSprite(std::move(s));
}

void SetAlpha(engine::SpriteRenderer* r, Color tint, float alpha) {
    // The tint's own alpha is ignored; the separate argument replaces it.
    if (r) r->setColor({tint.r, tint.g, tint.b, std::clamp(alpha, 0.0f, 1.0f)});
}
}  // namespace

// The order of the tests is the priority: defeat beats a hit, and a hit clip on the skeleton beats
// a jump. The teleport states have no pose here, so they fall through to the clip or to idle.
std::string VaduvorCharacterView::PoseFor(const std::string& state, const std::string& skeletonAnimation, bool blinking) {
    if (state == WVaduvor::kLoseState) return BossArt::kLose;
    if (state == WVaduvor::kHitState || skeletonAnimation == WVaduvor::BossHitAnimationId) return BossArt::kHit;
    if (state == WVaduvor::kJumpState) return BossArt::kJump;
    if (skeletonAnimation == WVaduvor::BossAttackAnimationId) return BossArt::kAttack;
    if (skeletonAnimation == WVaduvor::BossDeadnimationId) return BossArt::kLose;
    return blinking ? BossArt::kBlink : BossArt::kIdle;
}

void VaduvorCharacterView::LateUpdate() {
    m_clock += engine::Time::deltaTime();
    if (!body) return;
    const engine::AnimatorStateInfo info = animator ? animator->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
    const std::string& state = info.name;
    // A looping state wraps and a one-shot holds its end: 2.25 becomes 0.25 or 1.
    const float t = info.loop ? std::fmod(info.normalizedTime, 1.0f) : std::min(info.normalizedTime, 1.0f);
    const std::string clip = skeleton ? skeleton->CurrentAnimationName(0) : std::string();
    // A short blink every few seconds while it idles.
    const bool blinking = std::fmod(m_clock, 3.3f) > 3.15f;
    SetSprite(body, PoseFor(state, clip, blinking));

    Vector3 offset{0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f, 1.0f, 1.0f};
    float spin = 0.0f, alpha = 1.0f, hop = 0.0f;
    Color tint = Color::white();
    if (state == WVaduvor::kTeleportOutState) {
        const float k = Smooth(t);
        scale = {1.0f - k, 1.0f - k, 1.0f};
        spin = 540.0f * k;
        alpha = 1.0f - k;
    } else if (state == WVaduvor::kTeleportInState) {
        const float k = BackOut(t);
        scale = {k, k, 1.0f};
        // The turn uses Smooth, not BackOut, so only the size overshoots.
        spin = -300.0f * (1.0f - Smooth(t));
        alpha = std::min(1.0f, t * 2.5f);
    } else if (state == WVaduvor::kJumpState) {
        // The boss is airborne from t = 0.15 to 0.85; at t = 0.5 the sine is 1 and the hop peaks
        // at 0.55.
        hop = std::sin(kPi * std::clamp((t - 0.15f) / 0.7f, 0.0f, 1.0f)) * 0.55f;
        offset.y = hop;
        // Crouch, stretch up, squash on landing.
        if (t < 0.15f) scale = {1.0f + t, 1.0f - t, 1.0f};
        else if (t > 0.85f) scale = {1.0f + (1.0f - t), 1.0f - (1.0f - t), 1.0f};
        else scale = {0.94f, 1.08f, 1.0f};
    } else if (state == WVaduvor::kHitState || clip == WVaduvor::BossHitAnimationId) {
        // When only the skeleton plays the hit, t belongs to another animator state, so a constant
        // strength is used.
        const float fade = state == WVaduvor::kHitState ? 1.0f - t : 0.4f;
        offset.x = std::sin(m_clock * 70.0f) * 0.07f * fade;
        const float puff = 1.0f + 0.12f * fade;
        scale = {puff, 2.0f - puff, 1.0f};
        tint = Color::Lerp(Color::white(), Color(1.0f, 0.55f, 0.55f, 1.0f), fade);
    } else if (state == WVaduvor::kLoseState) {
        // The clock keeps the wobble going after t has stopped at 1.
        spin = std::sin(m_clock * 5.0f) * 14.0f;
        offset.y = -0.12f * Smooth(t);
        const float shrink = 1.0f - 0.12f * Smooth(t);
        scale = {shrink, shrink, 1.0f};
    } else {
        // Idle: a slow float and breath.
        offset.y = std::sin(m_clock * 2.4f) * 0.045f;
        scale = {1.0f - std::sin(m_clock * 2.4f) * 0.015f, 1.0f + std::sin(m_clock * 2.4f) * 0.02f, 1.0f};
    }
    engine::Transform* b = body->transform();
    b->setLocalPosition(offset);
    b->setLocalScale(scale);
    b->setLocalEulerAngles({0.0f, 0.0f, spin});
    SetAlpha(body, tint, alpha);
    if (shadow) {
        // The shadow stays on the ground and shrinks as the boss rises.
        const float s = std::max(0.2f, (1.0f - hop * 0.9f) * std::min(scale.x, 1.1f));
        shadow->transform()->setLocalScale({s, s, 1.0f});
        SetAlpha(shadow, Color::white(), alpha * (1.0f - hop * 0.6f));
    }
}

void VaduvorStandView::LateUpdate() {
    m_clock += engine::Time::deltaTime();
    if (!rock) return;
    const engine::AnimatorStateInfo info = animator ? animator->GetCurrentAnimatorStateInfo(0) : engine::AnimatorStateInfo{};
    engine::Transform* r = rock->transform();
    // The gone state is drawn as the finished collapse, with t fixed at 1.
    if (info.name == WVaduvor::kStandDestroyState || info.name == "StandGone") {
        const float t = info.name == "StandGone" ? 1.0f : std::min(info.normalizedTime, 1.0f);
        SetSprite(rock, BossArt::kStandCracked);
        r->setLocalPosition({std::sin(m_clock * 60.0f) * 0.06f * (1.0f - t), -0.72f - 0.35f * Smooth(t), 0.0f});
        r->setLocalScale({1.0f - 0.25f * t, 1.0f - 0.6f * Smooth(t), 1.0f});
        SetAlpha(rock, Color::white(), 1.0f - Smooth(t));
        SetAlpha(glow, Color::white(), 0.0f);
        if (healthBar && healthBar->activeSelf()) healthBar->SetActive(false);
        // Going on would restore the rock to full size and opacity.
        return;
    }
    // Without a stand the rock counts as undamaged.
    const float health = stand ? stand->HealthFill() : 1.0f;
    SetSprite(rock, health <= 0.5f ? BossArt::kStandCracked : BossArt::kStand);
    r->setLocalPosition({0.0f, -0.72f, 0.0f});
    r->setLocalScale({1.0f, 1.0f, 1.0f});
    SetAlpha(rock, Color::white(), 1.0f);
    WVaduvor* boss = WVaduvor::Instance();
    const bool occupied = boss && stand && boss->CurrentStand() == stand &&
                          boss->moveState == WVaduvor::BossMoveState::STANDING;
    const float pulse = 0.5f + 0.5f * std::sin(m_clock * 3.0f);
    // The glow swings between 0.55 and 1 when occupied, otherwise between 0.2 and 0.35.
    SetAlpha(glow, Color::white(), occupied ? 0.55f + 0.45f * pulse : 0.2f + 0.15f * pulse);
}

}  // namespace tamrik
