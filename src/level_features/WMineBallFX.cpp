/*
 * Plays out one explosion from Start: the sound, then routines on separate timers for the shake
 * and the object's removal, while an armature event can start another for the delayed
 * destructions.
 */
#include "level_features/WMineBallFX.h"

#include "engine/GameObject.h"
#include "engine/anim/SkeletonPlayer.h"
#include "level/LevelSounds.h"
#include "level/WRechainer.h"
#include "level/WTextureResources.h"
#include "level_features/WCameraShaker.h"

namespace tamrik {

void WMineBallFX::Start() {
    LevelSounds::PlayAt(AudioTag::MineBallExplode, PlayMode::Frame, transform()->position());
    // The handler captures this, so its number is kept for OnDestroy to remove it; 0 means none
    // was added.
    if (engine::SkeletonPlayer* player = armature.get())
        m_eventHandler = player->CustomEvent.Add([this](engine::TrackEntry&, const engine::SkeletonEventData& e) {
            if (e.name == kDelayEvent) StartRoutine(DelayDestrucion());
        });
    StartRoutine(ShakeLater());
    StartRoutine(DestroyAfterAnimation());
}

void WMineBallFX::OnDestroy() {
    if (engine::SkeletonPlayer* player = armature.get(); player && m_eventHandler) player->CustomEvent.Remove(m_eventHandler);
}

engine::Routine WMineBallFX::ShakeLater() {
    co_yield engine::WaitSeconds(kShakeDelay);
    WCameraShaker::ShakeCamera(WTextureResources::Current().cameraShaker, 1);
}

engine::Routine WMineBallFX::DestroyAfterAnimation() {
    const engine::SkeletonPlayer* player = armature.get();
    // The length is read before the wait starts, so the pointer isn't used after it. Without an
    // armature the wait is 0 seconds.
    co_yield engine::WaitSeconds(player ? player->GetAnimationDuration(kAnimation) : 0.0f);
    engine::Object::Destroy(gameObject());
}

engine::Routine WMineBallFX::DelayDestrucion() {
    co_yield engine::WaitSeconds(delay);
    WRechainer::SomethingDestroyed(0, 0, 0, engine::Vector3::zero());
}

}  // namespace tamrik
